/*
 * LoadSettings reads the project settings into one Settings snapshot, turning group codes into
 * code pages through theCountryData at that moment. AcceptResult runs the e-mail side per address
 * and reuses a per-thread cache for the tests that depend only on the page. CheckDocument runs the
 * queue side and can only clear addLinks. Verdict gathers the switched-on tests of one side and
 * applies OR or AND.
 */
#include "filters/CCountryFilter.h"

#include "filters/CCountryData.h"
#include "foundation/GlobalSettings.h"
#include "foundation/UrlHelpers.h"
#include "platform/Locale.h"

#include <algorithm>
#include <memory>

namespace {

// The non-empty items of text between any of the separators.
std::vector<std::wstring_view> SplitItems(std::wstring_view text, const wchar_t* separators)
{
    std::vector<std::wstring_view> items;
    std::size_t start = 0;
    // Using <= lets the last item be taken even without a trailing separator. Adjacent separators
    // give empty items, which are skipped, so "de\t\tfr" gives "de" and "fr".
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start)
            items.push_back(text.substr(start, end - start));
        // Once end reaches the text's size, start becomes size + 1 and the loop ends.
        start = end + 1;
    }
    return items;
}

// What the switched-on tests of one side said.
class Verdict
{
public:
    void Add(const CCountryFilter::Test& test, bool result)
    {
        if (!test.use)
            return;
        // An inverted test passes when its raw result is false.
        const bool passed = result != test.invert;
        m_any = true;
        m_passed = m_passed || passed;
        m_failed = m_failed || !passed;
    }
    bool Any() const { return m_any; }
    // AND accepts when no switched-on test failed, which is also true when none ran. OR needs at
    // least one pass. For example, with one pass and one fail, AND refuses and OR accepts.
    bool Accepts(bool andLogic) const { return andLogic ? !m_failed : m_passed; }

private:
    bool m_any = false;
    bool m_passed = false;
    bool m_failed = false;
};

// A test that only some pages are asked: it passes where it is not asked.
void AddPassing(Verdict& verdict, const CCountryFilter::Test& test)
{
    // Adds a non-inverted passing test, so the test's own invert flag cannot turn an unanswered
    // test into a failure.
    if (test.use)
        verdict.Add({true, false}, true);
}

std::wstring PageLanguage(const ZK_JOB& job)
{
    // "--" means no language; callers treat the empty result as passing.
    return job.lang == L"--" ? std::wstring() : platform::ToLower(job.lang);
}

std::wstring PageHost(const ZK_JOB& job)
{
    std::wstring host;
    GetUrlHost(job.url, host);
    return platform::ToLower(host);
}

bool HasCodePage(const std::unordered_set<std::uint32_t>& codePages, const ZK_JOB& job)
{
    return codePages.contains(static_cast<std::uint32_t>(job.cp));
}

// The e-mail side's tests that depend only on the page, of the last page a
// worker asked about.
struct PageTests
{
    // Together with the job id and the document's buffer address and length, this identifies which
    // page and snapshot the cached verdict belongs to.
    const void* settings = nullptr;
    std::uint32_t jobId = 0;
    const wchar_t* text = nullptr;
    std::size_t size = 0;
    Verdict verdict;
};

// thread_local gives each worker its own cache without locking.
thread_local PageTests t_page;

Verdict EmailPageTests(const CCountryFilter::Settings& s, const std::wstring& document,
                       const ZK_JOB& job)
{
    Verdict verdict;
    // Add ignores unused tests. Unlike the queue side, an empty code-page set is not treated as
    // passing: the test fails, or passes when inverted.
    verdict.Add(s.emailCharset, HasCodePage(s.emailCodePages, job));
    if (s.emailDtld.use)
        verdict.Add(s.emailDtld, CCountryFilter::EndsWithAny(PageHost(job), s.emailDtlds));
    if (s.emailLang.use) {
        const std::wstring language = PageLanguage(job);
        if (language.empty())
            AddPassing(verdict, s.emailLang);
        else
            verdict.Add(s.emailLang, CCountryFilter::MatchLanguage(language, s.emailLangs));
    }
    if (s.emailKeyword.use)
        verdict.Add(s.emailKeyword, CCountryFilter::ContainsAnyKeyword(platform::ToLower(document),
                                                                       s.emailKeywords));
    return verdict;
}

