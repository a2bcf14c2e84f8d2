// Throughput of the page-text functions, in MB/s of input per processor
// second, on an ordinary page and on pages made to hurt a markup scanner: one
// huge tag with many repeated starts, millions of "<" or "@", an endless
// header block.
//
//   bench_PageTextBench [megabytes] [function-filter] [page-filter]
//
// The size defaults to 10 MB; a filter runs only the functions (pages) whose
// name contains it.
#include "foundation/HtmlEntities.h"
#include "foundation/HtmlToText.h"
#include "foundation/PageText.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

constexpr char kOrdinaryChunk[] = R"page(<!DOCTYPE html>
<html lang="en-GB"><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>Team &amp; contact</title><base href="http://example.com/dir/">
<link rel="stylesheet" href="a.css"><style type="text/css">p { color: red; }</style>
<script type="text/javascript">var s = "<b>x</b>"; if (a < b) { go(); }</script>
</head><body onload="init()"><!-- an old note -->
<div class="card"><h1>Our&nbsp;team</h1><p>Anna <b>M&uuml;ller</b>, sales</p>
<p>Mail: <a href="mailto:anna@example.com">anna@example.com</a></p>
<table><tr><td>Phone</td><td>+49 30 1234</td></tr><tr><td>Fax</td><td>+49 30 1235</td></tr></table>
<ul><li>One</li><li>Two &lt;three&gt;</li></ul><br/><a href="javascript:void(0)">top</a></div>
</body></html>
)page";

struct Page
{
    std::string name;
    std::string unit; // repeated to fill the page
    std::string tail; // written once at the end
};

std::vector<Page> Pages()
{
    return {
        {"ordinary", kOrdinaryChunk, ""},
        {"<meta <meta ... >", "<meta ", ">"},
        {"<meta content-type ... >", "<meta content-type content-language ms.locale ", ">"},
        {"<script <script ... </script>", "<script ", "</script>"},
        {"<style <style ... </style>", "<style ", "</style>"},
        {"<base <base ... >", "<base href ", ">"},
        {"<html <html ... >", "<html lang ", ">"},
        {"<meta refresh ... >", "<meta refresh ", ">"},
        {"<<<< ... >", "<", ">"},
        {"<<<< (no end)", "<", ""},
        {"@@@@", "@", ""},
        {"<!-- <!-- ... -->", "<!-- ", "-->"},
    };
}

std::string Fill(const Page& page, std::size_t bytes)
{
    std::string out;
    out.reserve(bytes + page.unit.size() + page.tail.size());
    while (out.size() + page.tail.size() < bytes)
        out += page.unit;
    out += page.tail;
    return out;
}

std::wstring Widen(const std::string& ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

// A response-header block with the content type named over and over and
// never given a charset.
std::wstring HeaderBlock(std::size_t bytes)
{
    std::wstring out = L"HTTP/1.1 200 OK\r\n";
    while (out.size() < bytes)
        out += L"Content-Type: text/html\r\nX-Note: content-type charset\r\n";
    return out;
}

struct Function
{
    std::string name;
    std::function<std::size_t(const std::string&, const std::wstring&)> run;
};

std::vector<Function> Functions(const std::wstring& headers)
{
    // The edited copy lives in a buffer kept from run to run: a fresh 40 MB
    // string per run would have the kernel fault in every page of it, and the
    // figure would measure that rather than the function.
    const auto edit = [](std::function<void(std::wstring&)> f) {
        return [f, copy = std::wstring()](const std::string&, const std::wstring& text) mutable {
            copy.assign(text);
            f(copy);
            return copy.size();
        };
    };
    return {
        {"RemoveScripts", edit(RemoveScripts)},
        {"RemoveCommentsAndStyles", edit(RemoveCommentsAndStyles)},
        {"HtmlToText", edit(HtmlToText)},
        {"StripTagsExcept(a)", edit([](std::wstring& text) { StripTagsExcept(text, L"a"); })},
        {"GetBaseHref",
         [](const std::string&, const std::wstring& text) { return GetBaseHref(text).size(); }},
        {"DetectPageLanguage",
         [](const std::string&, const std::wstring& text) {
             return DetectPageLanguage(text).size();
         }},
        {"DecodeHtmlEntities",
         [](const std::string&, const std::wstring& text) {
             return DecodeHtmlEntities(text, false).size();
         }},
        {"DecodePageText",
         [](const std::string& bytes, const std::wstring&) {
             std::uint32_t codePage = 0;
             return DecodePageText(bytes, codePage).size();
         }},
        {"DecodePageText(neutralise)",
         [](const std::string& bytes, const std::wstring&) {
             std::uint32_t codePage = 0;
             return DecodePageText(bytes, codePage, {}, true).size();
         }},
        {"DecodePageText(header block)",
         [headers](const std::string&, const std::wstring&) {
             std::uint32_t codePage = 0;
             return DecodePageText("<p>x</p>", codePage, headers).size() + headers.size();
         }},
    };
}

// The calling thread's processor time: other programs on a shared machine
// take turns on the cores but do not add to it.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Runs f once untimed, then at least once and until a quarter second of
// processor time has passed; MB/s of input per processor second.
double Throughput(const Function& f, const std::string& bytes, const std::wstring& text,
                  std::size_t inputSize)
{
    volatile std::size_t sink = 0; // keeps the results from being optimised away
    sink = f.run(bytes, text);     // untimed: fills the function's buffer once
    const double start = ThreadSeconds();
    std::size_t runs = 0;
    double seconds = 0;
    do {
        sink = sink + f.run(bytes, text);
        ++runs;
        seconds = ThreadSeconds() - start;
    } while (seconds < 0.25);
    return static_cast<double>(inputSize) * static_cast<double>(runs) / seconds / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 10.0;
    const std::string filter = argc > 2 ? argv[2] : "";
    const std::string pageFilter = argc > 3 ? argv[3] : "";
    const auto size = static_cast<std::size_t>(megabytes * 1e6);
    // Freed memory stays with the allocator, as it does for a crawl's small
    // pages: otherwise every 40 MB result is a fresh mapping whose pages the
    // kernel faults in one by one, and on a virtual machine that costs more
    // than any function here.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    const std::wstring headers = HeaderBlock(size);
    std::printf(
        "page size %.2f MB; figures in MB/s of input per processor second; freed memory reused\n",
        megabytes);
    for (const Page& page : Pages()) {
        if (page.name.find(pageFilter) == std::string::npos)
            continue;
        const std::string bytes = Fill(page, size);
        const std::wstring text = Widen(bytes);
        std::printf("\n%s\n", page.name.c_str());
        for (const Function& f : Functions(headers)) {
            if (f.name == "DecodePageText(header block)" && page.name != "ordinary")
                continue; // the page plays no part in it
            if (f.name.find(filter) == std::string::npos)
                continue;
            std::printf("  %-30s %12.3f\n", f.name.c_str(), Throughput(f, bytes, text, size));
            std::fflush(stdout);
        }
    }
    return 0;
}
