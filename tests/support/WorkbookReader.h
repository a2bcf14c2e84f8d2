#pragma once
// Reads a written .xlsx back (libzip, pugixml) for tests: sheet names in
// order, and per cell its text, its type and the look of its style.
#include <map>
#include <string>
#include <vector>

class WorkbookReader
{
public:
    struct Cell
    {
        std::string text; // UTF-8
        std::string type; // the cell's t attribute ("inlineStr", "s", "n" ...)
        bool bold = false;
        std::string fontColour; // ARGB as stored, "" for none
        std::string fill;       // the solid fill's ARGB, "" for none
        double fontSize = 0;
    };

    // False when the file is no readable workbook.
    bool Open(const std::string& path);

    const std::vector<std::string>& SheetNames() const { return m_sheetNames; }
    // The cells of a sheet (index from 0) by reference ("A2"); empty for none.
    std::map<std::string, Cell> Cells(std::size_t sheet) const;

private:
    struct Style
    {
        bool bold = false;
        std::string fontColour;
        std::string fill;
        double fontSize = 0;
    };

    std::map<std::string, std::string> m_entries; // zip entry name -> bytes
    std::vector<std::string> m_sheetNames;
    std::vector<std::string> m_sheetEntries;
    std::vector<std::string> m_sharedStrings;
    std::vector<Style> m_styles;
};
