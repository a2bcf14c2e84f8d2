#pragma once
// Preferences, Scan settings::Ignore domains and ::Blacklist domains: one
// page class for the two domain lists, chosen by two key names. Each entry is
// a domain (with its subdomains when "*." is shown before it) and the reason
// it is listed. Entries from the update server can be neither deleted nor
// moved.
//
// Application mode (the Preferences sheet, or no project open): the page
// edits the application's list, stored under the list key of its store.
// Project mode (a project is open): the page shows the application's entries
// and the project's own together; the opener hands it the application's list
// text (m_strGlobalText) and, after OK, applies the user's adds, deletes and
// moves to both live lists (ApplyChanges), so entries the engine added while
// the page was open are kept. In project mode the page writes nothing into
// its own store. UI thread.
#include "config/CSettingsPropertyPage.h"
#include "filters/CDomainIgnoreFilter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ST_IgnoreDomains : public CSettingsPropertyPage
{
public:
    static constexpr int kList = 1393;
    static constexpr int kDomain = 1395;
    static constexpr int kDomainLabel = 1314;
    static constexpr int kAdd = 1392;
    static constexpr int kDelete = 1391;
    static constexpr int kSubdomains = 1396;
    static constexpr int kMoveToApplication = 1394;
    static constexpr int kSeparator = 1399;
    static constexpr int kFilterQueue = 1400;

    // The ignore list ("IgnoreDomainsGlobal", "IgnoreDomains").
    ST_IgnoreDomains();
    // The page captioned by a string (606: the block list); the caller sets
    // the key names.
    explicit ST_IgnoreDomains(unsigned captionId);

    // Set before Create.
    bool m_bApplicationMode = true;
    bool m_bFilterQueue = false; // read after OK
    std::wstring m_strUrl;       // its host is offered for adding
    std::wstring m_strGlobalKey;
    std::wstring m_strListKey;
    std::wstring m_strGlobalText; // project mode: the application's list

    CDomainIgnoreFilter m_Domains;

    void SaveSettings() override;
    std::wstring GetHelpTopic() const override { return L"settings_domain_lists.htm"; }

    // The buttons' work; false, with the page's message, when refused.
    bool Add();
    bool DeleteSelected();
    bool MoveSelectedToApplication();

    // Project mode, after OK: the user's changes laid over the current texts
    // of the application list (application reasons) and of the project list
    // (project reasons).
    void ApplyChanges(CZelkSettings& applicationStore, CZelkSettings& projectStore) const;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    // One change: the entry as it now is, or none when it was deleted.
    struct CHANGE
    {
        std::uint32_t key = 0;
        std::optional<std::wstring> domain; // the host text
        int level = 0;
        int reasons = 0;
    };

    void FillList();
    void AppendRow(const CDomainIgnoreFilter::Row& row);
    long SelectedRow() const;
    static void ApplyTo(CDomainIgnoreFilter& list, const CHANGE& change);
    // The host text and level of the working list's entry of key.
    bool FindEntry(std::uint32_t key, std::wstring& domain, int& level) const;
    int AddedReasons() const;

    std::vector<CHANGE> m_changes;
    std::vector<CDomainIgnoreFilter::Row> m_rows; // as the list shows them
};
