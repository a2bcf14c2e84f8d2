/*
 * Runs the update as a state machine driven by a timer on the UI thread. Each tick calls
 * StepUpdate, which releases the last download and starts items until one needs the network,
 * fails, or all are done. A finished download is posted back with CallAfter to OnItemDownloaded,
 * which applies or rejects the bytes, advances the item or the server, and rearms the timer.
 * ApplyItem is the one path through which both cached and downloaded bytes are verified and
 * applied.
 */
#include "app/CZelkUpdateSettings.h"

#include "app/AppMessageBox.h"
#include "app/ProgramKey.h"
#include "app/StartupDataFiles.h"
#include "app/UpdateServerList.h"
#include "config/BuiltinBitmap.h"
#include "config/CStaticEx.h"
#include "engine/FileDownload.h"
#include "foundation/CFileVersionInfo.h"
#include "foundation/DataFileSignature.h"
#include "foundation/FormatStringText.h"
#include "foundation/GlobalSettings.h"
#include "foundation/PackedDataFile.h"
#include "foundation/RegistryAccess.h"
#include "foundation/StringResources.h"
#include "foundation/TextFiles.h"
#include "foundation/UserFolders.h"
#include "foundation/Waits.h"
#include "platform/TextCodec.h"
#include "platform/Waitable.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace {

// Packed files stay far below this; a larger answer is no data file.
constexpr std::uint64_t kLargestDownload = 4 * 1024 * 1024;
// Copies of this size or smaller are not cached, so a tiny answer never replaces a cached copy.
constexpr std::size_t kSmallestCached = 4;
constexpr wchar_t kUpdateError[] = L"Update error";

std::vector<ZK_UPDATE_DATA> MakeItems()
{
    const ZK_UPDATE_DATA all[] = {
        {L"Engines.xml", 549, ZK_UPDATE_DATA::SearchEngines, false, 0, false, true},
        {L"schemes.xml", 551, ZK_UPDATE_DATA::Schemes, false, 0, false, true},
        {L"countries.xml", 548, ZK_UPDATE_DATA::Countries, true, 0, false, true},
        {L"UserAgents.xml", 554, ZK_UPDATE_DATA::UserAgents, true, 0, false, true},
        {L"settings.xml", 195, ZK_UPDATE_DATA::ServerSettings, false, 0, false, true},
    };
    std::vector<ZK_UPDATE_DATA> items;
    // Only files that have a data-file loader are kept, so the count shown in the status text can
    // be below five.
    for (const ZK_UPDATE_DATA& item : all)
        if (HasDataFileLoader(ToUtf8(item.fileName)))
            items.push_back(item);
    return items;
}

// Unreserved characters stay; every other byte of the UTF-8 text is escaped.
std::wstring PercentEncoded(std::wstring_view text)
{
    // Example: "zh-TW" stays as it is, "é" (UTF-8 C3 A9) becomes "%C3%A9", and a space becomes
    // "%20".
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::wstring out;
    for (const unsigned char c : ToUtf8(text)) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<wchar_t>(c);
        } else {
            out += L'%';
            out += static_cast<wchar_t>(kHex[c >> 4]);
            out += static_cast<wchar_t>(kHex[c & 15]);
        }
    }
    return out;
}

std::wstring VersionText()
{
    CFileVersionInfo version;
    version.CreateForProgram();
    return L"v." + std::to_wstring(version.GetFileVersionMajor()) + L"." +
           std::to_wstring(version.GetFileVersionMinor()) + L" build " +
           std::to_wstring(version.GetFileVersionBuild());
}

CStaticEx* WhiteText(wxWindow* parent, const std::wstring& text)
{
    auto* label = new CStaticEx(parent, wxID_ANY, text);
    label->SetBackgroundColour(*wxWHITE);
    return label;
}

} // namespace

CZelkUpdateSettings::CZelkUpdateSettings(wxWindow* parent)
    : wxDialog(parent, 197, "Zelk 3", wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE),
      m_items(MakeItems()), m_servers(BuildUpdateServerList()), m_timer(this, kTimerId)
{
    SetBackgroundColour(*wxWHITE);
    auto* picture = new wxStaticBitmap(this, 1373, BuiltinBitmap("update134.png"));
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* notice = WhiteText(this, L"Zelk 3\u00A0\u00A9 Varnholt. All rights reserved.\n\n" +
                                       LoadStringResource(340));
    notice->SetId(1306);
    notice->Wrap(FromDIP(320));
    column->Add(notice, 0, wxBOTTOM, FromDIP(12));
    auto* version = WhiteText(this, VersionText());
    version->SetId(1374);
    column->Add(version, 0, wxBOTTOM, FromDIP(12));
    m_status = WhiteText(this, L"");
    m_status->SetId(1375);
    m_status->SetMinSize(FromDIP(wxSize(320, -1)));
    column->Add(m_status, 0, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(picture, 0, wxALL, FromDIP(12));
    row->Add(column, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, FromDIP(12));
    SetSizerAndFit(row);
    Centre();

    Bind(wxEVT_INIT_DIALOG, &CZelkUpdateSettings::OnInitDialog, this);
    Bind(wxEVT_TIMER, &CZelkUpdateSettings::OnTimer, this, kTimerId);
    // Only the update ends the dialog.
    SetEscapeId(wxID_NONE);
    SetAffirmativeId(wxID_NONE);
    // Empty handlers swallow the OK and Cancel button events, so wxDialog's default handling
    // cannot end the modal loop.
    Bind(
        wxEVT_BUTTON, [](wxCommandEvent&) {}, wxID_OK);
    Bind(
        wxEVT_BUTTON, [](wxCommandEvent&) {}, wxID_CANCEL);
    // A close request is refused whenever wx allows it to be vetoed.
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        if (event.CanVeto())
            event.Veto();
    });
}

