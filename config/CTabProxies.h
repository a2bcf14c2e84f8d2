#pragma once
// Preferences, Network::Proxy server(s): where proxy servers come from (a
// list file, a typed list) and whether direct connections are allowed.
// Settings that cannot work are refused with a message, in this order:
// proxies only without any source (522), a typed list left empty (355), a
// list file not chosen (474). Five further proxy keys have hidden controls
// that still load and save. UI thread.
#include "config/CSettingsPropertyPage.h"

class CTabProxies : public CSettingsPropertyPage
{
public:
    static constexpr int kProxyOnly = 1127;
    static constexpr int kUseProxyFile = 1130;
    static constexpr int kProxyFile = 1220;
    static constexpr int kBrowseProxyFile = 1042;
    static constexpr int kCustomProxy = 1128;
    static constexpr int kProxyList = 1218;
    static constexpr int kProxyCache = 1080;
    static constexpr int kProxyZelk = 1126;
    static constexpr int kProxyAnonymous = 1073;
    static constexpr int kFastProxies = 1129;
    static constexpr int kProxyTimeout = 1219;
    static constexpr int kProxyTimeoutUnit = 1355;

    CTabProxies();

    void SaveSettings() override;
    bool ValidateSettings() override;
    std::wstring GetHelpTopic() const override { return L"settings_proxy.htm"; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    void OnUseProxyFileClicked();
    void OnCustomProxyClicked();
    void OnFastProxiesClicked();
    void OnBrowseProxyFile();
};
