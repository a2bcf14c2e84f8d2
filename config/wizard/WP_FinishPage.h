#pragma once
// The wizard's last page: run limits (documents processed, queue size,
// results), batch mode with the earlier projects to exclude, and whether the
// program settings open before the scan. WP_SetLimits is the same page with
// the limits only, for the task panel.
#include "config/CSettingsPropertyPage.h"

class WP_FinishPage : public CSettingsPropertyPage
{
public:
    WP_FinishPage();

    void SaveSettings() override;
    bool ValidateSettings() override;
    std::wstring GetHelpTopic() const override { return L"project_queue_size.htm"; }

    // Every time the page is shown: the United States lock and the reactions.
    void OnSetActive() override;
    // Appends an earlier project (row -1) or replaces a row; false, and
    // nothing changed, for a path the batch list cannot hold (a TAB or line
    // break in it).
    bool SetBatchProject(long row, const std::wstring& path, const std::wstring& options = L"EP,EF");
    // "Add project" (row -1) and a double click on a row: the batch dialog.
    void EditBatchProject(long row);

protected:
    // Without the batch controls and the review check.
    explicit WP_FinishPage(bool limitsOnly);
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    void Reactions();

    bool m_limitsOnly = false;
};

class WP_SetLimits : public WP_FinishPage
{
public:
    WP_SetLimits() : WP_FinishPage(true) {}
};
