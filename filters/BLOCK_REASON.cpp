/*
 * Maps each block-reason flag to its text through a table. A row's index in the table also indexes
 * a lazily built TranslatedTexts of built-in texts and string ids.
 */
#include "filters/BLOCK_REASON.h"

#include <vector>

namespace {

constexpr BLOCK_REASON kBlockReasons[] = {
    {kReasonServer, L"Server settings", 183},
    {kReasonApplication, L"Application settings", 184},
    {kReasonUserRequest, L"By user request", 189},
    {kReasonResultsLimit, L"Results limit reached", 185},
    {kReasonLinksLimit, L"Links limit reached", 186},
    {kReasonKeywordFilter, L"Keyword filter", 187},
    {kReasonSpam, L"Possible spam detected", 188},
    {kReasonPreprocessing, L"Preprocessing filter", 224},
};

TranslatedTexts& TheTexts()
{
    // C++ initializes this local static once, thread-safely, on first use. The builtins keep the
    // table's order, so index i names row i.
    static TranslatedTexts texts([] {
        std::vector<TranslatedTexts::Builtin> builtins;
        for (const BLOCK_REASON& row : kBlockReasons)
            builtins.push_back({row.builtinText, row.stringId});
        return builtins;
    }());
    return texts;
}

} // namespace

std::optional<std::wstring> GetBlockReasonText(int flag)
{
    for (std::size_t i = 0; i < std::size(kBlockReasons); ++i)
        if (kBlockReasons[i].flag == flag)
            return TheTexts().Text(i);
    return std::nullopt;
}

void LoadBlockReasonTexts(const BlockReasonStringLoader& loadString)
{
    TheTexts().Load(loadString);
}