const Verdict& CachedEmailPageTests(const CCountryFilter::Settings& s, const std::wstring& document,
                                    const ZK_JOB& job)
{
    // A change in any key field recomputes the verdict, for example a new snapshot after
    // LoadSettings or another document.
    if (t_page.settings != &s || t_page.jobId != job.id || t_page.text != document.data() ||
        t_page.size != document.size()) {
        t_page.verdict = EmailPageTests(s, document, job);
        t_page.settings = &s;
        t_page.jobId = job.id;
        t_page.text = document.data();
        t_page.size = document.size();
    }
    // Returns a reference into thread-local storage. AcceptResult copies it before adding the
    // address test, so the cached verdict stays unchanged.
    return t_page.verdict;
}

} // namespace

void CCountryFilter::Reset()
{
    // Default settings switch every test off: AcceptResult accepts any non-empty fields and
    // CheckDocument never clears addLinks.
    m_settings.Set(Settings());
}

void CCountryFilter::LoadSettings()
{
    const CZelkSettings& store = theProjectSettings;
    // These read the project settings, not the application settings.
    const auto test = [&store](const wchar_t* use, const wchar_t* invert) {
        return Test{store.GetBool(use), store.GetBool(invert)};
    };
    const auto list = [&store](const wchar_t* name, bool bars = false) {
        return ReadList(store.GetString(name), bars);
    };
    Settings s;
    s.emailCharset = test(L"CUseEmailCharset", L"CNotEmailCharset");
    s.emailTld = test(L"CUseEmailTLD", L"CNotEmailTLD");
    s.emailDtld = test(L"CUseEmailDTLD", L"CNotEmailDTLD");
    s.emailLang = test(L"CUseEmailLang", L"CNotEmailLang");
    s.emailKeyword = test(L"CUseEmailKeyword", L"CNotEmailKeyword");
    s.queueCharset = test(L"CUseQueueCharset", L"CNotQueueCharset");
    s.queueTld = test(L"CUseQueueTLD", L"CNotQueueTLD");
    s.queueLang = test(L"CUseQueueLang", L"CNotQueueLang");
    s.queueKeyword = test(L"CUseQueueKeyword", L"CNotQueueKeyword");
    s.emailTlds = list(L"CEmailTLD");
    s.emailDtlds = list(L"CEmailDTLD");
    s.emailLangs = list(L"CEmailLang", true);
    s.emailKeywords = list(L"CEmailKeyword");
    s.queueTlds = list(L"CQueueTLD");
    s.queueLangs = list(L"CQueueLang", true);
    s.queueKeywords = list(L"CQueueKeyword");
    // Group codes keep their case: they are keys of the country data.
    for (const auto& [name, codePages] :
         {std::pair{L"CEmailCharset", &s.emailCodePages}, {L"CQueueCharset", &s.queueCodePages}}) {
        const std::wstring codes = store.GetString(name);
        for (const std::wstring_view code : SplitItems(codes, L"\t"))
            theCountryData.AddCountryCodePages(*codePages, code);
    }
    s.queueAnd = store.GetBool(L"CQueueAndLogic");
    s.emailAnd = store.GetBool(L"CEmailAndLogic");
    m_settings.Set(std::move(s));
}

