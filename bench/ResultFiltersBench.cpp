// The e-mail result filters' cost: 20,000 addresses found on one page of
// 5 MB, each through the country filter (every e-mail test on, 50 keywords
// none of which the page holds, so each keyword is searched through the
// whole page) and through the syntax filter with the shipped zones.
//
//   bench_ResultFiltersBench
#include "engine/ZK_JOB.h"
#include "filters/CCountryData.h"
#include "filters/CCountryFilter.h"
#include "filters/CFilterEmailSyntax.h"
#include "foundation/BuiltinResources.h"
#include "foundation/GlobalSettings.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// The number of addresses offered to each filter, and the count in the printed line.
constexpr int kAddresses = 20000;

double Milliseconds(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

std::wstring Page()
{
    std::wstring page = L"<html><head><title>Contacts</title></head><body>";
    // No paragraph reaches 100 characters, so 20,000 of them stay under 2 MB and the page always
    // holds each address Run offers.
    for (int i = 0; page.size() < 5'000'000; ++i)
        page += L"<p>Contact " + std::to_wstring(i) + L": person" + std::to_wstring(i) +
                L"@example.de or call the office.</p>\n";
    return page + L"</body></html>";
}

template <class Filter>
double Run(Filter& filter, const std::wstring& page, const ZK_JOB& job, int& kept)
{
    const auto start = Clock::now();
    kept = 0;
    // Each address and its fields vector are built inside the timed loop, so their cost is part of
    // the figure.
    for (int i = 0; i < kAddresses; ++i) {
        std::vector<std::wstring> fields{L"person" + std::to_wstring(i) + L"@example.de"};
        kept += filter.AcceptResult(page, job, L"", fields) ? 1 : 0;
    }
    return Milliseconds(start);
}

} // namespace

int main()
{
    const auto xml = FindBuiltinResource("countries.xml");
    // The country filter needs the built-in country data, so without it the program stops with 2.
    if (!xml || !theCountryData.Load(*xml)) {
        std::fprintf(stderr, "no built-in country data\n");
        return 2;
    }
    std::wstring keywords;
    for (int i = 0; i < 50; ++i)
        keywords += L"keyword" + std::to_wstring(i) + L"\t";
    for (const wchar_t* name : {L"CUseEmailCharset", L"CUseEmailTLD", L"CUseEmailDTLD",
                                L"CUseEmailLang", L"CUseEmailKeyword", L"ValidateEmail"})
        theProjectSettings.SetBool(name, true);
    theProjectSettings.SetString(L"CEmailCharset", L"cyrillic\tjapanese");
    theProjectSettings.SetString(L"CEmailTLD", L".at\t.ch\t.fr");
    theProjectSettings.SetString(L"CEmailDTLD", L".at\t.ch\t.fr");
    theProjectSettings.SetString(L"CEmailLang", L"fr|fr-fr\tit");
    theProjectSettings.SetString(L"CEmailKeyword", keywords);

    std::unique_ptr<CCountryFilter, ZelkRelease> country(new CCountryFilter);
    country->LoadSettings();
    std::unique_ptr<CFilterEmailSyntax, ZelkRelease> syntax(new CFilterEmailSyntax);
    syntax->LoadSettings();

    const std::wstring page = Page();
    ZK_JOB job;
    job.id = 1;
    job.url = L"http://www.example.de/contacts.html";
    job.cp = 1252;
    // The job's code page, language and .de host are set to values outside the configured lists.
    job.lang = L"de-de";
    int kept = 0;
    const double countryMs = Run(*country, page, job, kept);
    std::printf("country filter\t%d addresses\t%.1f MB page\t%.1f ms\tkept %d\n", kAddresses,
                page.size() / 1e6, countryMs, kept);
    // kept is reset inside Run, so reusing it leaves no count from the country filter.
    const double syntaxMs = Run(*syntax, page, job, kept);
    std::printf("syntax filter\t%d addresses\t%.1f MB page\t%.1f ms\tkept %d\n", kAddresses,
                page.size() / 1e6, syntaxMs, kept);
    return 0;
}
