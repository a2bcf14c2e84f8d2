#pragma once
// The row images of a list view, made from built-in PNG files of 16 x 16
// pixels. UI thread.
#include <string_view>
#include <vector>

class wxImageList;

// One image per file, in order; a file that is empty or not a PNG of that
// size gives a blank image, so the images keep their indexes. The caller
// owns the list.
wxImageList* MakeRowImageList(const std::vector<std::string_view>& pngImages);
