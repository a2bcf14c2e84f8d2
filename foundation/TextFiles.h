#pragma once
// Whole-file reads and safe whole-file writes.
#include <functional>
#include <string>
#include <string_view>

// The file's bytes as UTF-8 text; a byte-order mark stays as U+FEFF at the
// start. A missing, unreadable or empty file gives an empty text.
std::wstring ReadUtf8TextFile(const std::wstring& path);

// The file's bytes; false when it cannot be read.
bool ReadFileBytes(const std::wstring& path, std::string& out);

// Writes bytes to a temporary file beside path (path + ".XXXXXX"), flushes it
// to disk, renames it over path and flushes the folder, so a failed write
// leaves the old file whole and a finished one survives a power cut. The file
// gets mode 0600. False when any step fails (the temporary file is removed).
bool WriteFileAtomically(const std::wstring& path, const std::string& bytes);

// Removes the temporary files WriteFileAtomically left beside path when the
// process was killed mid-write. Only while no other writer of path runs (the
// program's start, under its one-instance lock).
void RemoveStaleTemporaries(const std::wstring& path);

// The temporary file of a streaming atomic write. Writes are buffered; after
// the first failed write every later one fails too.
class AtomicFileSink
{
public:
    bool Write(std::string_view bytes);
    bool Failed() const { return m_failed; }

private:
    friend bool WriteFileAtomically(const std::wstring&,
                                    const std::function<bool(AtomicFileSink&)>&);
    explicit AtomicFileSink(int fd) : m_fd(fd) {}
    bool Flush();

    int m_fd;
    std::string m_buffer;
    bool m_failed = false;
};

// The streaming form, for files too large to build in memory: produce writes
// the bytes into the sink and answers false on a failure or a cancel. The
// temporary file then goes and the old file at path stays byte-identical;
// otherwise it is flushed to disk and renamed over path (mode 0600).
bool WriteFileAtomically(const std::wstring& path,
                         const std::function<bool(AtomicFileSink&)>& produce);
