#pragma once
// The replacement rules: they rewrite a page before any rule or parser reads
// it, such as "name [at] site.de" into "name@site.de". Settings
// (application): "UseReplacement" and "ReplacementList", one rule per line
// with the TAB-separated columns URL mask, search text, replacement text,
// "Y" for a regular expression, "Y" for the case flag (see RF_ITEM).
//
// Threads: Apply on any thread, at the same time as LoadSettings; each call
// works on the rules as they were when it began, whole.
#include "engine/ZK_JOB.h"
#include "filters/RF_ITEM.h"
#include "filters/SettingsSnapshot.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CReplaceContentFilter
{
public:
    struct Rules
    {
        bool enabled = false;
        std::vector<RF_ITEM> items;
    };

    void LoadSettings();
    // The rule of one "ReplacementList" line.
    static RF_ITEM ParseRule(std::wstring_view line);
    // true when a rule applied, and then result holds the rewritten page;
    // false leaves result alone and the page as it was.
    bool Apply(std::wstring_view text, const ZK_JOB& item, std::wstring& result) const;
    // Every occurrence of search in text replaced, ignoring case, left to
    // right without overlaps; replaced text is not searched again.
    static void ReplaceOne(std::wstring& text, std::wstring_view search,
                           std::wstring_view replacement);
    // The same, matching case exactly.
    static void ReplaceExact(std::wstring& text, std::wstring_view search,
                             std::wstring_view replacement);

private:
    static bool AppliesTo(const RF_ITEM& rule, std::wstring_view url);
    // lower: text's lower-case copy when one was made, kept in step.
    static bool ApplyRule(const RF_ITEM& rule, std::wstring& text,
                          std::optional<std::wstring>& lower);

    SettingsSnapshot<Rules> m_rules;
};
