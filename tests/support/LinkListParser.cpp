/*
 * Parses a page as one link per non-empty line, through AddLink, and adds a single result holding
 * the URL when results are wanted. Tests arm hooks by URL: one page throws bad_alloc, one blocks
 * on the gate after setting entered, and one sets parsed after its last link. m_parsing counts
 * parses in flight so ApplyVariables can record an overlap.
 */
#include "tests/support/LinkListParser.h"

#include <new>
#include <sstream>

void LinkListParser::ParsePage(ZK_JOB& job, const PageToParse& page, bool& /*addLinks*/,
                               bool& /*addResults*/, const std::atomic<int>* /*stop*/)
{
    const std::wstring& text = page.Text();
    // Thrown before m_parsing is raised, so the count is not left high by the failed parse.
    if (!m_exhaustingUrl.empty() && job.url == m_exhaustingUrl)
        throw std::bad_alloc();
    ++m_parsing;
    if (!m_heldUrl.empty() && job.url == m_heldUrl) {
        entered.Set();
        gate.Wait();
    }
    std::wistringstream lines(text);
    std::wstring line;
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        // Every non-empty line counts as found; it counts as added only when AddLink accepts it.
        ++job.i_lnk;
        if (AddLink(&job, line, job.url))
            ++job.i_ulnk;
    }
    if (!m_watchedUrl.empty() && job.url == m_watchedUrl)
        parsed.Set();
    if (GetResults()) {
        std::vector<std::wstring> fields{job.url};
        AddResult(&job, fields, text, job.url);
    }
    --m_parsing;
}

void LinkListParser::ApplyVariables()
{
    if (m_parsing > 0)
        appliedDuringParse = true;
    applied.Set();
}
