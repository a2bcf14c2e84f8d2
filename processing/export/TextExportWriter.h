#pragma once
// The delimited text formats: tab-delimited text (ANSI or UTF-16) and CSV.
// A row is its cells, each between the quotes, separated by the separator
// and ended by CR LF; it goes out as soon as it is complete.
#include "processing/export/ExportWriter.h"

#include <string>

class TextExportWriter : public ExportWriter
{
public:
    // Flags.
    static constexpr unsigned kListSeparator =
        1; // an empty separator becomes the user's list separator
    static constexpr unsigned kUnicode =
        2; // UTF-16LE with a byte-order mark, else ANSI (Windows-1252)
    static constexpr unsigned kEscape = 4;     // cells and names escaped (CSV: quotes doubled)
    static constexpr unsigned kHeaderRow = 16; // the columns' names come first

    TextExportWriter(ExportBytes out, std::wstring separator, std::wstring quote, unsigned flags);

    bool Begin(const std::vector<ZK_LV_HEADER>& columns, bool resultStore) override;
    bool Write(ExportRow& row) override;
    bool End() override { return true; }

private:
    void Escape(std::wstring& text) const;
    void AddCell(std::wstring& line, bool first, const std::wstring& text) const;
    bool Emit(std::wstring& line);

    ExportBytes m_out;
    std::wstring m_separator;
    std::wstring m_quote;
    unsigned m_flags;
    bool m_resultStore = false;
    std::wstring m_line;
};
