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

void PageRig::Click(int id, bool value)
{
    wxWindow* window = frame->FindWindow(id);
    if (auto* box = dynamic_cast<wxCheckBox*>(window)) {
        box->SetValue(value);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(value);
        box->ProcessWindowEvent(event);
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(window)) {
        radio->SetValue(value);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetEventObject(radio);
        event.SetInt(value);
        radio->ProcessWindowEvent(event);
    } else {
        ADD_FAILURE() << "no button " << id;
    }
}

void PageRig::Choose(int id, int index)
{
    auto* choice = dynamic_cast<wxChoice*>(frame->FindWindow(id));
    ASSERT_TRUE(choice) << id;
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->ProcessWindowEvent(event);
}

std::vector<std::wstring> PageRig::TakeMessages()
{
    std::vector<std::wstring> texts;
    for (const DialogRecorder::Dialog& dialog : runner.Dialogs().dialogs)
        texts.push_back(dialog.message);
    runner.Dialogs().dialogs.clear();
    return texts;
}
