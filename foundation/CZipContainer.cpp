/*
 * Puts the container on libzip. Writing runs Create, which makes a temporary archive beside the
 * target, then AddEntry, which opens an anonymous staging file, then the Write calls.
 * FinishWrittenEntry hands the staging file to libzip as a source, and Commit closes the archive,
 * syncs it, renames it over the target and syncs the folder. Any failed step sets m_failed, which
 * Commit checks, and Discard releases whatever is open. Reading runs Open, then OpenEntry, then
 * ReadEntryData, which cuts lines out of m_pending as FillPending refills it one chunk at a time.
 */
#include "foundation/CZipContainer.h"

#include "foundation/CFilePath.h"
#include "foundation/TextCodec.h"

#include <zip.h>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each refill reads at most 65536 bytes.
constexpr std::size_t kChunk = 1 << 16;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // The slash is kept: "a/b.zip" gives "a/", and a bare "b.zip" gives ".".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// An unnamed read-write file in folder, gone when closed.
std::FILE* AnonymousFile(const std::string& folder)
{
    // O_TMPFILE makes a file with no name. Where it fails, mkstemp and an immediate unlink give
    // the same result: the name goes while the descriptor stays open.
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::string name = folder + "/.zelk.XXXXXX";
        fd = ::mkstemp(name.data());
        if (fd < 0)
            return nullptr;
        ::unlink(name.c_str());
    }
    std::FILE* file = ::fdopen(fd, "w+b");
    // On success the FILE owns the descriptor; otherwise it is closed here so it does not leak.
    if (!file)
        ::close(fd);
    return file;
}

// Opens read-only, which also works for a folder, so the same call makes the rename durable; true
// only when both fsync and close succeed.
bool SyncFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return (::close(fd) == 0) && synced;
}

} // namespace

CZipContainer::~CZipContainer()
{
    // The archive is discarded, never committed, and its temporary file is removed.
    Close(true);
}

bool CZipContainer::Create(const std::wstring& path)
{
    // Drops any archive already open, including one being written.
    Close(true);
    m_target = ToUtf8(path);
    m_temp = m_target + ".XXXXXX";
    // mkstemp rewrites the XXXXXX in place, so m_temp then holds the real name, such as
    // "p.zip.a1B2c3".
    const int fd = ::mkstemp(m_temp.data());
    if (fd < 0)
        return false;
    ::close(fd);
    int error = 0;
    // The empty temporary file is taken as a new, empty archive.
    m_archive = zip_open(m_temp.c_str(), ZIP_TRUNCATE, &error);
    if (!m_archive) {
        ::unlink(m_temp.c_str());
        return false;
    }
    m_writing = true;
    m_failed = false;
    return true;
}

