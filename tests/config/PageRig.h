#pragma once
// A started program for page and dialog tests: pages are built on a store of
// the test's inside a frame of their own, as the Preferences sheet builds
// them, and the program's message boxes and modal dialogs are recorded
// instead of shown (runner.Dialogs()).
#include "app/CZELK3_Window.h"
#include "config/CSettingsPropertyPage.h"
#include "foundation/CZelkSettings.h"
#include "tests/app/AppRunner.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

class wxChoice;

// A box's or radio button's click, as the user's would: the value, then its event.
void ClickControl(wxWindow* window, bool value);
// Picks an entry of a choice and sends its change.
void ChooseEntry(wxChoice* choice, int index);

// Sends a control's click as the user's would.
template <typename Control> void Click(Control* control, wxEventType type)
{
    wxCommandEvent click(type, control->GetId());
    click.SetEventObject(control);
    if (type == wxEVT_CHECKBOX || type == wxEVT_RADIOBUTTON)
        click.SetInt(1);
    control->GetEventHandler()->ProcessEvent(click);
}

class PageRig : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds a page of that type on store inside the rig's frame.
    template <typename Page> Page* MakePage() { return Build(new Page()); }
    // Builds page (made with new) on store; the frame owns it.
    template <typename Page> Page* Build(Page* page)
    {
        page->m_pSettings = &store;
        EXPECT_TRUE(page->Create(frame));
        return page;
    }
    // The page's control of that id as T.
    template <typename T> T* Get(int id) const
    {
        T* control = dynamic_cast<T*>(frame->FindWindow(id));
        EXPECT_TRUE(control) << id;
        return control;
    }
    // Sets the text of an edit as the user would leave it.
    void Type(int id, const wxString& text);
    // Checks a box or radio button and sends its click, as a click would.
    void Click(int id, bool value = true);
    template <typename Control> void Click(Control* control, wxEventType type)
    {
        ::Click(control, type);
    }
    // Picks a choice entry and sends its change.
    void Choose(int id, int index);
    // The texts (or titles, for untexted dialogs) shown since the last call.
    std::vector<std::wstring> TakeMessages();

    AppRunner runner;
    wxFrame* frame = nullptr;
    CZelkSettings store;
};
