#pragma once
// A workbook (.xlsx) written directly, no spreadsheet program needed: Create
// starts it, AddWorksheet adds a sheet and makes it the current one, the
// writers fill cells row by row (rows in ascending order: the workbook keeps
// only the current row in memory), Save writes the file. Every cell is text,
// never a formula. One format per cell style, made once.
//
// The workbook is built in a private temporary file and then written to its
// path like every user file (temporary name beside it, renamed on success),
// so a failed or abandoned export leaves an earlier file untouched and no
// temporary file behind.
//
// Threads: one thread at a time (the export's worker).
#include "platform/Types.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

class CExcelApplication
{
public:
    // The last row of a sheet, counted from 1.
    static constexpr std::uint32_t kLastRow = 1048576;

    enum class CellStyle
    {
        Plain,
        Title,  // the sheet's title: 1.5 times the default size
        Header, // a column name: bold, black on RGB FFC000
        Colour, // text in the row's colour
    };

    CExcelApplication() = default;
    CExcelApplication(const CExcelApplication&) = delete;
    CExcelApplication& operator=(const CExcelApplication&) = delete;
    // An unsaved workbook is discarded.
    ~CExcelApplication();

    // Starts a new workbook for path (a workbook held already is
    // discarded); false, with the reason in LastError, when it cannot.
    bool Create(const std::wstring& path);
    // A sheet named after name: characters a sheet name cannot hold are
    // dropped, the name is cut to 31 characters and made unique with " (2)",
    // " (3)" ... False without a workbook or when the sheet cannot be made.
    bool AddWorksheet(const std::wstring& name);
    // The name the current sheet got.
    const std::wstring& WorksheetName() const { return m_sheetName; }

    // Cells of the current sheet, rows and columns counted from 1. A text
    // longer than a cell holds is cut. colour is used by CellStyle::Colour.
    void SetValue(std::uint32_t row, int column, const std::wstring& text,
                  CellStyle style = CellStyle::Plain, COLORREF colour = 0);
    void SetColumnWidth(int column, double width);

    // Writes the workbook to its path; false, with the reason in LastError,
    // when that fails. The workbook is gone afterwards either way.
    bool Save();
    // Drops the workbook without writing anything.
    void Discard();

    const std::wstring& LastError() const { return m_error; }

private:
    lxw_format* Format(CellStyle style, COLORREF colour);
    void RemoveTemporary();

    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    std::wstring m_path;
    std::string m_temporary; // the workbook's private file
    std::wstring m_sheetName;
    std::set<std::wstring> m_sheetNames; // lower-cased: sheet names ignore case
    lxw_format* m_title = nullptr;
    lxw_format* m_header = nullptr;
    std::map<COLORREF, lxw_format*> m_colours;
    std::wstring m_error;
};
