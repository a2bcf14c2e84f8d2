#pragma once
// Golden files: fixtures a test compares written bytes with. Run a test with
// ZELK_UPDATE_GOLDEN=1 to write them anew from what the program writes, then
// read the diff before committing it.
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "tests/support/TestPath.h"

#include <cstdlib>
#include <string>

inline std::wstring FixturePath(const std::wstring& relative)
{
    return FromUtf8(TestPath(ZELK_TEST_FIXTURES "/")) + relative;
}

// The golden file's bytes; with ZELK_UPDATE_GOLDEN set, actual is stored
// first.
inline std::string GoldenBytes(const std::wstring& relative, const std::string& actual)
{
    const std::wstring path = FixturePath(relative);
    if (std::getenv("ZELK_UPDATE_GOLDEN"))
        WriteFileAtomically(path, actual);
    std::string bytes;
    ReadFileBytes(path, bytes);
    return bytes;
}
