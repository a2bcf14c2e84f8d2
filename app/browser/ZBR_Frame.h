#pragma once
// An internal browser tab: a bar at the top ("Zelk 3 Browser", a link that
// shows or hides the source) over the browser content (ZBR_Dialog). The tab
// is captioned with the address, shortened past kCaptionLimit characters,
// and shows the whole address as its tooltip. UI thread; a page of the main
// window's tabs, owned by wx.
#include <wx/panel.h>

#include <string>

class ZBR_Dialog;
class wxAuiNotebook;

class ZBR_Frame : public wxPanel
{
public:
    static constexpr std::size_t kCaptionLimit = 50;
    static constexpr int kToggleSourceId = 1043;

    // "first 20 ... last 20" for an address longer than kCaptionLimit.
    static std::wstring TabCaption(const std::wstring& address);
    // A new tab at the address in "BrowseURL", made the current one.
    static ZBR_Frame* Open(wxAuiNotebook& tabs);

    explicit ZBR_Frame(wxWindow* parent);

    ZBR_Dialog& Dialog() const { return *m_dialog; }
    void OnToggleSource();

private:
    wxWindow* CreateMessageBar();

    ZBR_Dialog* m_dialog = nullptr;
};