bool CZipContainer::Open(const std::wstring& path)
{
    Close(true);
    int error = 0;
    // ZIP_CHECKCONS makes libzip check the central directory's consistency on open.
    m_archive = zip_open(ToUtf8(path).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    m_writing = false;
    return m_archive != nullptr;
}

bool CZipContainer::Close(bool afterError)
{
    if (!m_archive)
        return false;
    // For a read archive afterError changes nothing: the entry is closed, the archive is dropped,
    // and the result is true.
    if (m_writing && !afterError)
        return Commit();
    CloseEntry(true);
    Discard();
    return true;
}

bool CZipContainer::Commit()
{
    // A still-staged entry is added first; if that fails, the archive is not committed.
    if (m_entry.file && !FinishWrittenEntry(false))
        m_failed = true;
    // zip_close writes the archive into m_temp; after a failure the archive is still open, and
    // Discard drops it.
    if (m_failed || zip_close(m_archive) != 0) {
        Discard();
        return false;
    }
    // A successful zip_close has freed the archive, so the pointer must not reach Discard.
    m_archive = nullptr;
    // An archive without entries is removed by the library: no file to move.
    const bool done = SyncFile(m_temp) && ::rename(m_temp.c_str(), m_target.c_str()) == 0;
    // With no entries m_temp is gone, SyncFile fails and Commit returns false without touching the
    // target.
    if (!done)
        ::unlink(m_temp.c_str());
    // The result is not checked: the rename has already succeeded or been undone.
    SyncFile(FolderOf(m_target));
    m_writing = false;
    return done;
}

void CZipContainer::Discard()
{
    if (m_entry.file)
        std::fclose(m_entry.file);
    m_entry = {};
    if (m_reading)
        zip_fclose(m_reading);
    m_reading = nullptr;
    if (m_archive)
        zip_discard(m_archive);
    m_archive = nullptr;
    // Only a temporary file being written is removed, never an archive that was opened.
    if (m_writing)
        ::unlink(m_temp.c_str());
    m_writing = false;
}

bool CZipContainer::AddEntry(const std::wstring& name, bool /*sourceFile*/)
{
    if (!m_archive || !m_writing)
        return false;
    // The previous staged entry is added to the archive before the new one starts.
    CloseEntry(false);
    const std::wstring fileName = CFilePath(name).GetFileName();
    if (fileName.empty())
        return false;
    // Staged in the target's folder, like the temporary archive.
    m_entry.file = AnonymousFile(FolderOf(m_target));
    if (!m_entry.file) {
        m_failed = true;
        return false;
    }
    m_entry.name = ToUtf8(fileName);
    return true;
}

bool CZipContainer::WriteData(const void* bytes, std::size_t count)
{
    if (!m_entry.file || count == 0)
        return false;
    // A short write fails the whole archive, not just this entry.
    if (std::fwrite(bytes, 1, count, m_entry.file) != count) {
        m_failed = true;
        return false;
    }
    return true;
}

bool CZipContainer::WriteStringA(std::string_view bytes)
{
    return !bytes.empty() && WriteData(bytes.data(), bytes.size());
}

bool CZipContainer::WriteString(std::wstring_view text)
{
    return !text.empty() && WriteStringA(ToUtf8(text));
}

bool CZipContainer::CloseEntry(bool afterError)
{
    if (m_entry.file)
        return FinishWrittenEntry(afterError);
    if (!m_reading)
        return false;
    const int closed = zip_fclose(m_reading);
    m_reading = nullptr;
    m_pending.clear();
    // With afterError set, the result of closing is ignored and the call reports true.
    return afterError || closed == 0;
}

bool CZipContainer::FinishWrittenEntry(bool afterError)
{
    std::FILE* file = m_entry.file;
    // Cleared first, so that Discard cannot close the same FILE twice.
    m_entry.file = nullptr;
    // ferror also catches an earlier write that failed.
    if (afterError || std::fflush(file) != 0 || std::ferror(file)) {
        std::fclose(file);
        return false;
    }
    // The source reads from the start; 0 and -1 mean the whole file.
    std::rewind(file);
    // The source owns the file from here, also when adding fails.
    zip_source_t* source = zip_source_filep(m_archive, file, 0, -1);
    if (!source) {
        std::fclose(file);
        m_failed = true;
        return false;
    }
    const zip_int64_t index =
        zip_file_add(m_archive, m_entry.name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // A failed zip_file_add leaves the source with the caller, and freeing it closes the
        // staged file.
        zip_source_free(source);
        m_failed = true;
        return false;
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    // Level 1 is the fastest deflate level; the entry's time is the time of adding.
    if (zip_set_file_compression(m_archive, entry, ZIP_CM_DEFLATE, 1) != 0 ||
        zip_file_set_mtime(m_archive, entry, std::time(nullptr), 0) != 0) {
        m_failed = true;
        return false;
    }
    return true;
}

bool CZipContainer::OpenEntry(const std::wstring& name)
{
    if (!m_archive)
        return false;
    CloseEntry(false);
    m_pending.clear();
    m_pendingPos = m_scanned = 0;
    m_entryEnd = m_readError = false;
    const std::wstring fileName = CFilePath(name).GetFileName();
    if (fileName.empty())
        return false;
    // Flags 0 match the name exactly, in its case.
    m_reading = zip_fopen(m_archive, ToUtf8(fileName).c_str(), 0);
    return m_reading != nullptr;
}

bool CZipContainer::FillPending()
{
    // Returned bytes go first, so pending holds at most one line and a chunk.
    m_pending.erase(0, m_pendingPos);
    m_scanned -= m_pendingPos;
    m_pendingPos = 0;
    const std::size_t had = m_pending.size();
    m_pending.resize(had + kChunk);
    const zip_int64_t got = zip_fread(m_reading, m_pending.data() + had, kChunk);
    // A negative result appends nothing.
    m_pending.resize(had + static_cast<std::size_t>(got > 0 ? got : 0));
    if (got < 0)
        m_readError = true;
    else if (got == 0)
        m_entryEnd = true;
    // Only a read error gives false; the end of the entry gives true with nothing appended.
    return got >= 0;
}

bool CZipContainer::ReadEntryData(std::string& line)
{
    line.clear();
    if (!m_reading || m_readError)
        return false;
    for (;;) {
        // The search starts at m_scanned, so bytes already found free of LF are not searched
        // again.
        const std::size_t lf = m_pending.find('\n', m_scanned);
        const std::size_t end = lf == std::string::npos ? m_pending.size() : lf;
        // One more byte than the cap leaves room for a CR.
        if (end - m_pendingPos > kMaxLineBytes + 1) {
            m_readError = true;
            return false;
        }
        // A last line without LF is returned only at the entry's end: "a\nb" gives "a" and "b",
        // while "a\n" gives only "a".
        if (lf != std::string::npos || (m_entryEnd && end > m_pendingPos)) {
            line.assign(m_pending, m_pendingPos, end - m_pendingPos);
            m_pendingPos = m_scanned = lf == std::string::npos ? end : lf + 1;
            return true;
        }
        m_scanned = end;
        // Stops at the entry's end when nothing is left, or after a read error.
        if (m_entryEnd || !FillPending())
            return false;
    }
}

bool CZipContainer::ReadString(std::wstring& line)
{
    std::string bytes;
    if (!ReadEntryData(bytes)) {
        line.clear();
        return false;
    }
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.pop_back();
    line = FromUtf8(bytes);
    return true;
}

bool CZipContainer::ReadEntryText(const std::wstring& name, std::wstring& text)
{
    if (!OpenEntry(name))
        return false;
    std::wstring line;
    // text is appended to, not cleared first; "a\r\nb\r\n" adds "a\nb".
    for (bool first = true; ReadString(line); first = false)
        text += (first ? L"" : L"\n") + line;
    const bool read = !HasReadError();
    // afterError makes the entry close without a second failure being reported.
    CloseEntry(!read);
    return read;
}
