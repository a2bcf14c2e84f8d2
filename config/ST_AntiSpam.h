#pragma once
// Preferences, Network::Anti-flood: per-site request limits (at most so
// many requests in a time window, and a thread limit), with a default row
// "< default >" for every other site. Rows are added and updated from the
// edits below the list; Delete removes the selected row, never the default
// one, which is restored at load when a stored list lacks it. A site is
// taken as typed or pasted ("https://site/path" gives "site") and must be a
// host name. UI thread.
#include "config/CSettingsPropertyPage.h"

#include <string>

class ST_AntiSpam : public CSettingsPropertyPage
{
public:
    static constexpr int kUseAntispam = 1095;
    static constexpr int kList = 1254;
    static constexpr int kDomain = 1183;
    static constexpr int kDomainLabel = 1314;
    static constexpr int kRequests = 1180;
    static constexpr int kRequestsLabel = 1310;
    static constexpr int kPeriod = 1182;
    static constexpr int kPeriodLabel = 1313;
    static constexpr int kPeriodUnit = 1312;
    static constexpr int kThreads = 1181;
    static constexpr int kThreadsLabel = 1311;
    static constexpr int kAdd = 1017;
    static constexpr int kUpdate = 1018;

    static constexpr wchar_t kDefaultSite[] = L"< default >";

    ST_AntiSpam();

    // A site offered for adding (the list command on a queue row); before
    // Create.
    std::wstring m_strDomain;

    void SaveSettings() override;
    std::wstring GetHelpTopic() const override { return L"settings_anti_flood.htm"; }

    // Add (row -1) or update a row from the edits; false, with the page's
    // message, when they do not make a row.
    bool AddOrUpdate(long row);
    // The selected row into the edits.
    void ShowSelectedRow();
    // The Delete key on the list.
    void DeleteSelectedRow();

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    void OnUseAntispamClicked();
    void EnableRowControls();
    long SelectedRow() const;
    long DefaultRow() const;
};
