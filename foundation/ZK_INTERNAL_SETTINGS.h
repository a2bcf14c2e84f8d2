#pragma once
// One typed settings item. Only the value field of the item's type is
// meaningful; when a setter of another kind retypes an item, the old field
// keeps its stale value and is neither read by type nor saved.
#include <string>

struct ZK_INTERNAL_SETTINGS
{
    static constexpr int TypeText = 0;
    static constexpr int TypeNumber = 1;
    static constexpr int TypeBool = 2;

    std::wstring name; // trimmed of white space; compared case-sensitively
    bool boolValue = false;
    int numberValue = 0;
    std::wstring textValue;
    int type = TypeText;
};
