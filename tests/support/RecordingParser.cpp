/*
 * Implements the recording handler and the helpers around it. The handler's overrides append what
 * a scheme hands on to public vectors and answer with the test's settings. SchemeRun points a
 * scheme at its handler, parses one page, then reads fields and links back in order. MakeScheme
 * and ReadFixture build the inputs from XML text and fixture files.
 */
#include "tests/support/RecordingParser.h"

#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "processing/SchemeReader.h"
#include "tests/support/TestPath.h"

#include <pugixml.hpp>

std::uint32_t RecordingParser::AddResult(const ZK_JOB* /*job*/, std::vector<std::wstring>& fields,
                                         const std::wstring& text, const std::wstring& linkBase)
{
    // When keepTexts is off, the text is stored empty; fields and linkBase are always kept.
    results.push_back({fields, keepTexts ? text : std::wstring(), linkBase});
    // The flag is set to 1 on each result, not only the first, so it stays 1 once any result
    // arrives.
    if (stopOnResult)
        stopOnResult->store(1);
    return resultKey;
}

bool RecordingParser::AddLink(const ZK_JOB* /*job*/, const std::wstring& link,
                              const std::wstring& baseUrl)
{
    links.push_back({link, baseUrl});
    return acceptLinks;
}

void SchemeRun::Run(CZelkRegExpParser& scheme, const std::wstring& page,
                    const std::atomic<int>* stop)
{
    // The owner is set again on every run, so a scheme reused across runs hands on to the recorder
    // of the latest run.
    scheme.SetExternalOwner(&handler);
    scheme.ParseDocument(job, page, addLinks, addResults, stop);
}

std::vector<std::vector<std::wstring>> SchemeRun::Results() const
{
    std::vector<std::vector<std::wstring>> fields;
    for (const auto& result : handler.results)
        fields.push_back(result.fields);
    return fields;
}

std::vector<std::wstring> SchemeRun::Links() const
{
    std::vector<std::wstring> links;
    for (const auto& link : handler.links)
        links.push_back(link.link);
    return links;
}

SchemePtr MakeScheme(const char* schemeXml)
{
    pugi::xml_document document;
    // parse_ws_pcdata_single keeps an element's text when it is only whitespace and the element's
    // single child, so such a value is read rather than dropped.
    if (!document.load_string(schemeXml, pugi::parse_default | pugi::parse_ws_pcdata_single))
        return nullptr;
    SchemePtr scheme(new CZelkRegExpParser(L"test"));
    // On failure the scheme made above is released through ZelkRelease when null is returned.
    if (!ReadSchemeInto(*scheme, document.child("Scheme")))
        return nullptr;
    return scheme;
}

std::wstring ReadFixture(const std::string& relativePath)
{
    // The fixture folder is joined with a slash before relativePath, so paths are given without a
    // leading one, as in "pages/a.html".
    return ReadUtf8TextFile(FromUtf8(TestPath(ZELK_TEST_FIXTURES "/") + relativePath));
}
