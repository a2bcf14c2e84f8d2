#pragma once
// Whole-file reads and safe whole-file writes.
#include <string>

// The file's bytes as UTF-8 text; a byte-order mark stays as U+FEFF at the
// start. A missing, unreadable or empty file gives an empty text.
std::wstring ReadUtf8TextFile(const std::wstring& path);

// The file's bytes; false when it cannot be read.
bool ReadFileBytes(const std::wstring& path, std::string& out);

// Writes bytes to a temporary file beside path, flushes it to disk and renames
// it over path, so a failed write leaves the old file whole. The file gets
// mode 0600. False when any step fails (the temporary file is removed).
bool WriteFileAtomically(const std::wstring& path, const std::string& bytes);
