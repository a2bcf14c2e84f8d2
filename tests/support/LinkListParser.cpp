#include "tests/support/LinkListParser.h"

#include "engine/CZelkQueueBase.h"

#include <memory>
#include <sstream>

CZelkParserManager::DocumentParser LinkListParser::Parser()
{
    return [this](ZK_JOB& page, const std::wstring& document, bool& /*addLinks*/,
                  bool& /*addResults*/, const std::atomic<bool>& /*stop*/) {
        if (!m_heldUrl.empty() && page.url == m_heldUrl) {
            entered.Set();
            gate.Wait();
        }
        Parse(page, document);
        ++pagesParsed;
    };
}

void LinkListParser::Parse(ZK_JOB& page, const std::wstring& document)
{
    std::wistringstream lines(document);
    std::wstring line;
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        auto link = std::make_unique<ZK_JOB>();
        link->url = line;
        link->ref = page.url;
        link->parent = page.id;
        link->deep = page.deep + 1;
        ++page.i_lnk;
        if (m_queue.AddItem(link, JS_WAITING) != 0)
            ++page.i_ulnk;
    }
}
