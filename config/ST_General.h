#pragma once
// The first page of Preferences: the interface language, the tray
// behaviour, starting and auto-saving projects, and three list options shown
// disabled. The language list offers English and the language packs that fit
// this build; a new choice takes effect at the next start. UI thread.
#include "config/CSettingsPropertyPage.h"

#include <optional>
#include <string>
#include <vector>

class ST_General : public CSettingsPropertyPage
{
public:
    // Control ids.
    static constexpr int kLanguage = 1163;
    static constexpr int kMinimizeToTray = 1121;
    static constexpr int kCloseToTray = 1082;
    static constexpr int kAlwaysShowTrayIcon = 1072;
    static constexpr int kSingleClickOpenTray = 1139;
    static constexpr int kShowBalloonHelp = 1138;
    static constexpr int kAutoStartProject = 1078;
    static constexpr int kAutoSaveProject = 1076;
    static constexpr int kAutoSavePeriod = 1431;
    static constexpr int kEveryLabel = 1432;
    static constexpr int kMinutesLabel = 1433;
    static constexpr int kCombineQueues = 1083;
    static constexpr int kNoDisplayProcessed = 1088;
    static constexpr int kEnableMemoryLimit = 1145;

    ST_General();

    // The folder of the language packs; the program's own when not set.
    // Before Create.
    void SetPackFolder(std::wstring folder) { m_packFolder = std::move(folder); }

    void SaveSettings() override;
    std::wstring GetHelpTopic() const override { return L"settings_interface.htm"; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    void OnAutoSaveProjectClicked();
    void OnLanguageChanged();

    std::vector<std::wstring> m_paths; // the packs offered, in list order
    std::optional<std::wstring> m_packFolder;
};
