#include "filters/MimeTypes.h"

#include <gtest/gtest.h>

#include <algorithm>

// The stored letters pair with the entries by index, so the order and the
// spellings are fixed: sorted, unique, lower case, with the known oddities.
TEST(MimeTypes, FixedOrderAndSpelling)
{
    EXPECT_TRUE(std::is_sorted(theMimeTypes.begin(), theMimeTypes.end()));
    EXPECT_EQ(std::adjacent_find(theMimeTypes.begin(), theMimeTypes.end()), theMimeTypes.end());
    for (std::wstring_view type : theMimeTypes)
        EXPECT_EQ(type.find_first_of(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::wstring_view::npos);
    const std::pair<std::size_t, std::wstring_view> known[] = {
        {0, L"applicaiton/x-bytecode.python"},
        {6, L"application/book"},
        {111, L"application/x-bytecode.elisp (compiled elisp)"},
        {245, L"application/zip"},
        {246, L"audio/aiff"},
        {289, L"drawing/x-dwf (old)"},
        {299, L"image/jpeg"},
        {352, L"text/asp"},
        {355, L"text/html"},
        {390, L"text/x-script.phyton"},
        {405, L"text/xml"},
        {407, L"video/avi"},
        {447, L"xgl/movie"},
    };
    for (const auto& [index, type] : known)
        EXPECT_EQ(theMimeTypes[index], type) << index;
}
