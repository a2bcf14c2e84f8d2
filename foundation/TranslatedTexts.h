#pragma once
// The texts of a table the program keeps in memory (download errors, block
// reasons): built-in English ones, each with its string-table id, that take
// the user's language once at start-up.
//
// Threads: Load on the UI thread at start-up; Text from any thread at any
// time.
#include "foundation/CSectionDebug.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TranslatedTexts
{
public:
    struct Builtin
    {
        const wchar_t* text;
        std::uint32_t stringId; // 0: the built-in text stays
    };
    // Answers the string-table text of an id, or nothing when it has none.
    using Loader = std::function<std::optional<std::wstring>(std::uint32_t id)>;

    explicit TranslatedTexts(std::vector<Builtin> builtins);
    TranslatedTexts(const TranslatedTexts&) = delete;
    TranslatedTexts& operator=(const TranslatedTexts&) = delete;

    // The text at index; empty past the end.
    std::wstring Text(std::size_t index) const;
    // Every text becomes the loader's text for its string id; a text whose
    // string the loader lacks (and one of id 0) becomes its built-in text.
    void Load(const Loader& load);

private:
    const std::vector<Builtin> m_builtins;
    mutable CSectionDebug m_cs;
    std::vector<std::wstring> m_texts;
};