bool CCountryFilter::AcceptResult(const std::wstring& document, const ZK_JOB& job,
                                  const std::wstring& /*linkBase*/,
                                  std::vector<std::wstring>& fields)
{
    // fields[0] is used as the address below, so a result without fields is refused.
    if (fields.empty())
        return false;
    const std::shared_ptr<const Settings> settings = m_settings.Get();
    const Settings& s = *settings;
    // With no e-mail test on, the page work is skipped entirely.
    if (!s.emailCharset.use && !s.emailTld.use && !s.emailDtld.use && !s.emailLang.use &&
        !s.emailKeyword.use)
        return true;
    Verdict verdict = CachedEmailPageTests(s, document, job);
    if (s.emailTld.use)
        verdict.Add(s.emailTld, EndsWithAny(platform::ToLower(fields[0]), s.emailTlds));
    return verdict.Accepts(s.emailAnd);
}

bool CCountryFilter::CheckDocument(const std::wstring& document, const ZK_JOB& job,
                                   bool& /*addResults*/, bool& addLinks)
{
    // Returns before reading settings; addLinks is left as it was.
    if (job.deep == 0 && job.parent == 0)
        return true;
    const std::shared_ptr<const Settings> settings = m_settings.Get();
    const Settings& s = *settings;
    Verdict verdict;
    if (s.queueCharset.use) {
        // On the queue side an empty list makes the test pass rather than fail.
        if (s.queueCodePages.empty())
            AddPassing(verdict, s.queueCharset);
        else
            verdict.Add(s.queueCharset, HasCodePage(s.queueCodePages, job));
    }
    if (s.queueTld.use) {
        if (s.queueTlds.empty())
            AddPassing(verdict, s.queueTld);
        else
            verdict.Add(s.queueTld, EndsWithAny(PageHost(job), s.queueTlds));
    }
    if (s.queueLang.use) {
        const std::wstring language = PageLanguage(job);
        if (language.empty())
            AddPassing(verdict, s.queueLang);
        else
            verdict.Add(s.queueLang, MatchLanguage(language, s.queueLangs));
    }
    if (s.queueKeyword.use)
        verdict.Add(s.queueKeyword,
                    ContainsAnyKeyword(platform::ToLower(document), s.queueKeywords));
    // With no test switched on, Any is false and links are kept. The document itself is always
    // kept, since the function returns true and addResults is never touched.
    if (verdict.Any() && !verdict.Accepts(s.queueAnd))
        addLinks = false;
    return true;
}

std::vector<std::wstring> CCountryFilter::ReadList(std::wstring_view text, bool bars)
{
    std::vector<std::wstring> items;
    // With bars, "en|en-gb\tde" gives "en", "en-gb" and "de", each lower-cased.
    for (const std::wstring_view item : SplitItems(text, bars ? L"\t|" : L"\t"))
        items.push_back(platform::ToLower(item));
    return items;
}

bool CCountryFilter::EndsWithAny(std::wstring_view text, const std::vector<std::wstring>& items)
{
    // An empty text, such as a host that could not be read, never matches.
    if (text.empty())
        return false;
    for (const std::wstring& item : items) {
        if (!item.empty() && text.ends_with(item))
            return true;
    }
    return false;
}

bool CCountryFilter::ContainsAnyKeyword(std::wstring_view lowerText,
                                        const std::vector<std::wstring>& items)
{
    for (const std::wstring& item : items) {
        // The match is case-sensitive, so the caller must pass lowered text, and the items must be
        // lower case as ReadList makes them.
        if (!item.empty() && lowerText.find(item) != std::wstring_view::npos)
            return true;
    }
    return false;
}

bool CCountryFilter::MatchLanguage(std::wstring_view language,
                                   const std::vector<std::wstring>& items)
{
    for (const std::wstring& item : items) {
        if (item.empty() || !language.starts_with(item))
            continue;
        // "en" matches "en-gb" because the next character is '-'. Against "eng" the next character
        // is 'g', so that item does not match.
        if (language.size() == item.size() || language[item.size()] == L'-' ||
            language[item.size()] == L'_')
            return true;
    }
    return false;
}
