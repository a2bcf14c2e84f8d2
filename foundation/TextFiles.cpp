/*
 * Reads whole files with POSIX read, and writes them through a temporary file that mkstemp creates
 * beside the target. WriteFileAtomically hands the open descriptor to an AtomicFileSink, whose
 * buffered writes go through WriteAll. After the producer returns, the sink is flushed, the file
 * is fsynced and closed, and it is renamed over the target before the folder is fsynced.
 * RemoveStaleTemporaries finds leftovers by the same suffix that mkstemp fills in.
 */
#include "foundation/TextFiles.h"

#include "foundation/TextCodec.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Loops because write may take only part of the bytes. An interrupted call is retried, and a
// zero-byte write counts as failure so the loop cannot spin.
bool WriteAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// mkstemp replaces these six X's in place with letters and digits, so the template string itself
// becomes the temporary's name.
constexpr std::string_view kTemporarySuffix = ".XXXXXX";

// The folder keeps its trailing slash: "/a/b.xml" gives "/a/", and a bare name gives ".".
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// The rename itself reaches the disk only with its folder.
void SyncFolder(const std::string& path)
{
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A name mkstemp makes of the template path + kTemporarySuffix.
bool IsTemporaryOf(const std::string& name, const std::string& base)
{
    // Example: base "s.xml" matches "s.xml.a1B2c3", which is the base, a dot and six
    // alphanumerics, seven characters longer than the base.
    const std::size_t stem = base.size() + 1;
    if (name.size() != base.size() + kTemporarySuffix.size() || !name.starts_with(base) ||
        name[base.size()] != '.')
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

// On a read error the function gives false, and out holds the bytes read before the error.
bool ReadFileBytes(const std::wstring& path, std::string& out)
{
    out.clear();
    int fd = ::open(ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

std::wstring ReadUtf8TextFile(const std::wstring& path)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return {};
    return FromUtf8(bytes);
}

bool AtomicFileSink::Write(std::string_view bytes)
{
    if (m_failed)
        return false;
    constexpr std::size_t kBufferSize = 1 << 16;
    // Example: with 60000 bytes buffered, writing 10000 first flushes the 60000 and then buffers
    // the 10000.
    if (m_buffer.size() + bytes.size() > kBufferSize && !Flush())
        return false;
    // A piece of 64 KiB or more goes straight to the descriptor. The flush above has emptied the
    // buffer, so byte order is kept.
    if (bytes.size() >= kBufferSize) {
        m_failed = !WriteAll(m_fd, bytes);
        return !m_failed;
    }
    m_buffer.append(bytes);
    return true;
}

bool AtomicFileSink::Flush()
{
    if (!m_failed && !m_buffer.empty())
        m_failed = !WriteAll(m_fd, m_buffer);
    // The buffer is dropped even after a failure; m_failed then rejects every later write.
    m_buffer.clear();
    return !m_failed;
}

bool WriteFileAtomically(const std::wstring& path,
                         const std::function<bool(AtomicFileSink&)>& produce)
{
    const std::string target = ToUtf8(path);
    std::string temp = target + std::string(kTemporarySuffix);
    // mkstemp creates and opens the file exclusively, so an existing file of that name is never
    // reused.
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, 0600) == 0;
    if (ok) {
        AtomicFileSink sink(fd);
        // Short-circuit: a failed produce skips the flush and the fsync, and the rename below is
        // not tried.
        ok = produce(sink) && sink.Flush() && ::fsync(fd) == 0;
    }
    // close runs whatever happened before it. Its own failure also fails the write, since close
    // can report errors of earlier writes.
    ok = (::close(fd) == 0) && ok;
    // Until the rename succeeds, the old file at path is untouched; every failure path ends by
    // unlinking the temporary.
    if (ok && ::rename(temp.c_str(), target.c_str()) == 0) {
        SyncFolder(target);
        return true;
    }
    ::unlink(temp.c_str());
    return false;
}

void RemoveStaleTemporaries(const std::wstring& path)
{
    const std::string target = ToUtf8(path);
    const std::string folder = FolderOf(target);
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is the base name.
    const std::string base = target.substr(target.rfind('/') + 1);
    // The error_code overloads keep a missing or unreadable folder from throwing; the loop then
    // simply sees no entries.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (IsTemporaryOf(entry.path().filename().string(), base) && entry.is_regular_file(error))
            std::filesystem::remove(entry.path(), error);
    }
}

bool WriteFileAtomically(const std::wstring& path, const std::string& bytes)
{
    // bytes is captured by reference, and the producer runs before this call returns.
    return WriteFileAtomically(path, [&](AtomicFileSink& sink) { return sink.Write(bytes); });
}