CZelkUpdateSettings::~CZelkUpdateSettings()
{
    // The timer is stopped first so no tick can start a step during destruction. Then any running
    // download is released and waited for.
    m_timer.Stop();
    ReleaseDownload();
}

std::wstring CZelkUpdateSettings::StatusText() const
{
    return m_status->GetLabel().ToStdWstring();
}

std::wstring CZelkUpdateSettings::RequestQuery()
{
    CFileVersionInfo version;
    version.CreateForProgram();
    // Example: the language code "en" and build 42 give "?lang=en&build=42".
    return L"?lang=" + PercentEncoded(LoadStringResource(584)) + L"&build=" +
           std::to_wstring(version.GetFileVersionBuild());
}

std::wstring CZelkUpdateSettings::CacheFolder()
{
    const std::wstring data = UserDataFolder();
    // An empty result makes TryCache and StoreInCache do nothing.
    return data.empty() ? std::wstring() : data + L"Cache/";
}

void CZelkUpdateSettings::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    std::uint32_t timeout = 0;
    // A stored UpdateTimeout of 0, or no stored value, keeps the 15-second default.
    if (ReadProgramDword(L"UpdateTimeout", timeout) && timeout != 0)
        m_timeout = timeout;
    // The first step runs from the event loop, so EndModal is reached only once the modal loop is
    // running.
    m_timer.StartOnce(kStepDelayMs);
}

void CZelkUpdateSettings::OnTimer(wxTimerEvent&)
{
    m_timer.Stop();
    StepUpdate();
}

void CZelkUpdateSettings::StepUpdate()
{
    // Releasing first ensures no earlier download is still held when StartItem may create another.
    ReleaseDownload();
    // Applied moves on to the next item. Retry repeats the same item after m_serverIndex has
    // advanced, so repeated passes reach the built-in copy or Failed.
    while (m_itemIndex < m_items.size()) {
        switch (StartItem()) {
        case Start::Downloading:
            return;
        case Start::Applied:
            ++m_itemIndex;
            break;
        case Start::Retry:
            break;
        case Start::Failed:
            // AbortUpdate has already moved m_itemIndex past the end. Returning here skips the
            // success status and the OK result.
            AppMessageBox(this, 555, 0, MB_OK | MB_ICONHAND);
            EndModal(wxID_CANCEL);
            return;
        }
    }
    ShowStatus(LoadStringResource(417));
    EndModal(wxID_OK);
}

CZelkUpdateSettings::Start CZelkUpdateSettings::StartItem()
{
    ZK_UPDATE_DATA& item = m_items[m_itemIndex];
    // Example: the third of five items fills resource 552 with "3", "5" and the item's own status
    // text.
    ShowStatus(FormatStringText(LoadStringResource(552),
                                {std::to_wstring(m_itemIndex + 1), std::to_wstring(m_items.size()),
                                 LoadStringResource(item.statusText)}));
    // Once every server has failed, the cache serves as after a failed download.
    if (m_serverIndex >= m_servers.size())
        m_networkFailed = true;
    // TryCache returns false when the cache is not allowed yet or was already tried, and the
    // network path follows.
    if (TryCache(item))
        return Start::Applied;

    // The item records which server it asked, so OnItemDownloaded can store that server as
    // LastGoodServer.
    item.serverIndex = m_serverIndex;
    // Example: with two servers, m_serverIndex 2 means both failed. Only the built-in copy is
    // left, and if it also fails the update is aborted.
    if (m_serverIndex >= m_servers.size()) {
        if (ApplyBuiltinDataFile(ToUtf8(item.fileName)))
            return Start::Applied;
        AbortUpdate();
        return Start::Failed;
    }

    // The file name is appended directly to the server entry, so that entry must end with its path
    // separator.
    const std::wstring address = m_servers[m_serverIndex] + item.fileName + RequestQuery();
    // The dialog passes itself as the context. ReleaseDownload detaches this callback before the
    // download is let go.
    m_download = new FileDownload(&CZelkUpdateSettings::DownloadCallback, this);
    m_download->SetTimeout(m_timeout);
    m_download->SetSizeLimit(kLargestDownload);
    m_download->SetKeepZeroBytes(true);
    // The data files are ours, whatever types the user lets a crawl keep.
    m_download->SetCrawlContentFilter(false);
    if (m_download->StartLoad(address, L"", L"", L"", L"", true) != S_OK) {
        ShowStatus(kUpdateError);
        ReleaseDownload();
        // A server that cannot even be asked counts as failed.
        ++m_serverIndex;
        m_networkFailed = true;
        return Start::Retry;
    }
    return Start::Downloading;
}

