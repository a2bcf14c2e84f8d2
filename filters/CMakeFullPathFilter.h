#pragma once
// A result filter of the link parser ("filter.AbsolutePaths"): a relative
// link found on a page becomes the absolute URL resolved against the page's
// link base (as the queue resolves it), its control characters dropped.
// Links that already hold "://" and every link found on a "search://" page
// stay as they are; so does a link that cannot be resolved. Keeps every
// result.
//
// No state; any number of parsing workers may call it at once.
#include "filters/CZelkFilterBase.h"

class CMakeFullPathFilter : public CZelkFilterBase
{
public:
    CMakeFullPathFilter() : CZelkFilterBase(L"filter.AbsolutePaths") {}
    ~CMakeFullPathFilter() override = default;

    bool AcceptResult(const std::wstring& document, const ZK_JOB& job, const std::wstring& linkBase,
                      std::vector<std::wstring>& fields) override;
};
