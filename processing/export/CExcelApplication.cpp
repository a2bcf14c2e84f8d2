/*
 * Builds an .xlsx workbook with libxlsxwriter in a private mkstemp file, then streams that file to
 * the requested path through WriteFileAtomically. Create opens a constant-memory workbook over the
 * temporary file, and cells are written through the current sheet. Save closes the workbook and
 * copies the result. Discard, which Save and the destructor also run, frees the workbook, unlinks
 * the temporary file and forgets the cached cell formats and sheet names.
 */
#include "processing/export/CExcelApplication.h"

#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "platform/Locale.h"
#include "processing/export/ExportCellText.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

constexpr std::size_t kSheetNameMax = LXW_SHEETNAME_MAX;
constexpr double kDefaultFontSize = 11.0;
constexpr lxw_color_t kHeaderFill = 0xFFC000;

std::string TemporaryFolder()
{
    // An empty TMPDIR counts as unset.
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

// The characters a sheet name may hold; apostrophes may not begin or end it.
std::wstring CleanSheetName(const std::wstring& name)
{
    // Example: "'[Sales]'" loses its brackets to "'Sales'", then its outer apostrophes, giving
    // "Sales". Control characters below 0x20 are dropped too.
    std::wstring clean;
    for (wchar_t c : name)
        if (!std::wcschr(L"[]:*?/\\", c) && static_cast<std::uint32_t>(c) >= 0x20)
            clean.push_back(c);
    while (!clean.empty() && clean.front() == L'\'')
        clean.erase(clean.begin());
    while (!clean.empty() && clean.back() == L'\'')
        clean.pop_back();
    return clean.empty() ? L"Sheet" : clean;
}

lxw_color_t ToWorkbookColour(COLORREF colour)
{
    const RgbColour rgb = ToRgbColour(colour);
    // Packs the channels as 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000.
    const lxw_color_t value =
        (lxw_color_t{rgb.red} << 16) | (lxw_color_t{rgb.green} << 8) | rgb.blue;
    // 0 means "no colour" to the library.
    return value == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : value;
}

// The finished workbook streamed into path's own atomic write.
bool CopyToPath(const std::string& from, const std::wstring& path)
{
    std::FILE* file = std::fopen(from.c_str(), "rb");
    if (!file)
        return false;
    // Cleared so that Save can tell whether this copy set errno.
    errno = 0;
    // Copies in 64 KiB chunks. A refused sink write or a read error makes the callback answer
    // false.
    const bool copied = WriteFileAtomically(path, [file](AtomicFileSink& sink) {
        std::string chunk(1 << 16, '\0');
        while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file))
            if (!sink.Write(std::string_view(chunk.data(), got)))
                return false;
        return std::ferror(file) == 0;
    });
    std::fclose(file);
    return copied;
}

} // namespace

CExcelApplication::~CExcelApplication()
{
    Discard();
}

bool CExcelApplication::Create(const std::wstring& path)
{
    // Any earlier workbook and its temporary file are dropped first, so Create may be called again
    // on the same object.
    Discard();
    m_error.clear();
    std::string temporary = TemporaryFolder() + "/zelk3-workbook-XXXXXX";
    // The descriptor is closed at once because the library takes the temporary file by its path.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        m_error = FromUtf8(std::strerror(errno));
        return false;
    }
    ::close(fd);
    m_temporary = temporary;
    lxw_workbook_options options{};
    // Constant-memory mode flushes each row as the next begins, which is why rows must arrive in
    // ascending order.
    options.constant_memory = LXW_TRUE;
    m_workbook = workbook_new_opt(m_temporary.c_str(), &options);
    if (!m_workbook) {
        // workbook_new_opt signals failure only by returning null, so the failure is reported as
        // an allocation failure.
        m_error = FromUtf8(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
        RemoveTemporary();
        return false;
    }
    m_path = path;
    return true;
}

