#pragma once
// The reference data of "countries.xml": character-set groups (the "countries"
// of the file) with their code pages and charset labels, the domain zones and
// the languages. Page decoding asks it for a label's code page, the queue
// views for a code page's group, the country filter for a group's code pages,
// the settings pages for the lists.
//
// Threads: Load swaps in whole tables, so it may run while any thread reads;
// every answer comes from one set of tables.
#include "filters/META_CHARSET.h"
#include "filters/SettingsSnapshot.h"
#include "filters/TLD_ZONE.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CCountryData
{
public:
    struct Tables
    {
        std::vector<META_CHARSET> charsets; // file order
        std::vector<TLD_ZONE> countries;    // index = country index
        std::vector<TLD_ZONE> zones;
        std::vector<TLD_ZONE> languages;
        // Code page -> country index; the last group that lists it wins.
        std::unordered_map<std::uint32_t, std::int32_t> codePages;
        // Lower-case label -> code page of its first entry.
        std::unordered_map<std::wstring, std::uint32_t> labels;
    };

    // The file's text (UTF-8, or UTF-16 with its byte-order mark). False,
    // with the earlier data kept, when it is not XML with the root
    // "COUNTRIES"; true replaces everything with exactly the file's content.
    // Code pages the program cannot convert are left out.
    bool Load(std::string_view xml);
    bool Load(std::wstring_view xml);
    void Clear();

    // The code page of the first label equal to name, ignoring case.
    bool FindCodePage(std::wstring_view name, std::uint32_t& codePage) const;
    // The group's name; empty when the code page belongs to none.
    std::wstring GetCountryNameByCodePage(std::uint32_t codePage) const;
    // Adds every code page of the last group whose code equals code exactly.
    void AddCountryCodePages(std::unordered_set<std::uint32_t>& codePages,
                             std::wstring_view code) const;
    // Puts every zone's domain into zones; the number of zones.
    int FillTldSet(std::unordered_set<std::wstring>& zones) const;

    // The current tables, whole (for the selection lists).
    std::shared_ptr<const Tables> GetTables() const { return m_tables.Get(); }

private:
    SettingsSnapshot<Tables> m_tables;
};

extern CCountryData theCountryData;
