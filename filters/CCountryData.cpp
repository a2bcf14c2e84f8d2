/*
 * Parses the XML with pugixml into a fresh Tables value. Each COUNTRIES/item becomes a country
 * whose index is its position in the list. Its codepage children map code pages to that index, and
 * their cname children become charset entries and label lookups. Zones and languages are read as
 * key/name pairs. The finished tables replace the old ones in one swap, and each lookup works on
 * the single snapshot it took.
 */
#include "filters/CCountryData.h"

#include "foundation/TextCodec.h"
#include "platform/CodePages.h"
#include "platform/Locale.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <optional>

CCountryData theCountryData;

namespace {

std::wstring Attribute(const pugi::xml_node& node, const char* name)
{
    // pugixml returns an empty string for a missing attribute, so a missing value and an empty one
    // read alike here.
    return FromUtf8(node.attribute(name).value());
}

// A decimal code page the program converts; nothing otherwise.
std::optional<std::uint32_t> ReadCodePage(const pugi::xml_node& node)
{
    const char* text = node.attribute("value").value();
    const char* end = text + std::strlen(text);
    std::uint32_t value = 0;
    // from_chars accepts only plain digits: "1252x" fails the stop check, empty text fails the end
    // == text check, and an out-of-range value sets an error.
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || end == text || value == 0 ||
        !platform::IsKnownCodePage(value))
        return std::nullopt;
    return value;
}

void ReadCountry(const pugi::xml_node& item, CCountryData::Tables& tables)
{
    TLD_ZONE country{Attribute(item, "code"), Attribute(item, "name")};
    // An item with an empty code or name is skipped together with its code pages, so country
    // indices stay dense.
    if (country.key.empty() || country.name.empty())
        return;
    // The size before the push is the new country's index.
    const auto index = static_cast<std::int32_t>(tables.countries.size());
    tables.countries.push_back(std::move(country));
    for (const pugi::xml_node page : item.children("codepage")) {
        const auto codePage = ReadCodePage(page);
        if (!codePage)
            continue;
        // Plain assignment, so a later group listing the same code page takes it over.
        tables.codePages[*codePage] = index;
        for (const pugi::xml_node label : page.children("cname")) {
            // A cname without a value attribute is skipped; one whose value is empty becomes an
            // empty label.
            if (!label.attribute("value"))
                continue;
            META_CHARSET charset{Attribute(label, "value"), *codePage, index};
            // emplace never replaces an existing key, so a label listed first under code page A
            // and later under B keeps A.
            tables.labels.emplace(platform::ToLower(charset.name), *codePage);
            // Duplicates are kept here, in file order.
            tables.charsets.push_back(std::move(charset));
        }
    }
}

// Entries of section that hold both attributes; empty values are kept.
std::vector<TLD_ZONE> ReadPairs(const pugi::xml_node& section, const char* element, const char* key,
                                const char* name)
{
    std::vector<TLD_ZONE> pairs;
    for (const pugi::xml_node node : section.children(element)) {
        if (node.attribute(key) && node.attribute(name))
            pairs.push_back({Attribute(node, key), Attribute(node, name)});
    }
    return pairs;
}

} // namespace

bool CCountryData::Load(std::string_view xml)
{
    pugi::xml_document document;
    // Both failure returns come before Set, so the previous tables stay in use.
    if (xml.empty() || !document.load_buffer(xml.data(), xml.size()))
        return false;
    const pugi::xml_node root = document.child("COUNTRIES");
    if (!root)
        return false;
    Tables tables;
    for (const pugi::xml_node item : root.children("item"))
        ReadCountry(item, tables);
    // When a section is missing, child returns a null node with no children, so its list comes out
    // empty.
    tables.zones = ReadPairs(root.child("tld"), "zone", "zDomain", "zName");
    tables.languages = ReadPairs(root.child("languages"), "lcode", "code", "lname");
    m_tables.Set(std::move(tables));
    return true;
}

bool CCountryData::Load(std::wstring_view xml)
{
    // Wide text is converted to UTF-8 and parsed by the narrow overload.
    return Load(std::string_view(ToUtf8(xml)));
}

void CCountryData::Clear()
{
    m_tables.Set(Tables());
}

bool CCountryData::FindCodePage(std::wstring_view name, std::uint32_t& codePage) const
{
    const auto tables = m_tables.Get();
    // Label keys were lower-cased at load, so lowering the name makes the match case-insensitive.
    const auto found = tables->labels.find(platform::ToLower(name));
    if (found == tables->labels.end())
        return false;
    codePage = found->second;
    return true;
}

std::wstring CCountryData::GetCountryNameByCodePage(std::uint32_t codePage) const
{
    const auto tables = m_tables.Get();
    const auto found = tables->codePages.find(codePage);
    if (found == tables->codePages.end())
        return {};
    // The index was taken from countries within the same Tables, so it is always in range.
    return tables->countries[static_cast<std::size_t>(found->second)].name;
}

void CCountryData::AddCountryCodePages(std::unordered_set<std::uint32_t>& codePages,
                                       std::wstring_view code) const
{
    const auto tables = m_tables.Get();
    // The loop does not break, so the last matching code wins. With no match, the value stays -1,
    // which no charset carries, and nothing is added.
    std::int32_t country = -1;
    for (std::size_t i = 0; i < tables->countries.size(); ++i) {
        if (tables->countries[i].key == code)
            country = static_cast<std::int32_t>(i);
    }
    for (const META_CHARSET& charset : tables->charsets) {
        // Only code pages that have at least one cname label have charset entries, so a codepage
        // element without labels adds nothing here.
        if (charset.country == country)
            codePages.insert(charset.codePage);
    }
}

int CCountryData::FillTldSet(std::unordered_set<std::wstring>& zones) const
{
    const auto tables = m_tables.Get();
    for (const TLD_ZONE& zone : tables->zones)
        zones.insert(zone.key);
    // The count includes duplicate zones, so it can exceed the number of entries the set gained.
    return static_cast<int>(tables->zones.size());
}
