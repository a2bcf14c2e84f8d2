#pragma once
// Wizard page 1: where the crawl starts (a start address or local file, or
// phrases through chosen search engines) and how far it may go. Saving turns
// the simple reach choice into the detailed scan-depth keys.
#include "config/CSettingsPropertyPage.h"

class WP_SelectTarget : public CSettingsPropertyPage
{
public:
    WP_SelectTarget();

    void SaveSettings() override;
    bool ValidateSettings() override;
    std::wstring GetHelpTopic() const override { return L"project_urls_source.htm"; }

    // The folder a start address limits a directory scan to: scheme, host,
    // port and path up to its last "/"; a text without scheme is taken as
    // http. Empty when it is no URL.
    static std::wstring StartFolder(const std::wstring& startAddress);
    // The start address a local file path becomes.
    static std::wstring FileAddress(const std::wstring& path);

    // The buttons' actions, for the buttons and tests.
    void ChooseEngines();
    void SourceReaction();
    void ReachReaction();

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    void ChooseFile();
    void ChooseFromHistory();
    void ShowEngineCount();
    void ShowReachTexts(bool search);
    void FitRows();
    void WriteReachRow(char row);

    bool m_savedOnce = false;
};
