/*
 * Implements the line-by-line text file over a C stdio stream opened from a POSIX descriptor. Open
 * picks the encoding: a read-only open sniffs the UTF-16 mark, and otherwise the code page
 * decides. Open also writes the mark into a file that is empty at that moment. ReadString skips
 * the mark once at position 0, reads raw bytes or 16-bit units up to LF and decodes them;
 * WriteString encodes its text and writes it as is. SwitchTo runs before every read and write
 * because one stream serves both directions, and m_atStart, set by Open and Seek, lets a read at
 * position 0 skip the mark again.
 */
#include "foundation/CStdioFileEx.h"

#include "foundation/TextCodec.h"
#include "platform/CodePages.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kUtf16Mark[] = "\xff\xfe";
constexpr char kUtf8Mark[] = "\xef\xbb\xbf";

int AccessFlags(unsigned flags)
{
    // modeReadWrite wins over modeWrite; with neither set (modeRead is 0) the file is read-only.
    if (flags & CStdioFileEx::modeReadWrite)
        return O_RDWR;
    return (flags & CStdioFileEx::modeWrite) ? O_WRONLY : O_RDONLY;
}

const char* StreamMode(int access)
{
    // "wb" does not truncate here, because fdopen never truncates an open descriptor; emptying
    // comes only from O_TRUNC in OpenDescriptor.
    return access == O_RDWR ? "r+b" : access == O_WRONLY ? "wb" : "rb";
}

std::uint32_t CodePageNumber(int codePage)
{
    // The default -1 maps to the ANSI code page number; any other value passes through unchecked.
    return codePage < 0 ? platform::kCodePageAnsi : static_cast<std::uint32_t>(codePage);
}

// Opens the descriptor; a folder is refused, as it has no lines.
int OpenDescriptor(const std::string& path, unsigned flags, int access)
{
    int oflags = access | O_CLOEXEC;
    if (flags & CStdioFileEx::modeCreate)
        oflags |= O_CREAT;
    // Truncation needs modeCreate without modeNoTruncate and a writable access, so a read-only
    // create never empties an existing file.
    if ((flags & CStdioFileEx::modeCreate) && !(flags & CStdioFileEx::modeNoTruncate) &&
        access != O_RDONLY)
        oflags |= O_TRUNC;
    const int fd = ::open(path.c_str(), oflags, 0600);
    if (fd < 0)
        return -1;
    struct stat st = {};
    // A failed fstat is also reported as EISDIR, and the descriptor is closed in both cases.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    // The mode given to open applies only to a newly created file and is narrowed by the umask;
    // fchmod sets 0600 exactly, and its failure is ignored.
    if (flags & CStdioFileEx::modeCreate)
        (void)::fchmod(fd, 0600); // a file of someone else's keeps its mode
    return fd;
}

} // namespace

CStdioFileEx::~CStdioFileEx()
{
    Close();
}

bool CStdioFileEx::Open(const std::wstring& path, unsigned flags, int* error)
{
    Close();
    // typeText is stripped so that GetOpenFlags always reports binary; no line-end translation
    // ever happens.
    flags = (flags & ~typeText) | typeBinary;
    const int access = AccessFlags(flags);
    const int fd = OpenDescriptor(ToUtf8(path), flags, access);
    // fdopen takes over the descriptor only on success, so the failure path closes it itself.
    m_file = fd < 0 ? nullptr : ::fdopen(fd, StreamMode(access));
    if (!m_file) {
        // errno is saved first so that close cannot overwrite it.
        const int failure = errno;
        if (fd >= 0)
            ::close(fd);
        if (error)
            *error = failure;
        return false;
    }
    m_flags = flags;
    m_error = false;
    m_utf16 = m_codePage == kCodePageUtf16;
    // Only an open with neither modeCreate nor modeWrite sniffs the mark: for example, bytes FF FE
    // 41 00 make m_utf16 true even with code page 65001. The stream is then rewound so that
    // SkipMark finds the mark again.
    if (!(flags & (modeCreate | modeWrite))) {
        char mark[2] = {};
        m_utf16 = m_utf16 || (std::fread(mark, 1, 2, m_file) == 2 && mark[0] == kUtf16Mark[0] &&
                              mark[1] == kUtf16Mark[1]);
        std::fseek(m_file, 0, SEEK_SET);
    }
    // WriteMark writes only into a file that is empty now, so modeCreate with modeNoTruncate on a
    // non-empty file adds no second mark.
    if ((flags & modeCreate) && (flags & (modeWrite | modeReadWrite)) && !WriteMark()) {
        const int failure = errno;
        Close();
        if (error)
            *error = failure;
        return false;
    }
    m_atStart = true;
    return true;
}

bool CStdioFileEx::Close()
{
    if (!m_file)
        return true;
    // fclose flushes buffered writes, so its result covers them; the state is reset even when it
    // fails.
    const bool ok = std::fclose(m_file) == 0;
    m_file = nullptr;
    m_flags = 0;
    m_utf16 = false;
    m_lastWasWrite = false;
    return ok;
}

// The byte-order mark of the file's encoding; none for plain code pages.
std::string_view CStdioFileEx::Mark() const
{
    if (m_utf16)
        return {kUtf16Mark, 2};
    return m_codePage == kCodePageUtf8 ? std::string_view(kUtf8Mark, 3) : std::string_view();
}

// An empty file made for writing starts with the mark of its encoding.
bool CStdioFileEx::WriteMark()
{
    struct stat st = {};
    if (::fstat(::fileno(m_file), &st) != 0 || st.st_size != 0)
        return true;
    const std::string_view mark = Mark();
    // Counted as a write even when the mark is empty, so the first read still goes through
    // SwitchTo's seek.
    m_lastWasWrite = true;
    return mark.empty() || std::fwrite(mark.data(), 1, mark.size(), m_file) == mark.size();
}

