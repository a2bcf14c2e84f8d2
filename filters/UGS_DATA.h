#pragma once
// One United States state of the geography data: its name as shown, its
// two-letter postal code and its cities, in file order.
#include <string>
#include <vector>

struct UGS_DATA
{
    std::wstring name;
    std::wstring code;
    std::vector<std::wstring> cities;
};