// The cached copy, when the item may use it now: read from disk and checked
// like a download. True when it was applied.
bool CZelkUpdateSettings::TryCache(ZK_UPDATE_DATA& item)
{
    // Example: an item with preferCache false and cacheAfterFailure true reads the cache only
    // after m_networkFailed is set. cacheTried limits it to one attempt per item.
    if (item.cacheTried || !(item.preferCache || (m_networkFailed && item.cacheAfterFailure)))
        return false;
    item.cacheTried = true;
    const std::wstring folder = CacheFolder();
    std::string bytes;
    if (folder.empty() || !ReadFileBytes(folder + item.fileName, bytes))
        return false;
    // m_fromCache stops ApplyItem from writing the bytes it just read back into the cache.
    m_fromCache = true;
    const bool applied = ApplyItem(bytes);
    m_fromCache = false;
    return applied;
}

void CZelkUpdateSettings::DownloadCallback(void* context, std::uint32_t code, void*)
{
    // Runs on the download's own thread. Only FD_CODE_FINISHED is passed on, and CallAfter moves
    // the handling to the UI thread.
    if (!context || code != FD_CODE_FINISHED)
        return;
    auto* dialog = static_cast<CZelkUpdateSettings*>(context);
    dialog->CallAfter(&CZelkUpdateSettings::OnItemDownloaded);
}

void CZelkUpdateSettings::OnItemDownloaded()
{
    // A completion that was queued before ReleaseDownload cleared m_download is ignored.
    if (!m_download)
        return;
    const bool downloaded = m_download->GetResult() == S_OK;
    const std::string bytes = m_download->GetData(true);
    if (!downloaded) {
        // A transport failure moves every later item past this server as well, and it lets cached
        // copies serve.
        ++m_serverIndex;
        m_networkFailed = true;
    } else if (ApplyItem(bytes)) {
        theAppSettings.SetScrambledString(L"LastGoodServer",
                                          m_servers[m_items[m_itemIndex].serverIndex]);
        SaveAppSettings();
        ++m_itemIndex;
    } else {
        // Bytes that arrived but fail verification or loading also skip this server, but they do
        // not count as a network failure.
        ++m_serverIndex;
    }
    // Every outcome rearms the timer, so the next step runs from a fresh event rather than inside
    // this handler.
    m_timer.StartOnce(kStepDelayMs);
}

bool CZelkUpdateSettings::ApplyItem(std::string_view bytes)
{
    ZK_UPDATE_DATA& item = m_items[m_itemIndex];
    std::string text;
    // Only the signed, packed form is ever taken: plain text carries no seal.
    if (!item.packed || !ReadPackedDownload(bytes, UpdatePublicKey(), text))
        return false;
    if (!ApplyDataFile(ToUtf8(item.fileName), text, DataFileOrigin::Update))
        return false;
    item.cacheTried = true;
    // Only items that may read the cache write to it, and only with more than kSmallestCached
    // bytes. Bytes that came from the cache are not written back.
    if ((item.preferCache || item.cacheAfterFailure) && !m_fromCache &&
        bytes.size() > kSmallestCached)
        StoreInCache(item, bytes);
    return true;
}

// A failed write keeps the last good copy: the file is replaced only whole.
void CZelkUpdateSettings::StoreInCache(const ZK_UPDATE_DATA& item, std::string_view bytes)
{
    const std::wstring folder = CacheFolder();
    if (!folder.empty() && CreatePrivateFolder(folder))
        WriteFileAtomically(folder + item.fileName, std::string(bytes));
}

void CZelkUpdateSettings::AbortUpdate()
{
    // Moving the index to the end stops StepUpdate's loop, and m_failed records that the update
    // failed.
    m_itemIndex = m_items.size();
    m_failed = true;
}

void CZelkUpdateSettings::ReleaseDownload()
{
    // m_download is cleared before the wait, so a queued OnItemDownloaded finds nothing to handle.
    FileDownload* download = m_download;
    if (!download)
        return;
    m_download = nullptr;
    download->SetCallback(nullptr, nullptr);
    platform::Event gone(platform::Event::ResetMode::Manual);
    // SafeRelease signals gone once the download has been torn down, and the wait keeps processing
    // events until then.
    download->SafeRelease(&gone);
    WaitForObjectPumping(gone);
}

void CZelkUpdateSettings::ShowStatus(const std::wstring& text)
{
    m_status->SetLabel(text);
    // Update repaints the label at once, because several items can be handled in one step without
    // going back to the event loop.
    m_status->Update();
}