// Skips the mark at position 0 when it is there; anything else is text.
void CStdioFileEx::SkipMark()
{
    const std::string_view mark = Mark();
    if (mark.empty())
        return;
    char head[3] = {};
    // A short read or a different prefix rewinds to 0, so no text is lost; a UTF-8 file starting
    // "abc" is read from the "a".
    if (std::fread(head, 1, mark.size(), m_file) != mark.size() ||
        std::string_view(head, mark.size()) != mark)
        std::fseek(m_file, 0, SEEK_SET);
}

bool CStdioFileEx::ReadString(std::wstring& line)
{
    line.clear();
    if (!m_file)
        return false;
    SwitchTo(false);
    // The skip happens only on the first read after Open or Seek and only at offset 0; a Seek to
    // offset 10 skips nothing, and the flag is cleared either way.
    if (m_atStart && GetPosition() == 0)
        SkipMark();
    m_atStart = false;
    if (m_utf16) {
        if (!ReadUnits(m_units))
            return false;
        // LF goes first, then at most one CR: "a\r\n" gives "a", while "a\r\r\n" keeps one CR.
        if (!m_units.empty() && m_units.back() == u'\n')
            m_units.pop_back();
        if (!m_units.empty() && m_units.back() == u'\r')
            m_units.pop_back();
        // The limit counts the line without its end, at 2 bytes per unit.
        if (m_units.size() * 2 > kMaxLineBytes) {
            m_error = true;
            return false;
        }
        line = FromUtf16(m_units);
        return true;
    }
    if (!ReadBytes(m_bytes))
        return false;
    if (!m_bytes.empty() && m_bytes.back() == '\n')
        m_bytes.pop_back();
    if (!m_bytes.empty() && m_bytes.back() == '\r')
        m_bytes.pop_back();
    if (m_bytes.size() > kMaxLineBytes) {
        m_error = true;
        return false;
    }
    line = Decode(m_bytes);
    return true;
}

// 16-bit units up to and including the next LF; an odd last byte is dropped.
// False at the end of the file or on a read error.
bool CStdioFileEx::ReadUnits(std::u16string& units)
{
    units.clear();
    for (;;) {
        // The first byte is the low one (little-endian). A lone trailing byte leaves high at EOF,
        // so it is dropped.
        const int low = getc_unlocked(m_file);
        const int high = low == EOF ? EOF : getc_unlocked(m_file);
        if (high == EOF)
            break;
        units.push_back(static_cast<char16_t>(low | (high << 8)));
        if (units.back() == u'\n')
            break;
        // The +4 lets a line of exactly kMaxLineBytes plus CR LF reach ReadString's final check.
        if (units.size() * 2 > kMaxLineBytes + 4) { // room for CR LF
            m_error = true;
            return false;
        }
    }
    if (std::ferror(m_file))
        m_error = true;
    // An empty result means end of file, since every line but the last carries at least its LF.
    return !m_error && !units.empty();
}

// Bytes up to and including the next LF; false at the end or on a read error.
bool CStdioFileEx::ReadBytes(std::string& bytes)
{
    bytes.clear();
    for (int c; (c = getc_unlocked(m_file)) != EOF;) {
        bytes.push_back(static_cast<char>(c));
        if (c == '\n')
            break;
        // The +2 lets a line of exactly kMaxLineBytes plus CR LF through to ReadString's check.
        if (bytes.size() > kMaxLineBytes + 2) { // room for CR LF
            m_error = true;
            return false;
        }
    }
    if (std::ferror(m_file))
        m_error = true;
    return !m_error && !bytes.empty();
}

std::wstring CStdioFileEx::Decode(const std::string& bytes) const
{
    if (bytes.empty())
        return {};
    // UTF-8 bypasses the platform code pages. A failed conversion yields an empty line, yet
    // ReadString still answers true.
    if (m_codePage == kCodePageUtf8)
        return FromUtf8(bytes);
    std::wstring text;
    return platform::DecodeBytes(CodePageNumber(m_codePage), bytes, text) ? text : std::wstring();
}

bool CStdioFileEx::WriteString(std::wstring_view text)
{
    if (!m_file || !(m_flags & (modeWrite | modeReadWrite)))
        return false;
    std::string bytes;
    // UTF-16 wins over the code page. No mark is written here, only by Open.
    if (m_utf16)
        bytes = ToUtf16LeBytes(text);
    else if (m_codePage == kCodePageUtf8)
        bytes = ToUtf8(text);
    else if (!platform::EncodeText(CodePageNumber(m_codePage), text, bytes))
        return false;
    SwitchTo(true);
    return std::fwrite(bytes.data(), 1, bytes.size(), m_file) == bytes.size();
}

std::int64_t CStdioFileEx::Seek(std::int64_t offset, SeekOrigin origin)
{
    // Set even when the seek fails, so the next read at position 0 tries to skip the mark.
    m_atStart = true;
    if (!m_file || ::fseeko(m_file, offset, origin) != 0)
        return -1;
    return GetPosition();
}

std::int64_t CStdioFileEx::GetPosition() const
{
    return m_file ? ::ftello(m_file) : -1;
}

// The C library asks for a seek between reading and writing on one stream.
void CStdioFileEx::SwitchTo(bool writing)
{
    // A zero-length seek is enough for the C library to change direction; a read followed by a
    // write without it is undefined.
    if (m_lastWasWrite != writing)
        std::fseek(m_file, 0, SEEK_CUR);
    m_lastWasWrite = writing;
}
