#pragma once
// A result-store filter of keyword rules. With rules, a row is kept only
// when a rule's formula matches the field the rule tests (case ignored); the
// first matching rule's action then runs: 0 nothing, 1 the page's site goes
// on the queue's ignore list ("Keyword filter"). Without rules or when off,
// every row is kept.
//
// Threads: result stores call RejectResult from parsing workers at once,
// without holding their own lock (an action takes the queue's); a reload
// swaps in the whole rule list.
#include "filters/CZelkFilterBase.h"
#include "filters/KEYWORDS_FORMULA.h"
#include "filters/SettingsSnapshot.h"

#include <memory>
#include <string_view>
#include <vector>

class CSimpleResultFilter : public CZelkFilterBase
{
public:
    enum Action : std::int32_t
    {
        kActionNone = 0,
        kActionIgnoreDomain = 1,
    };

    struct Rules
    {
        bool enabled = false;
        std::vector<KEYWORDS_FORMULA> rules; // stored order
    };

    explicit CSimpleResultFilter(std::wstring name) : CZelkFilterBase(std::move(name)) {}

    bool RejectResult(std::uint32_t pageId, const std::vector<std::wstring>& fields,
                      int linkField) override;

    // The formula over the whole text (field 0, not inverted); nothing when
    // it does not compile.
    static std::unique_ptr<KEYWORDS_FORMULA> MakeRule(std::wstring_view formula);
    // Runs a matching rule's action for the page of pageId.
    static void ApplyRuleAction(std::int32_t action, std::uint32_t pageId);

protected:
    ~CSimpleResultFilter() override = default;
    void SetRules(Rules rules) { m_rules.Set(std::move(rules)); }

private:
    SettingsSnapshot<Rules> m_rules;
};
