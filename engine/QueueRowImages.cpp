/*
 * Collects each row image's built-in bytes by image index, an empty view standing for a missing
 * resource.
 */
#include "engine/QueueRowImages.h"

#include "foundation/BuiltinResources.h"

std::vector<std::string_view> LoadQueueRowImages()
{
    std::vector<std::string_view> images;
    for (std::string_view name : kQueueRowImageNames)
        images.push_back(FindBuiltinResource(name).value_or(std::string_view()));
    return images;
}
