// Throughput of every shipped scheme on one core, in MB/s of page text, over
// a generated corpus of ordinary pages (about 8 KB each, with links, e-mail
// addresses and phone numbers), with `grep -oP` and a plain pattern of the
// same kind over the same bytes beside it.
//
//   bench_SchemeBench [pages] [scheme-filter]
//
// The page count defaults to 1000; a filter runs only the schemes whose
// alias contains it. "scheme" is the whole parse as a crawl runs it (page
// preparation, replacements, every step, results handed to a counter);
// "expressions" is only the steps that read the whole page, matched over the
// raw page.
//
// Every figure is processor time (this thread's for the schemes, grep's own
// user and system time for grep), so builds and benches of others on the
// same cores move it far less than wall-clock time would; the MB are the
// corpus file's bytes for all columns.
#include "engine/CZelkManagerBase.h"
#include "foundation/BuiltinResources.h"
#include "foundation/CRegExpHelper.h"
#include "foundation/TextCodec.h"
#include "processing/CZelkParserBase.h"
#include "processing/CZelkRegExpParser.h"
#include "processing/SchemesLoader.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Counts what a scheme hands on, so the stores' costs stay out of the figure.
class CountingHandler : public CZelkParserBase
{
public:
    CountingHandler() : CZelkParserBase(L"bench counter") {}
    std::uint32_t AddResult(const ZK_JOB*, std::vector<std::wstring>&, const std::wstring&,
                            const std::wstring&) override
    {
        ++results;
        return 1;
    }
    bool AddLink(const ZK_JOB*, const std::wstring&, const std::wstring&) override
    {
        ++links;
        return true;
    }
    long results = 0;
    long links = 0;

protected:
    ~CountingHandler() override = default;
};

const char* const kWords[] = {"office", "supplies", "paper", "the", "printer", "delivery",
                              "service", "about", "our",   "team", "contact", "Müller",
                              "quality", "since", "order", "and", "customers", "prices"};

std::string Words(std::mt19937& random, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += kWords[random() % std::size(kWords)];
        text += ' ';
    }
    return text;
}

// One ordinary page of about 8 KB: a head with meta tags, navigation links,
// paragraphs with a few addresses and numbers, a footer.
std::string Page(std::mt19937& random, int number)
{
    const std::string host = "http://127.0.0." + std::to_string(2 + number % 3);
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
                       "<title>Page " + std::to_string(number) + " &amp; more</title>\n"
                       "<meta name=\"description\" content=\"" + Words(random, 12) + "\">\n"
                       "<meta name=\"keywords\" content=\"office, paper, pens\">\n"
                       "<link rel=\"stylesheet\" href=\"/css/site.css\">\n"
                       "<script src=\"/js/site.js\"></script></head>\n<body>\n<nav>";
    const int links = 20 + static_cast<int>(random() % 21);
    for (int i = 0; i < links; ++i) {
        page += "<a href=\"" + host + "/d" + std::to_string(random() % 50) + "/p" +
                std::to_string(random() % 20000) + ".html\">" + Words(random, 2) + "</a>\n";
    }
    page += "</nav>\n";
    while (page.size() < 7600) {
        page += "<p>" + Words(random, 40);
        switch (random() % 6) {
        case 0:
            page += "Write to staff" + std::to_string(random() % 1000) + "@example" +
                    std::to_string(random() % 30) + ".com today. ";
            break;
        case 1:
            page += "Call +1 (555) " + std::to_string(100 + random() % 900) + "-" +
                    std::to_string(1000 + random() % 9000) + " or fax 030 " +
                    std::to_string(1000000 + random() % 9000000) + ". ";
            break;
        case 2:
            page += "<b>Skype: team." + std::to_string(random() % 100) + "</b> ";
            break;
        default:
            break;
        }
        page += Words(random, 20) + "</p>\n";
    }
    page += "<footer>&copy; 2024 Acme &middot; <a href=\"/imprint.html\">Imprint</a></footer>\n"
            "</body></html>\n";
    return page;
}

struct Scheme
{
    const wchar_t* alias;
    const char* grepPattern; // a plain pattern of the same kind for grep
};

const Scheme kSchemes[] = {
    {L"Queue", R"(<(?:a|area|frame|iframe)\s[^<>]*?href="[^"]*")"},
    {L"EmailAddresses", R"([[:alnum:]._+-]+@(?:[[:alnum:]-]+\.)+[[:alpha:]]{2,24})"},
    {L"USAGEO", R"([[:alnum:]._+-]+@(?:[[:alnum:]-]+\.)+[[:alpha:]]{2,24})"},
    {L"FAXSearch2", R"([+(\d](?:[ .\-\/()]{0,3}\d){4,17})"},
    {L"MetaTags", R"((?i)<meta\s[^<>]{0,4000}>)"},
    {L"LinksSearch", R"((?i)<[a-z][a-z0-9]{0,15}\s[^<>]*?(?:href|src)="[^"]*")"},
    {L"IM_Messengers", R"((?i)\bskype\s*:\s*[\w.]+|\bicq\s*:\s*[\d-]+)"},
};

// This thread's processor time, in seconds.
double ThreadSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// Best of three `grep -oP pattern file > /dev/null` runs, in grep's
// processor seconds (user and system); a negative value when grep cannot
// run the pattern.
double GrepSeconds(const std::string& pattern, const std::string& file)
{
    double best = -1;
    for (int round = 0; round < 3; ++round) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"grep", "-oP", pattern.c_str(), file.c_str(), nullptr};
        pid_t pid = 0;
        const int spawned = posix_spawnp(&pid, "grep", &actions, nullptr,
                                         const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        rusage usage{};
        if (spawned != 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) > 1)
            return -1;
        const double seconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        if (best < 0 || seconds < best)
            best = seconds;
    }
    return best;
}

