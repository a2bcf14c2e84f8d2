/*
 * Reads an .xlsx file for tests by loading every zip entry into m_entries. Open then maps sheet
 * names to their worksheet entries through the workbook's relations, loads shared strings if
 * present, and flattens each cellXfs style into bold, font colour, font size and fill. Cells
 * parses one sheet on demand and returns its cells keyed by reference, with shared strings
 * resolved and style fields copied in. Cells returns nothing until Open has filled the sheet list,
 * and Open fails when the workbook, its relations or the styles part is missing.
 */
#include "tests/support/WorkbookReader.h"

#include <pugixml.hpp>
#include <zip.h>

namespace {

bool ReadEntries(const std::string& path, std::map<std::string, std::string>& entries)
{
    int error = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency when opening, so a damaged
    // archive fails here.
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive)
        return false;
    bool ok = true;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // Stops at the first entry that cannot be stat'ed, opened or read whole, and the whole read
    // then counts as failed.
    for (zip_int64_t i = 0; i < count && ok; ++i) {
        zip_stat_t stat;
        zip_file_t* file = nullptr;
        ok = zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) == 0 &&
             (file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0)) != nullptr;
        if (!ok)
            break;
        std::string bytes(stat.size, '\0');
        ok = zip_fread(file, bytes.data(), stat.size) == static_cast<zip_int64_t>(stat.size);
        zip_fclose(file);
        entries[stat.name] = std::move(bytes);
    }
    zip_close(archive);
    return ok;
}

bool Parse(const std::map<std::string, std::string>& entries, const std::string& name,
           pugi::xml_document& document)
{
    const auto found = entries.find(name);
    // Fails when the entry is absent or its text does not parse as XML.
    return found != entries.end() && document.load_string(found->second.c_str());
}

std::string CellText(const pugi::xml_node& cell)
{
    // Inline strings keep their text in is/t; other cells keep it in v, which for shared strings
    // is an index.
    if (const pugi::xml_node inlined = cell.child("is"))
        return inlined.child("t").text().get();
    return cell.child("v").text().get();
}

} // namespace

bool WorkbookReader::Open(const std::string& path)
{
    if (!ReadEntries(path, m_entries))
        return false;
    pugi::xml_document workbook;
    pugi::xml_document relations;
    if (!Parse(m_entries, "xl/workbook.xml", workbook) ||
        !Parse(m_entries, "xl/_rels/workbook.xml.rels", relations))
        return false;
    for (pugi::xml_node sheet : workbook.child("workbook").child("sheets").children("sheet")) {
        m_sheetNames.push_back(sheet.attribute("name").value());
        const pugi::xml_node target =
            relations.child("Relationships")
                .find_child_by_attribute("Relationship", "Id", sheet.attribute("r:id").value());
        // Relationship targets are relative to xl/, so worksheets/sheet1.xml becomes
        // xl/worksheets/sheet1.xml. A sheet without a matching relationship gets just "xl/", which
        // Cells does not find.
        m_sheetEntries.push_back(std::string("xl/") + target.attribute("Target").value());
    }
    pugi::xml_document shared;
    // Shared strings are optional; without them, shared-string cells keep their index as text.
    if (Parse(m_entries, "xl/sharedStrings.xml", shared))
        for (pugi::xml_node item : shared.child("sst").children("si"))
            m_sharedStrings.push_back(item.child("t").text().get());
    pugi::xml_document styles;
    if (!Parse(m_entries, "xl/styles.xml", styles))
        return false;
    const pugi::xml_node sheet = styles.child("styleSheet");
    std::vector<pugi::xml_node> fonts;
    std::vector<pugi::xml_node> fills;
    for (pugi::xml_node font : sheet.child("fonts").children("font"))
        fonts.push_back(font);
    for (pugi::xml_node fill : sheet.child("fills").children("fill"))
        fills.push_back(fill);
    // Styles are indexed in cellXfs order, which is what a cell's s attribute refers to. A missing
    // fontId or fillId reads as 0, and an index past the lists leaves those fields at their
    // defaults.
    for (pugi::xml_node xf : sheet.child("cellXfs").children("xf")) {
        Style style;
        const std::size_t font = xf.attribute("fontId").as_uint();
        const std::size_t fill = xf.attribute("fillId").as_uint();
        if (font < fonts.size()) {
            style.bold = static_cast<bool>(fonts[font].child("b"));
            style.fontColour = fonts[font].child("color").attribute("rgb").value();
            style.fontSize = fonts[font].child("sz").attribute("val").as_double();
        }
        if (fill < fills.size())
            style.fill = fills[fill].child("patternFill").child("fgColor").attribute("rgb").value();
        m_styles.push_back(style);
    }
    return true;
}

std::map<std::string, WorkbookReader::Cell> WorkbookReader::Cells(std::size_t sheet) const
{
    std::map<std::string, Cell> cells;
    pugi::xml_document document;
    if (sheet >= m_sheetEntries.size() || !Parse(m_entries, m_sheetEntries[sheet], document))
        return cells;
    for (pugi::xml_node row : document.child("worksheet").child("sheetData").children("row")) {
        for (pugi::xml_node c : row.children("c")) {
            Cell cell;
            cell.type = c.attribute("t").value();
            cell.text = CellText(c);
            // For type s the text is an index into the shared strings, so "2" becomes the third
            // string; an index out of range keeps the number as text.
            if (cell.type == "s" && std::stoul(cell.text) < m_sharedStrings.size())
                cell.text = m_sharedStrings[std::stoul(cell.text)];
            // A cell without s reads as style 0.
            const std::size_t style = c.attribute("s").as_uint();
            if (style < m_styles.size()) {
                cell.bold = m_styles[style].bold;
                cell.fontColour = m_styles[style].fontColour;
                cell.fill = m_styles[style].fill;
                cell.fontSize = m_styles[style].fontSize;
            }
            // Keyed by cell reference such as B3; std::map orders the keys as strings, so B10
            // sorts before B2.
            cells[c.attribute("r").value()] = cell;
        }
    }
    return cells;
}
