/*
 * Looks up a built-in data file by name in kEntries, scanning in order until the entry whose name
 * is null ends the table; the first equal name wins.
 */
#include "foundation/BuiltinResources.h"

#include <cstddef>

namespace builtin_resources_data {
struct Entry
{
    const char* name;
    const unsigned char* data;
    std::size_t size;
};
extern const Entry kEntries[];
} // namespace builtin_resources_data

std::optional<std::string_view> FindBuiltinResource(std::string_view name)
{
    for (const auto* e = builtin_resources_data::kEntries; e->name; ++e) {
        if (name == e->name)
            return std::string_view(reinterpret_cast<const char*>(e->data), e->size);
    }
    return std::nullopt;
}
