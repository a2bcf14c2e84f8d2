// A small external parser library for the registry's tests: its one
// function, "literal", finds every occurrence of the pattern taken as plain
// text. Built a second time without "FreeExternalVariables" to show that such
// a library is refused.
#include "processing/ZelkExternalParser.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

struct Found
{
    std::vector<ZelkExternalMatch> matches;
    std::vector<ZelkExternalText> texts;
};

int32_t Match(void* compiled, const char16_t* input, size_t inputLength,
              const ZelkExternalStop* stop, ZelkExternalMatches* out)
{
    const auto& pattern = *static_cast<const std::u16string*>(compiled);
    const std::u16string_view text(input, inputLength);
    if (pattern.empty())
        return 0;
    auto found = std::make_unique<Found>();
    for (size_t at = text.find(pattern); at != text.npos; at = text.find(pattern, at + 1)) {
        if (stop && stop->isStopped && stop->isStopped(stop->context))
            return 0;
        found->texts.push_back({input + at, pattern.size()});
    }
    for (auto& t : found->texts)
        found->matches.push_back({&t, 1});
    *out = {found->matches.data(), found->matches.size(), found.get()};
    found.release(); // until FreeMatches
    return 1;
}

void FreeMatches(ZelkExternalMatches* matches)
{
    delete static_cast<Found*>(matches->owner);
    *matches = {};
}

int32_t Compile(const char16_t* pattern, size_t length, void** compiled)
{
    *compiled = new (std::nothrow) std::u16string(pattern, length);
    return *compiled != nullptr;
}

void FreeCompiled(void** compiled)
{
    delete static_cast<std::u16string*>(*compiled);
    *compiled = nullptr;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int32_t
GetExternalParser(const char16_t* functionName, size_t nameLength, ZelkExternalTable** table)
{
    if (!table || !*table || std::u16string_view(functionName, nameLength) != u"literal")
        return 0;
    **table = {nullptr, Match, FreeMatches, nullptr, Compile, FreeCompiled};
    return 1;
}

#ifndef ZELK_TEST_WITHOUT_FREE
extern "C" __attribute__((visibility("default"))) void FreeExternalVariables() {}
#endif
