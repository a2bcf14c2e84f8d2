#pragma once
// A list control's request for one cell of an owner-data list: which row and
// column, and what it wants drawn. The data source fills text and image.
#include <string>

struct ListItemRequest
{
    int row = 0;
    int column = 0;
    bool wantText = false;
    bool wantImage = false;
    std::wstring text;  // filled by the source
    int textRoom = 260; // characters the control shows, terminator included
    int image = -1;     // filled by the source; -1 none
};
