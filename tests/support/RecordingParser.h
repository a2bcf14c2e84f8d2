#pragma once
// Test doubles for the parsers: a handler that records what a scheme hands
// on, and a scheme built from the XML text of one "Scheme" element.
#include "processing/CZelkParserBase.h"
#include "processing/CZelkRegExpParser.h"

#include <memory>
#include <string>
#include <vector>

class RecordingParser : public CZelkParserBase
{
public:
    struct Result
    {
        std::vector<std::wstring> fields;
        std::wstring text;
        std::wstring linkBase;
    };
    struct Link
    {
        std::wstring link;
        std::wstring baseUrl;
    };

    RecordingParser() : CZelkParserBase(L"recorder") {}
    ~RecordingParser() override = default;

    // Answers 1 (stored) unless resultKey says otherwise.
    std::uint32_t AddResult(const ZK_JOB* job, std::vector<std::wstring>& fields,
                            const std::wstring& text, const std::wstring& linkBase) override;
    // Answers acceptLinks.
    bool AddLink(const ZK_JOB* job, const std::wstring& link, const std::wstring& baseUrl) override;

    std::vector<Result> results;
    std::vector<Link> links;
    std::uint32_t resultKey = 1;
    bool acceptLinks = true;
    // Off: results are recorded without the text they were found in.
    bool keepTexts = true;
    // Set on the first result, when given.
    std::atomic<int>* stopOnResult = nullptr;
};

using SchemePtr = std::unique_ptr<CZelkRegExpParser, ZelkRelease>;

// One page parsed by a scheme whose results and links a recorder takes.
struct SchemeRun
{
    RecordingParser handler;
    ZK_JOB job;
    bool addLinks = true;
    bool addResults = true;

    explicit SchemeRun(const wchar_t* pageUrl = L"http://acme.example/contact.html")
    {
        job.url = pageUrl;
    }
    void Run(CZelkRegExpParser& scheme, const std::wstring& page,
             const std::atomic<int>* stop = nullptr);
    // The fields of each result, and each link, in the order handed on.
    std::vector<std::vector<std::wstring>> Results() const;
    std::vector<std::wstring> Links() const;
};

// The scheme of schemeXml ("<Scheme><Info .../>...</Scheme>"); null when the
// text does not parse or has no "Info".
SchemePtr MakeScheme(const char* schemeXml);

// A fixture file under tests/fixtures/ as text.
std::wstring ReadFixture(const std::string& relativePath);
