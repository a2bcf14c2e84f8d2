#pragma once
// The start-up update: a captionless modal dialog that, before the main
// window exists, brings each data file (search engines, schemes, countries,
// user agents, the server's settings) up to date. Per file: the cached copy
// when it is preferred or a download has failed, then the update servers in
// turn from the shared server index (which never goes back), then the cached
// copy once more, then the built-in copy. A file is applied only when its
// seal, checksum, length and stream are sound and its loader takes it; a
// good download is kept in "Zelk3/Cache/" (0700, files 0600). The first
// server that delivers becomes "LastGoodServer".
//
// ShowModal answers wxID_OK when every file was applied, wxID_CANCEL (after
// message 555) when even a built-in copy failed. Enter, Escape and a close
// request do nothing: only the update ends the dialog.
//
// Threads: everything runs on the UI thread; a download's completion, which
// arrives on its own thread, is handed over with CallAfter.
#include "app/ZK_UPDATE_DATA.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CStaticEx;
class FileDownload;

class CZelkUpdateSettings : public wxDialog
{
public:
    static constexpr int kTimerId = 105;
    static constexpr int kStepDelayMs = 100;
    static constexpr std::uint32_t kDefaultTimeoutSeconds = 15;

    explicit CZelkUpdateSettings(wxWindow* parent);
    ~CZelkUpdateSettings() override;

    // For tests and the window's readers.
    const std::vector<ZK_UPDATE_DATA>& Items() const { return m_items; }
    const std::vector<std::wstring>& Servers() const { return m_servers; }
    std::uint32_t TimeoutSeconds() const { return m_timeout; }
    std::wstring StatusText() const;
    // The query a request carries: "?lang=<code>&build=<build>".
    static std::wstring RequestQuery();
    // "Zelk3/Cache/" in the user's data folder; empty when there is none.
    static std::wstring CacheFolder();

private:
    // What one start of an item did.
    enum class Start
    {
        Downloading, // wait for the download
        Applied,     // the item is done
        Retry,       // a source failed; the next one may serve
        Failed,      // nothing is left to try
    };

    void OnInitDialog(wxInitDialogEvent& event);
    void OnTimer(wxTimerEvent& event);
    void StepUpdate();
    Start StartItem();
    bool TryCache(ZK_UPDATE_DATA& item);
    static void DownloadCallback(void* context, std::uint32_t code, void* data);
    void OnItemDownloaded();
    bool ApplyItem(std::string_view bytes);
    void StoreInCache(const ZK_UPDATE_DATA& item, std::string_view bytes);
    void AbortUpdate();
    void ReleaseDownload();
    void ShowStatus(const std::wstring& text);

    std::vector<ZK_UPDATE_DATA> m_items;
    std::vector<std::wstring> m_servers;
    std::size_t m_itemIndex = 0;
    std::size_t m_serverIndex = 0;
    bool m_fromCache = false;
    bool m_networkFailed = false;
    bool m_failed = false;
    std::uint32_t m_timeout = kDefaultTimeoutSeconds;
    FileDownload* m_download = nullptr;
    wxTimer m_timer;
    CStaticEx* m_status = nullptr;
};
