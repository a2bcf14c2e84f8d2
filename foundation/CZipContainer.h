#pragma once
// The program's ZIP archives (project files, settings backups): written entry
// by entry, read back line by line. No operation throws; every failure is
// false and leaves the container usable for Close and destruction.
//
// Writing: Create makes the archive in a temporary file beside the target.
// Each entry is staged in an anonymous temporary file in the same folder and
// enters the archive at CloseEntry (deflate, level 1). Close(false) writes
// the archive, flushes it to disk and renames it over the target; after any
// failed write, Close(true) or destruction the temporary files go and the old
// target stays as it was, so nobody meets a half-written archive.
//
// Reading: Open checks the archive's directory; ReadEntryData gives the
// current entry's lines. A read that stops on an error (I/O, inflate, CRC,
// a line above kMaxLineBytes) answers false like the end: HasReadError tells
// them apart.
//
// One thread at a time.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

struct zip;
struct zip_file;

class CZipContainer
{
public:
    static constexpr std::size_t kMaxLineBytes = 16u << 20;

    CZipContainer() = default;
    ~CZipContainer();
    CZipContainer(const CZipContainer&) = delete;
    CZipContainer& operator=(const CZipContainer&) = delete;

    bool Create(const std::wstring& path);
    bool Open(const std::wstring& path);
    // afterError: discard (an archive being written is not committed).
    bool Close(bool afterError);
    bool IsOpen() const { return m_archive != nullptr; }

    // Starts an entry named by the file-name part of name, finishing the
    // current one first. sourceFile is accepted for callers' sake and unused.
    bool AddEntry(const std::wstring& name, bool sourceFile = false);
    bool WriteData(const void* bytes, std::size_t count);
    // Empty text: false, nothing written.
    bool WriteStringA(std::string_view bytes);
    // The text's UTF-8 bytes.
    bool WriteString(std::wstring_view text);
    // Finishes the entry being written (adds it to the archive) or closes the
    // one being read; afterError drops an entry being written.
    bool CloseEntry(bool afterError = false);

    // Opens the entry named by the file-name part of name for reading.
    bool OpenEntry(const std::wstring& name);
    // The next line without its LF (a CR before it stays); false at the end
    // of the entry or on an error.
    bool ReadEntryData(std::string& line);
    // The same line decoded from UTF-8, without a CR before the LF.
    bool ReadString(std::wstring& line);
    bool HasReadError() const { return m_readError; }
    // The whole entry name as text, its lines joined by LF; false when it is
    // missing or a read fails.
    bool ReadEntryText(const std::wstring& name, std::wstring& text);

private:
    struct Staged
    {
        std::string name;
        std::FILE* file = nullptr;
    };

    bool FinishWrittenEntry(bool afterError);
    bool Commit();
    void Discard();
    bool FillPending();

    zip* m_archive = nullptr;
    bool m_writing = false;
    bool m_failed = false; // a write failed: the archive must not be committed
    std::string m_target;  // the path Create was given (UTF-8)
    std::string m_temp;    // the archive's temporary file while writing
    Staged m_entry;        // the entry being written
    zip_file* m_reading = nullptr;
    std::string m_pending;        // bytes read but not yet returned
    std::size_t m_pendingPos = 0; // where the unreturned bytes start
    std::size_t m_scanned = 0;    // pending bytes already searched for LF
    bool m_entryEnd = false;
    bool m_readError = false;
};
