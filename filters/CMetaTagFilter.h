#pragma once
// The result filter of the meta-tag parser ("filter.Meta"): which tags a
// project keeps, by the tag's name (field 0) and the page it was found on.
//   "MetaScanList"          only names in "MetaList" (whole name, any case);
//                           with "MetaExcludeList" only names not in it
//   otherwise               every tag ("MetaScanAll")
//   "MetaScanInitialSite"   only pages of domain depth 0: the start site,
//                           or for a search start the sites it lists
//   "MetaScanInterLinks"    only pages reached across a change of site
// Never changes a field.
//
// Threads: parsing workers call AcceptResult at once; LoadSettings swaps in
// a new snapshot of the keys whole, so a run sees old or new settings,
// never a mix.
#include "filters/CZelkFilterBase.h"
#include "filters/SettingsSnapshot.h"

#include <set>

class CMetaTagFilter : public CZelkFilterBase
{
public:
    CMetaTagFilter() : CZelkFilterBase(L"filter.Meta") {}
    ~CMetaTagFilter() override = default;

    bool AcceptResult(const std::wstring& document, const ZK_JOB& job, const std::wstring& linkBase,
                      std::vector<std::wstring>& fields) override;
    // Reads the keys above from the project store.
    void LoadSettings() override;

private:
    struct Settings
    {
        bool useList = false;
        bool exclude = false;
        bool initialSiteOnly = false;
        bool interLinksOnly = false;
        std::set<std::wstring> names; // lower case
    };
    SettingsSnapshot<Settings> m_settings;
};
