#pragma once
// Preferences, Network::Download queue: how the queue hands out work (first
// in first out, or spread over domains with a per-domain limit and a domain
// level), the download time-out and attempts, a custom limit of parsing
// threads, a separate proxy per link, and how the user-agent header is
// replaced. Out-of-range numbers are clamped on every save; a custom user
// agent holding a control character is refused. The agents offered come from
// theUserAgentList. UI thread.
#include "config/CSettingsPropertyPage.h"
#include "filters/UA_ITEM.h"

#include <vector>

class CTabThreads : public CSettingsPropertyPage
{
public:
    static constexpr int kLinear = 1289;
    static constexpr int kDistributed = 1292;
    static constexpr int kThreadsPerDomain = 1212;
    static constexpr int kThreadsPerDomainLabel = 1348;
    static constexpr int kDomainLevel = 1156;
    static constexpr int kDomainLevelLabel = 1325;
    static constexpr int kSeparateProxy = 1146;
    static constexpr int kTimeout = 1233;
    static constexpr int kAttempts = 1184;
    static constexpr int kCustomPTLimit = 1125;
    static constexpr int kParsingThreads = 1216;
    static constexpr int kParsingThreadsUnit = 1352;
    static constexpr int kMaskUserAgent = 1148;
    static constexpr int kRandomMask = 1304;
    static constexpr int kPredefinedMask = 1303;
    static constexpr int kPredefinedAgent = 1171;
    static constexpr int kCustomAgent = 1302;
    static constexpr int kCustomAgentText = 1234;
    static constexpr int kShowThreadMonitor = 1137;

    CTabThreads();

    void SaveSettings() override;
    bool ValidateSettings() override;
    std::wstring GetHelpTopic() const override { return L"settings_queue.htm"; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    // The Part's clamps on the stored values; never refuses.
    void ClampSettings();
    void LoadNumbers();
    void OnCustomPTLimitClicked();
    void OnDLAlgoritmClicked();
    void OnMaskUserAgentClicked();
    void OnUserAgentKindClicked();

    std::vector<UA_ITEM> m_randomAgents; // as the list showed them
};
