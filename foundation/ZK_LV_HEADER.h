#pragma once
// One column of a list view: owned by its view's header array in the data
// source (or by a store's export column list). Plain data; copies are free to
// cross threads.
#include <cstdint>
#include <string>
#include <string_view>

struct ZK_LV_HEADER
{
    std::wstring displayName; // the column caption
    std::wstring keyName;     // displayName usable as an XML attribute name
    int width = 0;            // percent of the control's width (the queue: pixels)
    int format = 0;           // alignment, a VirtualListControl::ColumnFormat value
    std::uint8_t exportFlag = 0; // 1 when the column is exported

    // The key name of a caption: blanks, '\' and '/' become '_', '"' is dropped.
    static std::wstring MakeKeyName(std::wstring_view displayName);
};
