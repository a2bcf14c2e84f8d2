#pragma once
// A started program for page and dialog tests: pages are built on a store of
// the test's inside a frame of their own, and the program's message boxes and
// modal dialogs are recorded instead of shown (runner.Dialogs()).
#include "config/CSettingsPropertyPage.h"
#include "tests/app/AppRunner.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

class PageRig : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(runner.Start({"-Silence"})); }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        runner.Pump();
    }

    // Builds page on store inside the rig's frame.
    template <typename Page>
    Page* MakePage()
    {
        if (!m_frame)
            m_frame = new wxFrame(nullptr, wxID_ANY, "pages");
        auto* page = new Page();
        page->m_pSettings = &store;
        page->Create(m_frame);
        return page;
    }

    // The messages shown since the last call.
    std::vector<std::wstring> TakeMessages()
    {
        std::vector<std::wstring> messages;
        for (const DialogRecorder::Dialog& dialog : runner.Dialogs().dialogs)
            messages.push_back(dialog.message.empty() ? dialog.title : dialog.message);
        runner.Dialogs().dialogs.clear();
        return messages;
    }

    AppRunner runner;
    CZelkSettings store;

private:
    wxFrame* m_frame = nullptr;
};

// Sends a control's click as the user's would.
template <typename Control>
void Click(Control* control, wxEventType type)
{
    wxCommandEvent click(type, control->GetId());
    click.SetEventObject(control);
    if (type == wxEVT_CHECKBOX || type == wxEVT_RADIOBUTTON)
        click.SetInt(1);
    control->GetEventHandler()->ProcessEvent(click);
}
