/*
 * Keeps one text per built-in entry, starting from the English built-ins, and Load replaces them
 * all at once under the lock. Text returns a copy, so a reader never sees a half-loaded table.
 */
#include "foundation/TranslatedTexts.h"

#include <mutex>

TranslatedTexts::TranslatedTexts(std::vector<Builtin> builtins) : m_builtins(std::move(builtins))
{
    for (const Builtin& builtin : m_builtins)
        m_texts.emplace_back(builtin.text);
}

std::wstring TranslatedTexts::Text(std::size_t index) const
{
    std::scoped_lock lock(m_cs);
    return index < m_texts.size() ? m_texts[index] : std::wstring();
}

void TranslatedTexts::Load(const Loader& load)
{
    // Ask the loader first: it must not run under our lock.
    std::vector<std::wstring> texts;
    for (const Builtin& builtin : m_builtins) {
        std::optional<std::wstring> loaded;
        if (builtin.stringId != 0 && load)
            loaded = load(builtin.stringId);
        texts.push_back(loaded ? std::move(*loaded) : std::wstring(builtin.text));
    }
    std::scoped_lock lock(m_cs);
    // The old texts are freed after the lock is released, because texts outlives the lock.
    m_texts.swap(texts);
}
