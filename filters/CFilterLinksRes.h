#pragma once
// "filter.Links": the keyword rules of the link results. Settings (project):
// "UseLinkFilter", and "LinkFilterValue" with one rule per line: formula,
// TAB, rule ("1" keeps links that do not match the formula, anything else
// links that do), TAB, action (CSimpleResultFilter). A line whose formula
// does not compile is left out; the filter is on only with at least one
// rule.
#include "filters/CSimpleResultFilter.h"

class CFilterLinksRes : public CSimpleResultFilter
{
public:
    CFilterLinksRes() : CSimpleResultFilter(L"filter.Links") {}

    void LoadSettings() override;

protected:
    ~CFilterLinksRes() override = default;
};
