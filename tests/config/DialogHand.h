#pragma once
// Answers the modal dialogs of one class that the code under test opens, in
// place of the user: the test's hand fills each one, then it ends with the
// answer given (wxID_OK unless told). Other dialogs go on to the hooks
// registered before it (the program's recorder). UI thread.
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>

template <typename Dialog> class DialogHand : public wxModalDialogHook
{
public:
    explicit DialogHand(std::function<void(Dialog&)> fill, int answer = wxID_OK)
        : m_fill(std::move(fill)), m_answer(answer)
    {
        Register();
    }
    ~DialogHand() override { Unregister(); }
    DialogHand(const DialogHand&) = delete;
    DialogHand& operator=(const DialogHand&) = delete;

    int shown = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* ours = dynamic_cast<Dialog*>(dialog);
        if (!ours)
            return wxID_NONE;
        ++shown;
        m_fill(*ours);
        return m_answer;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(Dialog&)> m_fill;
    int m_answer;
};
