/*
 * Writes rows as XML through pugixml: Begin builds one empty Item element with an attribute per
 * column key name and writes the prolog and root start tag, Write fills those attributes by
 * position and prints the element raw on its own line, and End closes the root.
 */
#include "processing/export/XmlExportWriter.h"

#include "foundation/TextCodec.h"

namespace {

constexpr char kProlog[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

class StringWriter : public pugi::xml_writer
{
public:
    explicit StringWriter(std::string& out) : m_out(out) {}
    void write(const void* data, size_t size) override
    {
        m_out.append(static_cast<const char*>(data), size);
    }

private:
    std::string& m_out;
};

bool IsXmlCharacter(wchar_t c)
{
    const auto code = static_cast<std::uint32_t>(c);
    // Below 0x20 only TAB, CR and LF are kept; higher codes are kept except U+FFFE, U+FFFF, the
    // range D800 to DFFF and codes above 0x10FFFF.
    if (code < 0x20)
        return c == L'\t' || c == L'\r' || c == L'\n';
    return code != 0xFFFE && code != 0xFFFF && (code < 0xD800 || code > 0xDFFF) && code <= 0x10FFFF;
}

std::string XmlValue(const std::wstring& text)
{
    std::wstring kept;
    kept.reserve(text.size());
    for (wchar_t c : text)
        if (IsXmlCharacter(c))
            kept.push_back(c);
    return ToUtf8(kept);
}

} // namespace

XmlExportWriter::XmlExportWriter(ExportBytes out) : m_out(std::move(out)) {}

bool XmlExportWriter::Begin(const std::vector<ZK_LV_HEADER>& columns, bool resultStore)
{
    m_resultStore = resultStore;
    m_item = m_document.append_child("Item");
    for (const ZK_LV_HEADER& column : columns)
        m_item.append_attribute(ToUtf8(column.keyName).c_str());
    return m_out(kProlog) &&
           m_out(resultStore ? "<results CompactMode=\"1\">\r\n" : "<queue>\r\n");
}

bool XmlExportWriter::Write(ExportRow& row)
{
    std::size_t i = 0;
    for (pugi::xml_attribute attribute : m_item.attributes()) {
        // Attributes past the row's cells get empty values, so a short row does not carry over the
        // previous row's texts.
        attribute.set_value(i < row.cells.size() ? XmlValue(row.cells[i]).c_str() : "");
        ++i;
    }
    m_line.assign(1, '\t');
    StringWriter writer(m_line);
    m_item.print(writer, "", pugi::format_raw);
    m_line += "\r\n";
    return m_out(m_line);
}

bool XmlExportWriter::End()
{
    return m_out(m_resultStore ? "</results>" : "</queue>");
}