// The steps of the scheme that read the whole page (source 0 or 1).
std::vector<std::wstring> PageExpressions(CZelkRegExpParser& scheme)
{
    std::vector<std::wstring> patterns;
    for (const auto& step : scheme.GetRegExps()) {
        if (!step->IsExternalLoaded() && !step->GetPattern().empty() &&
            (step->GetSource() == CZelkRegExp::kPassedText ||
             step->GetSource() == CZelkRegExp::kDocument))
            patterns.push_back(step->GetPattern());
    }
    return patterns;
}

} // namespace

int main(int argc, char** argv)
{
    const int pageCount = argc > 1 ? std::atoi(argv[1]) : 1000;
    const std::wstring filter = argc > 2 ? FromUtf8(argv[2]) : std::wstring();

    std::mt19937 random(36);
    std::vector<std::wstring> pages;
    std::string bytes;
    for (int i = 0; i < pageCount; ++i) {
        const std::string page = Page(random, i);
        bytes += page;
        pages.push_back(FromUtf8(page));
    }
    const double megabytes = static_cast<double>(bytes.size()) / 1e6;
    char corpusName[] = "/tmp/zelk-scheme-bench-XXXXXX";
    const int fd = ::mkstemp(corpusName);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        std::fprintf(stderr, "cannot write the corpus file\n");
        return 1;
    }
    ::close(fd);
    ::setenv("LC_ALL", "C.UTF-8", 1);

    const auto builtin = FindBuiltinResource("schemes.xml");
    std::wstring failure;
    if (!builtin || !LoadAllSchemes(FromUtf8(std::string(*builtin)), &failure)) {
        std::fprintf(stderr, "shipped schemes: %s\n", ToUtf8(failure).c_str());
        return 1;
    }
    std::printf("%d pages, %.1f MB, one core\n", pageCount, megabytes);
    std::printf("%-16s %10s %12s %10s %10s %8s %8s\n", "scheme", "scheme", "expressions", "grep -oP",
                "vs grep", "results", "links");
    for (const Scheme& entry : kSchemes) {
        if (!filter.empty() && std::wstring(entry.alias).find(filter) == std::wstring::npos)
            continue;
        CZelkRegExpParser* scheme = nullptr;
        if (!theZelkManager.Lookup(entry.alias, scheme))
            continue;
        scheme->DeleteAllVariables();
        scheme->AddVariable(L"<%MASK%>", L"");
        scheme->AddVariable(L"<%CITY%>", L"Springfield");
        scheme->AddVariable(L"<%STATE_CODE%>", L"IL");
        scheme->ApplyVariables();
        std::unique_ptr<CountingHandler, ZelkRelease> handler(new CountingHandler);
        scheme->SetExternalOwner(handler.get());

        // The first page compiles the scheme's expressions: not timed.
        const auto parse = [&scheme](const std::wstring& page) {
            ZK_JOB job;
            job.url = L"http://127.0.0.2/d1/p1.html";
            bool addLinks = true;
            bool addResults = true;
            scheme->ParseDocument(job, page, addLinks, addResults, nullptr);
        };
        parse(pages.front());
        handler->results = 0;
        handler->links = 0;
        double start = ThreadSeconds();
        for (const std::wstring& page : pages)
            parse(page);
        const double schemeSeconds = ThreadSeconds() - start;
        const std::vector<std::wstring> expressions = PageExpressions(*scheme);
        std::vector<std::vector<std::wstring>> matches;
        start = ThreadSeconds();
        for (const std::wstring& page : pages) {
            for (const std::wstring& expression : expressions)
                CRegExpHelper::MatchAll(expression, page, nullptr, matches);
        }
        const double expressionSeconds = ThreadSeconds() - start;
        scheme->SetExternalOwner(nullptr);

        const double grep = GrepSeconds(entry.grepPattern, corpusName);
        const double schemeRate = megabytes / schemeSeconds;
        char grepText[32] = "n/a";
        char ratioText[32] = "n/a";
        if (grep > 0) {
            std::snprintf(grepText, sizeof grepText, "%.1f", megabytes / grep);
            std::snprintf(ratioText, sizeof ratioText, "%.2fx", schemeRate / (megabytes / grep));
        }
        std::printf("%-16s %10.1f %12.1f %10s %10s %8ld %8ld\n", ToUtf8(entry.alias).c_str(),
                    schemeRate, megabytes / expressionSeconds, grepText, ratioText,
                    handler->results, handler->links);
        std::fflush(stdout);
    }
    std::printf("MB/s of page text (the corpus file's bytes) per processor second; grep patterns:\n");
    for (const Scheme& entry : kSchemes)
        std::printf("  %-16s %s\n", ToUtf8(entry.alias).c_str(), entry.grepPattern);
    theZelkManager.DeleteAll();
    ::unlink(corpusName);
    return 0;
}
