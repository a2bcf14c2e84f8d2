#pragma once
// The internal browser's HTML control: each completed document fills the
// source view; a link that asks for a new window opens another browser tab
// at its address when the user clicked it and it is http or https. UI thread.
#include "app/browser/CHtmlCtrl.h"

class ZBR_Dialog;

class ZBR_HTMLCtrl : public CHtmlCtrl
{
public:
    explicit ZBR_HTMLCtrl(ZBR_Dialog& dialog) : m_dialog(dialog) {}

    // Web pages only: other schemes never reach a tab of their own.
    static bool IsWebAddress(const std::wstring& url);

protected:
    void OnDocumentComplete(const wxString& url) override;
    void OnNewWindow(const wxWebViewEvent& event) override;

private:
    ZBR_Dialog& m_dialog;
};
