/*
 * Loads the program's texts from a strings XML document into two id maps and serves lookups
 * through a global table. The global is built from the built-in English document during static
 * initialization. LoadXml parses into local maps and swaps them in only once the document has been
 * read; Overlay merges a second table over the first. The free lookup functions turn a missing id
 * into an empty text.
 */
#include "foundation/CStringTable.h"

#include "foundation/BuiltinResources.h"
#include "foundation/SettingsXml.h"
#include "foundation/TextCodec.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>

namespace {

CStringTable BuiltinTable()
{
    CStringTable table;
    // If the English resource is absent or does not parse, the table stays empty and every lookup
    // returns empty text.
    if (const auto english = FindBuiltinResource("strings/en.xml"))
        table.LoadXml(*english);
    return table;
}

std::optional<std::uint32_t> ParseId(const char* text)
{
    std::uint32_t id = 0;
    const char* end = text + std::strlen(text);
    // Rejects an empty attribute, a sign, trailing text such as "12a" or "12 ", and a value above
    // 32 bits, which from_chars reports as out of range.
    const auto [ptr, ec] = std::from_chars(text, end, id);
    if (ec != std::errc() || ptr != end || ptr == text)
        return std::nullopt;
    return id;
}

std::optional<std::wstring> Find(const std::map<std::uint32_t, std::wstring>& map, std::uint32_t id)
{
    const auto it = map.find(id);
    if (it == map.end())
        return std::nullopt;
    return it->second;
}

} // namespace

// English from the first use on, so texts are there before start-up loads
// any language pack. The built-in data is constant, so its use here does not
// depend on the order of construction.
CStringTable theStringTable = BuiltinTable();

bool CStringTable::LoadXml(std::string_view utf8)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8))
        return false;
    const pugi::xml_node root = doc.child("ZelkStrings");
    if (!root)
        return false;
    std::map<std::uint32_t, std::wstring> strings;
    std::map<std::uint32_t, std::wstring> commands;
    for (const pugi::xml_node node : root.children()) {
        // Elements other than String and Command, and those with a bad id, are skipped silently; a
        // repeated id keeps its last text.
        auto* target = std::strcmp(node.name(), "String") == 0    ? &strings
                       : std::strcmp(node.name(), "Command") == 0 ? &commands
                                                                  : nullptr;
        const auto id = ParseId(node.attribute("id").value());
        if (target && id)
            (*target)[*id] = UnescapeText(FromUtf8(node.text().get()));
    }
    // A missing version attribute gives an empty version.
    m_version = FromUtf8(root.attribute("version").value());
    // The maps are replaced only here, after parsing has finished, so a rejected document leaves
    // the old texts in place.
    m_strings = std::move(strings);
    m_commands = std::move(commands);
    return true;
}

void CStringTable::Overlay(const CStringTable& other)
{
    for (const auto& [id, text] : other.m_strings)
        m_strings[id] = text;
    for (const auto& [id, text] : other.m_commands)
        m_commands[id] = text;
}

std::optional<std::wstring> CStringTable::FindString(std::uint32_t id) const
{
    return Find(m_strings, id);
}

std::optional<std::wstring> CStringTable::FindCommand(std::uint32_t id) const
{
    return Find(m_commands, id);
}

void LoadBuiltinStrings()
{
    theStringTable = BuiltinTable();
}

std::wstring LoadStringText(std::uint32_t id)
{
    // A missing id and an empty text in the document both come back as an empty string.
    return theStringTable.FindString(id).value_or(std::wstring());
}

std::wstring CommandCaption(std::uint32_t id)
{
    return theStringTable.FindCommand(id).value_or(std::wstring());
}
