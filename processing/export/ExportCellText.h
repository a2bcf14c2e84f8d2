#pragma once
// What the export formats do to a cell's text before writing it. Pure
// functions, changing the text in place; any thread.
#include <string>

// Result-store cells of the delimited text formats: every CR LF, LF, TAB and
// CR becomes one space, and white space at both ends goes, so one result
// stays one line. An empty text is left alone.
void FlattenTextCell(std::wstring& text);

// Result-store cells of a workbook: every CR LF, LF and CR becomes one space.
void JoinCellLines(std::wstring& text);

// CSV quoting (RFC 4180): every double quote is doubled.
void DoubleQuotes(std::wstring& text);

// Keeps spreadsheet programs from reading a harvested text as a formula: a
// "'" goes in front of a text that begins with "=", "@", TAB or CR, and of
// one that begins with "+" or "-" unless it holds only characters of a phone
// number (digits, blanks, "+-()./"), so "+49 30 1234" stays as it is.
void GuardFormulaStart(std::wstring& text);

// A workbook cell holds at most 32,767 UTF-16 units; longer texts are cut,
// never inside a character.
void CutToWorkbookCell(std::wstring& text);
