#include "tests/config/PageRig.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textentry.h>

void PageRig::SetUp()
{
    ASSERT_TRUE(runner.Start({"-Silence"}));
    frame = new wxFrame(nullptr, wxID_ANY, "page");
    frame->Show();
}

void PageRig::TearDown()
{
    if (frame)
        frame->Destroy();
    runner.Pump();
    if (runner.Ran())
        return;
    if (CZELK3_Window* main = runner.App().MainWindow())
        main->Close();
    runner.Run();
}

void PageRig::Type(int id, const wxString& text)
{
    if (auto* entry = dynamic_cast<wxTextEntry*>(frame->FindWindow(id)))
        entry->ChangeValue(text);
    else
        ADD_FAILURE() << "no edit " << id;
}

void ClickControl(wxWindow* window, bool value)
{
    wxEventType type = wxEVT_NULL;
    if (auto* box = dynamic_cast<wxCheckBox*>(window)) {
        box->SetValue(value);
        type = wxEVT_CHECKBOX;
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(window)) {
        radio->SetValue(value);
        type = wxEVT_RADIOBUTTON;
    } else {
        ADD_FAILURE() << "not a box or radio button";
        return;
    }
    wxCommandEvent event(type, window->GetId());
    event.SetEventObject(window);
    event.SetInt(value);
    window->ProcessWindowEvent(event);
}

void ChooseEntry(wxChoice* choice, int index)
{
    ASSERT_TRUE(choice);
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->ProcessWindowEvent(event);
}

void PageRig::Click(int id, bool value)
{
    ClickControl(frame->FindWindow(id), value);
}

void PageRig::Choose(int id, int index)
{
    ChooseEntry(dynamic_cast<wxChoice*>(frame->FindWindow(id)), index);
}

std::vector<std::wstring> PageRig::TakeMessages()
{
    std::vector<std::wstring> texts;
    for (const DialogRecorder::Dialog& dialog : runner.Dialogs().dialogs)
        texts.push_back(dialog.message.empty() ? dialog.title : dialog.message);
    runner.Dialogs().dialogs.clear();
    return texts;
}
