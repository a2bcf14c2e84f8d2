/*
 * Formats rows as delimited text lines: Begin writes the byte-order mark, resolves the separator
 * and may write a header row, and Write builds each row in the reused m_line, which Emit ends with
 * CR LF, encodes as UTF-16LE or the ANSI code page and passes to the byte sink.
 */
#include "processing/export/TextExportWriter.h"

#include "foundation/TextCodec.h"
#include "platform/CodePages.h"
#include "processing/EscapeText.h"
#include "processing/export/ExportCellText.h"
#include "processing/export/ListSeparator.h"

TextExportWriter::TextExportWriter(ExportBytes out, std::wstring separator, std::wstring quote,
                                   unsigned flags)
    : m_out(std::move(out)), m_separator(std::move(separator)), m_quote(std::move(quote)),
      m_flags(flags)
{
}

bool TextExportWriter::Begin(const std::vector<ZK_LV_HEADER>& columns, bool resultStore)
{
    m_resultStore = resultStore;
    if ((m_flags & kUnicode) && !m_out("\xFF\xFE"))
        return false;
    // With ExportJob's CSV layout the empty separator becomes ";" or "," here, before any line
    // needs it.
    if (m_separator.empty() && (m_flags & kListSeparator))
        m_separator = UserListSeparator();
    if (!(m_flags & kHeaderRow))
        return true;
    m_line.clear();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Header names are escaped but neither flattened nor guarded.
        std::wstring name = columns[i].displayName;
        Escape(name);
        AddCell(m_line, i == 0, name);
    }
    return Emit(m_line);
}

bool TextExportWriter::Write(ExportRow& row)
{
    m_line.clear();
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        std::wstring& text = row.cells[i];
        // Escaping runs before flattening and guarding; with CSV quoting a cell a"b goes out as
        // "a""b".
        Escape(text);
        if (m_resultStore)
            FlattenTextCell(text);
        GuardFormulaStart(text);
        AddCell(m_line, i == 0, text);
    }
    return Emit(m_line);
}

// CSV (a double quote as the quote) doubles quotes as spreadsheet programs
// read them (a line break stays inside its quotes); the other formats escape
// as EscapeText does.
void TextExportWriter::Escape(std::wstring& text) const
{
    if (!(m_flags & kEscape))
        return;
    if (m_quote == L"\"")
        DoubleQuotes(text);
    else
        EscapeText(text);
}

void TextExportWriter::AddCell(std::wstring& line, bool first, const std::wstring& text) const
{
    if (!first)
        line += m_separator;
    line += m_quote;
    line += text;
    line += m_quote;
}

bool TextExportWriter::Emit(std::wstring& line)
{
    line += L"\r\n";
    if (m_flags & kUnicode)
        return m_out(ToUtf16LeBytes(line));
    return m_out(platform::EncodeText(platform::kCodePageAnsi, line));
}
