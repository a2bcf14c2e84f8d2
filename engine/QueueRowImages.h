#pragma once
// The queue views' row images (QueueRowImage), shipped as built-in PNG files
// of 16 x 16 pixels in resources/data/queue/.
#include "engine/QueueCellText.h"

#include <array>
#include <string_view>
#include <vector>

// The images' file names, by image index.
inline constexpr std::array<std::string_view, kRowImageCount> kQueueRowImageNames = {
    "queue/waiting.png", "queue/in-work.png",    "queue/done.png",          "queue/failed.png",
    "queue/skipped.png", "queue/redirected.png", "queue/parse-pending.png",
};

// The images' bytes, by image index; an image missing from the program is an
// empty text, which the control shows as no image.
std::vector<std::string_view> LoadQueueRowImages();
