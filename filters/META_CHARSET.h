#pragma once
// One character-set label of the country data and the code page it stands
// for, with the position of its group in the country list.
#include <cstdint>
#include <string>

struct META_CHARSET
{
    std::wstring name;
    std::uint32_t codePage = 0;
    std::int32_t country = 0;
};
