#pragma once
// The project's queue-link rules, run over the URL of every found link before
// it is queued. Each rule names a domain (or every domain) and a keyword
// expression over the URL; it answers its action when the expression holds,
// else its else action, and action 5 passes the link on to the next rule.
// The queue carries the action out (QueueFilters::LinkRule).
//
// Threads: Check from every thread that adds found links; LoadSettings on the
// core thread at the start of a run. The rules are a snapshot swapped in
// whole, so Check runs on one consistent set without holding a lock.
#include "filters/CQKF_FormulaRule.h"
#include "filters/QLF_RULE.h"
#include "filters/SettingsSnapshot.h"

#include <string>
#include <string_view>
#include <vector>

class CQueueLinksFilter
{
public:
    // Actions that are the filter's own business.
    static constexpr int kPassOn = 5; // the next rule decides
    static constexpr int kNoRule = 7; // no rule decided: queue the link as usual

    // The action for a found link's URL: never kPassOn; kNoRule when the
    // filter is off or no rule decides.
    int Check(std::wstring_view url) const;
    // The rules become those of "QueueLinksFilter" when "UseQueueLinksFilter"
    // is on; with no usable rule the filter is off.
    void LoadSettings();

    // A rule built from a parsed line; false when its expression yields no term.
    static bool AddRule(const QLF_RULE& line, std::vector<CQKF_FormulaRule>& rules);
    // The rule's answer for a lower-case URL whose host is host: its action,
    // its else action, or kPassOn when its domain does not cover the host.
    static int CheckRule(const CQKF_FormulaRule& rule, std::wstring_view url,
                         std::wstring_view host);

private:
    using Rules = std::vector<CQKF_FormulaRule>; // empty: the filter is off

    SettingsSnapshot<Rules> m_rules;
};
