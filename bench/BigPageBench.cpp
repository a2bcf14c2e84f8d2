// What one huge page costs: for one-line pages of 1, 10 and 50 MB (ordinary
// markup with e-mail addresses and phone numbers, no line break anywhere),
// bench_crawl (found beside this program, with its default schemes and no
// page size limit) reads the page from a file: URL in a process of its own. Prints the page's bytes,
// the seconds, and the peak resident memory beyond a run on a tiny page, in
// MB and as a multiple of the page's size.
//
// Usage: bench_BigPageBench [megabytes ...]   (default 1 10 50)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kChunk[] =
    "<div class=\"card\"><h2>Team member</h2><p>Anna <b>M&uuml;ller</b>, sales</p>"
    "<p>Mail: <a href=\"mailto:anna.mueller@example.com\">anna.mueller@example.com</a></p>"
    "<table><tr><td>Phone</td><td>+49 30 1234 5678</td></tr><tr><td>Fax</td>"
    "<td>+49 30 1234 5679</td></tr></table><script>var a = 1 < 2;</script>"
    "<!-- note --><style>p { color: red; }</style></div>";

std::string Beside(const std::string& program)
{
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path() / program).string();
}

// A one-line page of about `bytes` bytes, written to path.
bool WritePage(const std::string& path, std::size_t bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << "<html><head><title>One line</title></head><body>";
    for (std::size_t written = 0; written < bytes; written += sizeof kChunk - 1)
        out << kChunk;
    out << "</body></html>";
    return static_cast<bool>(out);
}

// The last line of a file: bench_crawl's summary.
std::string LastLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty())
            last = line;
    return last;
}

struct Run
{
    double seconds = 0;
    long peakKb = 0;
    int status = -1;
};

// bench_crawl on the file; its output goes to outPath.
Run Crawl(const std::string& path, const std::string& outPath)
{
    const std::string program = Beside("bench_crawl");
    const std::string url = "file://" + path;
    Run run;
    std::fflush(stdout);
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (!std::freopen(outPath.c_str(), "w", stdout))
            _exit(127);
        execl(program.c_str(), program.c_str(), url.c_str(), "--threads", "1",
              "--page-limit", "0", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child > 0 && wait4(child, &status, 0, &usage) == child) {
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.peakKb = usage.ru_maxrss;
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<double> sizes;
    for (int k = 1; k < argc; ++k)
        sizes.push_back(std::atof(argv[k]));
    if (sizes.empty())
        sizes = {1, 10, 50};
    char folder[] = "/tmp/zelk-bigpage-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string tiny = std::string(folder) + "/tiny.html";
    WritePage(tiny, 1000);
    const std::string out = std::string(folder) + "/out.txt";
    const Run baseline = Crawl(tiny, out);
    std::printf("baseline (1 KB page): %.3f s, peak %.1f MB, exit %d\n", baseline.seconds,
                baseline.peakKb / 1024.0, baseline.status);
    std::printf("%12s %10s %14s %14s  %s\n", "bytes", "seconds", "MB over base", "x page size",
                "bench_crawl's summary");
    for (const double megabytes : sizes) {
        const std::string path = std::string(folder) + "/page.html";
        const auto bytes = static_cast<std::size_t>(megabytes * 1e6);
        if (!WritePage(path, bytes))
            return 1;
        const std::uintmax_t size = std::filesystem::file_size(path);
        const Run run = Crawl(path, out);
        const double overMb = (run.peakKb - baseline.peakKb) / 1024.0;
        std::printf("%12ju %10.3f %14.1f %14.2f  %s (exit %d)\n", size, run.seconds, overMb,
                    overMb / (static_cast<double>(size) / (1024.0 * 1024.0)), LastLine(out).c_str(),
                    run.status);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
