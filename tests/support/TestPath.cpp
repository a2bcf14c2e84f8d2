/*
 * Resolves the test program's own folder once through the /proc/self/exe link, then joins relative
 * to it, with lexically_normal folding any "..".
 */
#include "tests/support/TestPath.h"

#include <filesystem>

std::string TestPath(const std::string& relative)
{
    static const std::filesystem::path folder =
        std::filesystem::canonical("/proc/self/exe").parent_path();
    return (folder / relative).lexically_normal().string();
}