bool CExcelApplication::AddWorksheet(const std::wstring& name)
{
    if (!m_workbook)
        return false;
    std::wstring base = CleanSheetName(name);
    if (base.size() > kSheetNameMax)
        base.resize(kSheetNameMax);
    std::wstring unique = base;
    // Case-insensitive: "Data" collides with "data", then tries "Data (2)", "Data (3)" and so on.
    // The suffix overwrites the tail of a full-length base, so a 31-character base keeps its first
    // 27 characters before " (2)".
    for (int n = 2; m_sheetNames.contains(platform::ToLower(unique)); ++n) {
        const std::wstring suffix = L" (" + std::to_wstring(n) + L")";
        unique = base.substr(0, kSheetNameMax - suffix.size()) + suffix;
    }
    const std::string utf8 = ToUtf8(unique);
    // The library can still reject a cleaned name. No sheet is added then, and the current sheet
    // stays as it was.
    if (workbook_validate_sheet_name(m_workbook, utf8.c_str()) != LXW_NO_ERROR)
        return false;
    m_sheet = workbook_add_worksheet(m_workbook, utf8.c_str());
    if (!m_sheet)
        return false;
    m_sheetNames.insert(platform::ToLower(unique));
    m_sheetName = unique;
    return true;
}

void CExcelApplication::SetValue(std::uint32_t row, int column, const std::wstring& text,
                                 CellStyle style, COLORREF colour)
{
    // Out-of-range cells and calls without a sheet are ignored silently.
    if (!m_sheet || row < 1 || row > kLastRow || column < 1 || column > LXW_COL_MAX)
        return;
    std::wstring cell = text;
    CutToWorkbookCell(cell);
    worksheet_write_string(m_sheet, row - 1, static_cast<lxw_col_t>(column - 1),
                           ToUtf8(cell).c_str(), Format(style, colour));
}

void CExcelApplication::SetColumnWidth(int column, double width)
{
    if (!m_sheet || column < 1 || column > LXW_COL_MAX)
        return;
    const auto index = static_cast<lxw_col_t>(column - 1);
    worksheet_set_column(m_sheet, index, index, width, nullptr);
}

bool CExcelApplication::Save()
{
    if (!m_workbook)
        return false;
    // workbook_close writes the file and frees the workbook on both outcomes. The pointers are
    // therefore cleared before Discard runs, so it does not free them again.
    const lxw_error closed = workbook_close(m_workbook);
    m_workbook = nullptr;
    m_sheet = nullptr;
    bool saved = closed == LXW_NO_ERROR;
    if (!saved) {
        m_error = FromUtf8(lxw_strerror(closed));
    } else {
        saved = CopyToPath(m_temporary, m_path);
        if (!saved)
            m_error = FromUtf8(std::strerror(errno ? errno : EIO));
    }
    // m_path and m_error survive Discard, so LastError can be read after Save.
    Discard();
    return saved;
}

void CExcelApplication::Discard()
{
    if (m_workbook)
        lxw_workbook_free(m_workbook);
    m_workbook = nullptr;
    m_sheet = nullptr;
    m_title = m_header = nullptr;
    m_colours.clear();
    m_sheetNames.clear();
    m_sheetName.clear();
    RemoveTemporary();
}

lxw_format* CExcelApplication::Format(CellStyle style, COLORREF colour)
{
    switch (style) {
    case CellStyle::Plain:
        return nullptr;
    case CellStyle::Title:
        if (!m_title) {
            m_title = workbook_add_format(m_workbook);
            format_set_font_size(m_title, kDefaultFontSize * 1.5);
        }
        return m_title;
    case CellStyle::Header:
        if (!m_header) {
            m_header = workbook_add_format(m_workbook);
            format_set_bold(m_header);
            format_set_font_color(m_header, LXW_COLOR_BLACK);
            format_set_pattern(m_header, LXW_PATTERN_SOLID);
            format_set_bg_color(m_header, kHeaderFill);
        }
        return m_header;
    case CellStyle::Colour:
        break;
    }
    // operator[] inserts a null entry the first time a colour is seen, so each COLORREF gets
    // exactly one format, reused by later cells.
    lxw_format*& format = m_colours[colour];
    if (!format) {
        format = workbook_add_format(m_workbook);
        format_set_font_color(format, ToWorkbookColour(colour));
    }
    return format;
}

void CExcelApplication::RemoveTemporary()
{
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}
