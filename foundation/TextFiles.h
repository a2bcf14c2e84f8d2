#pragma once
// Whole-file reads and safe whole-file writes.
#include <string>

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
