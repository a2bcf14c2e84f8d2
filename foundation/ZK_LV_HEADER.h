#pragma once
// One column of a list view: owned by its view's header array in the data
// source (or by a store's export column list). Plain data; copies are free to
// cross threads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ZK_LV_HEADER
{
    std::wstring displayName;    // the column caption
    std::wstring keyName;        // displayName usable as an XML attribute name
    int width = 0;               // percent of the control's width (the queue: pixels)
    int format = 0;              // alignment, a VirtualListControl::ColumnFormat value
    std::uint8_t exportFlag = 0; // 1 when the column is exported

    // The key name of a caption, a valid XML name: every character that is
    // not a name character (':' included) becomes '_', and a name that would
    // start with a digit, '-' or '.' (or be empty) gets a '_' in front.
    static std::wstring MakeKeyName(std::wstring_view displayName);
    // Key names repeated within one column list get "_2", "_3", ... so every
    // column keeps its own attribute.
    static void MakeKeyNamesUnique(std::vector<ZK_LV_HEADER>& headers);
};
