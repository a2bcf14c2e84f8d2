/*
 * Loads the global user-agent lists. ParseAgents reads the XML into two fresh vectors, and
 * LoadAgents swaps them in under m_cs only after a full parse, so GetList sees either the old pair
 * or the new one.
 */
#include "filters/CUserAgentList.h"

#include "foundation/TextCodec.h"
#include "platform/Locale.h"

#include <pugixml.hpp>

#include <algorithm>
#include <mutex>

CUserAgentList theUserAgentList;

namespace {

std::wstring ChildText(const pugi::xml_node& node, const char* name)
{
    return platform::Trim(FromUtf8(node.child(name).text().get()));
}

} // namespace

bool CUserAgentList::ParseAgents(std::string_view xml, std::vector<UA_ITEM>& random,
                                 std::vector<UA_ITEM>& custom)
{
    pugi::xml_document document;
    if (xml.empty() || !document.load_buffer(xml.data(), xml.size()))
        return false;
    const pugi::xml_node root = document.child("useragents");
    if (!root)
        return false;
    // The outputs are cleared only once the root is found, so a failing parse leaves the caller's
    // vectors untouched.
    random.clear();
    custom.clear();
    for (const pugi::xml_node agent : root.children("user-agent")) {
        // ChildText trims each child's text before the checks below.
        UA_ITEM item{ChildText(agent, "String"), ChildText(agent, "Description")};
        const std::wstring type = ChildText(agent, "Type");
        // One control character, such as "\r" or "\n", rejects the whole entry.
        if (!IsSendableAgent(item.text))
            continue;
        // Types other than "R" and "B" are dropped.
        if (type == L"R")
            random.push_back(std::move(item));
        else if (type == L"B")
            custom.push_back(std::move(item));
    }
    return true;
}

bool CUserAgentList::IsSendableAgent(std::wstring_view text)
{
    return !text.empty() && std::none_of(text.begin(), text.end(), [](wchar_t c) {
        return c < 0x20 || c == 0x7F;
    });
}

bool CUserAgentList::LoadAgents(std::string_view xml)
{
    std::vector<UA_ITEM> random, custom;
    // Parsing runs outside the lock, and a failure returns before either list changes.
    if (!ParseAgents(xml, random, custom))
        return false;
    std::scoped_lock lock(m_cs);
    m_random = std::move(random);
    m_custom = std::move(custom);
    return true;
}

std::vector<UA_ITEM> CUserAgentList::GetList(bool random) const
{
    std::scoped_lock lock(m_cs);
    // The copy is made under the lock, so the caller can use it while another load runs.
    return random ? m_random : m_custom;
}
