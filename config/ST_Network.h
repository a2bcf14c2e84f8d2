#pragma once
// Preferences, Network::General: the connection type, the three download
// speed levels that the bandwidth presets and the scheduler use, and the
// limit of download threads. Choosing a connection type fills the levels
// from its nominal speed; nothing is stored until the page saves. UI thread.
#include "config/CSettingsPropertyPage.h"

class ST_Network : public CSettingsPropertyPage
{
public:
    static constexpr int kConnectionType = 1155;
    static constexpr int kSpeedTest = 1045;
    static constexpr int kHighLimit = 1208;
    static constexpr int kNormalLimit = 1215;
    static constexpr int kLowLimit = 1211;
    static constexpr int kMaxThreads = 1232;
    // The levels are KB per second; 1024 times the largest still fits the
    // limiter's 32-bit bytes.
    static constexpr int kMaxSpeedLimit = 4194303;

    ST_Network();

    void SaveSettings() override;
    std::wstring GetHelpTopic() const override { return L"settings_network.htm"; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    void OnConnectionTypeChanged();
    void OnSpeedTest();
    // Saves the edit into key, clamped into [low, high], and shows what was stored.
    void SaveClamped(int id, const wchar_t* key, int low, int high);
};
