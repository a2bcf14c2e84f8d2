/*
 * Builds the queue views' captions and column headers from fixed tables, loading each display name
 * by its string id with its English text as fallback. The view and export tables share the named
 * texts they have in common, and static_asserts tie each table's length to its column enum's
 * count.
 */
#include "engine/QueueViewNames.h"

#include "foundation/StringResources.h"
#include "foundation/VirtualListControl.h"

#include <span>

namespace {

// The column alignments used by both tables.
constexpr int kLeft = VirtualListControl::kColumnLeft;
constexpr int kRight = VirtualListControl::kColumnRight;

struct NamedText
{
    unsigned id;
    const wchar_t* english;
};

struct ColumnRow
{
    NamedText name;
    const wchar_t* key;
    int width;
    int format;
    std::uint8_t flag;
};

// Ids 138 to 141 are the view captions; QueueViewCaption finds their English fallback here.
constexpr NamedText kCaptions[] = {
    {138, L"Processed"},
    {139, L"[Queue] Success"},
    {140, L"[Queue] Failed"},
    {141, L"[Queue] Ignored"},
};

constexpr NamedText kUrl{143, L"URL"};
constexpr NamedText kLinkDeep{146, L"Link deep"};
constexpr NamedText kCrosslinkDeep{147, L"Crosslink deep"};
constexpr NamedText kCharset{148, L"Charset"};
constexpr NamedText kLangTag{149, L"Lang tag"};
constexpr NamedText kLog{150, L"Log"};

// Rows are in QueueViewColumn order, since Headers keeps the table's order.
constexpr ColumnRow kViewColumns[] = {
    {kUrl, L"URL", 300, kLeft, 1},
    {{144, L"Links / Added"}, L"LinksAdded", 100, kRight, 0},
    {{145, L"Results / Added"}, L"ResultsAdded", 100, kRight, 0},
    {kLinkDeep, L"LinksDeep", 50, kRight, 0},
    {kCrosslinkDeep, L"CrosslinkDeep", 50, kRight, 0},
    {kCharset, L"Charset", 100, kLeft, 0},
    {kLangTag, L"LangTag", 50, kLeft, 0},
    {kLog, L"Log", 150, kLeft, 0},
};
static_assert(std::size(kViewColumns) == kViewColumnCount);

// Rows are in QueueExportColumn order; every column except the two totals carries flag 1.
constexpr ColumnRow kExportColumns[] = {
    {kUrl, L"URL", 70, kLeft, 1},
    {{151, L"Total Links"}, L"TotalLinks", 10, kRight, 0},
    {{152, L"Links added"}, L"LinksAdded", 10, kRight, 1},
    {{153, L"Total results"}, L"TotalResults", 10, kRight, 0},
    {{154, L"Results added"}, L"ResultsAdded", 10, kRight, 1},
    {kLinkDeep, L"LinksDeep", 10, kRight, 1},
    {kCrosslinkDeep, L"CrosslinkDeep", 10, kRight, 1},
    {kCharset, L"Charset", 20, kLeft, 1},
    {kLangTag, L"LangTag", 20, kLeft, 1},
    {kLog, L"Log", 20, kLeft, 1},
};
static_assert(std::size(kExportColumns) == kExportColumnCount);

std::vector<ZK_LV_HEADER> Headers(std::span<const ColumnRow> rows)
{
    std::vector<ZK_LV_HEADER> headers;
    headers.reserve(rows.size());
    // Each row becomes a header made of the loaded name, key, width, format and flag, in table
    // order.
    for (const ColumnRow& row : rows)
        headers.push_back({LoadStringOr(row.name.id, row.name.english), row.key, row.width,
                           row.format, row.flag});
    return headers;
}

} // namespace

std::wstring QueueViewCaption(unsigned id)
{
    for (const NamedText& caption : kCaptions)
        if (caption.id == id)
            return LoadStringOr(id, caption.english);
    // Ids not in kCaptions get no English fallback.
    return LoadStringResource(id);
}

std::vector<ZK_LV_HEADER> QueueViewColumns()
{
    return Headers(kViewColumns);
}

std::vector<ZK_LV_HEADER> QueueExportColumns()
{
    return Headers(kExportColumns);
}
