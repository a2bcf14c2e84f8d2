#include "filters/BLOCK_REASON.h"

#include <array>
#include <mutex>

namespace {

struct BuiltinRow
{
    int flag;
    const wchar_t* text;
    std::uint32_t stringId;
};

constexpr BuiltinRow kBuiltinRows[] = {
    {kReasonServer, L"Server settings", 183},
    {kReasonApplication, L"Application settings", 184},
    {kReasonUserRequest, L"By user request", 189},
    {kReasonResultsLimit, L"Results limit reached", 185},
    {kReasonLinksLimit, L"Links limit reached", 186},
    {kReasonKeywordFilter, L"Keyword filter", 187},
    {kReasonSpam, L"Possible spam detected", 188},
    {kReasonPreprocessing, L"Preprocessing filter", 224},
};
constexpr std::size_t kRowCount = std::size(kBuiltinRows);

struct Table
{
    std::mutex lock;
    std::array<BLOCK_REASON, kRowCount> rows;

    Table()
    {
        for (std::size_t i = 0; i < kRowCount; ++i)
            rows[i] = {kBuiltinRows[i].flag, kBuiltinRows[i].text, kBuiltinRows[i].stringId};
    }
};

Table& TheTable()
{
    static Table table;
    return table;
}

} // namespace

std::optional<std::wstring> GetBlockReasonText(int flag)
{
    Table& table = TheTable();
    std::scoped_lock guard(table.lock);
    for (const BLOCK_REASON& row : table.rows)
        if (row.flag == flag)
            return row.text;
    return std::nullopt;
}

void LoadBlockReasonTexts(const BlockReasonStringLoader& loadString)
{
    // Ask the loader first: it must not run under our lock.
    std::array<std::wstring, kRowCount> texts;
    for (std::size_t i = 0; i < kRowCount; ++i) {
        std::optional<std::wstring> loaded;
        if (loadString)
            loaded = loadString(kBuiltinRows[i].stringId);
        texts[i] = loaded ? std::move(*loaded) : kBuiltinRows[i].text;
    }
    Table& table = TheTable();
    std::scoped_lock guard(table.lock);
    for (std::size_t i = 0; i < kRowCount; ++i)
        table.rows[i].text = std::move(texts[i]);
}
