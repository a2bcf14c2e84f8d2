#pragma once
// A text file read and written line by line in one of three encodings:
// UTF-16LE with its byte-order mark (FF FE), UTF-8 (code page 65001, with its
// mark EF BB BF), or a code page of platform/CodePages.h (-1, the default, is
// ANSI = Windows-1252). Lines may be of any length.
//
// Reading: a file that starts with FF FE is UTF-16 whatever the code page;
// the mark is skipped, as is a UTF-8 mark with code page 65001 (only when it
// is really there). Lines end at LF; the LF and one CR before it are removed.
// Writing: a file opened with modeCreate starts with the mark of its encoding
// (UTF-16 with code page 1200, UTF-8 with 65001; none for other code pages);
// WriteString writes the text as given, line ends included, with no
// translation. Files this class creates are private (0600).
//
// Used by one thread at a time; the object owns the open file and closes it
// when destroyed.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class CStdioFileEx
{
public:
    // Open flags, as the file classes of the original program spelled them.
    enum OpenFlags : unsigned
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000,     // create, or empty an existing file
        modeNoTruncate = 0x2000, // with modeCreate: keep an existing file's content
        typeText = 0x4000,       // accepted and dropped: files are always binary
        typeBinary = 0x8000,
    };
    enum SeekOrigin
    {
        begin = SEEK_SET,
        current = SEEK_CUR,
        end = SEEK_END
    };

    static constexpr int kCodePageDefault = -1; // ANSI
    static constexpr int kCodePageUtf16 = 1200;
    static constexpr int kCodePageUtf8 = 65001;

    CStdioFileEx() = default;
    ~CStdioFileEx();
    CStdioFileEx(const CStdioFileEx&) = delete;
    CStdioFileEx& operator=(const CStdioFileEx&) = delete;

    // For lines of files without the UTF-16 mark; set before Open.
    void SetCodePage(int codePage) { m_codePage = codePage; }
    int GetCodePage() const { return m_codePage; }

    // False when the file cannot be opened (or, with modeCreate, its mark
    // cannot be written); error then holds the errno value.
    bool Open(const std::wstring& path, unsigned flags, int* error = nullptr);
    // False when buffered text could not be written out.
    bool Close();
    bool IsOpen() const { return m_file != nullptr; }
    bool IsUtf16() const { return m_utf16; }
    // The flags after Open's adjustments (typeText removed, typeBinary added).
    unsigned GetOpenFlags() const { return m_flags; }

    // Longest line ReadString accepts, in bytes of the file; a longer one
    // is a read error, so damaged input cannot exhaust memory.
    static constexpr std::size_t kMaxLineBytes = 16u << 20;

    // The next line without its line end; true with a possibly empty line,
    // false with an empty text at the end of the file or on a read error
    // (HasError tells the two apart). A line that cannot be converted from
    // the code page comes back empty.
    bool ReadString(std::wstring& line);
    // Whether a read failed (an I/O error or a line above kMaxLineBytes)
    // since Open; a reader that saw ReadString answer false checks it.
    bool HasError() const { return m_error; }
    // False when the file is not open for writing, the code page is unknown
    // or the write fails.
    bool WriteString(std::wstring_view text);
    // The new position, or -1. Reading from position 0 skips the mark again.
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin);
    std::int64_t GetPosition() const;

private:
    std::string_view Mark() const;
    bool WriteMark();
    void SkipMark();
    bool ReadUnits(std::u16string& units);
    bool ReadBytes(std::string& bytes);
    std::wstring Decode(const std::string& bytes) const;
    void SwitchTo(bool writing);

    std::FILE* m_file = nullptr;
    unsigned m_flags = 0;
    int m_codePage = kCodePageDefault;
    bool m_utf16 = false;
    bool m_atStart = false;
    bool m_lastWasWrite = false;
    bool m_error = false;
    std::string m_bytes;    // reused between lines
    std::u16string m_units; // reused between lines
};
