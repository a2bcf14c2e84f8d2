#pragma once
// Drives a window that runs modally: the steps run one after another from
// the running event loop (the modal one included), each step either an
// action or a wait that is asked again on every tick until it holds. A wait
// that does not hold within the suite's guard fails the test and ends the
// script. Start it just before the modal call; make it before or after the
// toolkit starts.
//
// While it lives, settings dialogs are shown for real and every message box
// is answered at once (with messageAnswer) and recorded.
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class UiScript : public wxEvtHandler, public wxModalDialogHook
{
public:
    UiScript();
    ~UiScript() override;

    UiScript& Then(std::function<void()> action);
    UiScript& WaitFor(std::function<bool()> condition);
    // The action, again every second until the condition holds: for input
    // sent to the shared display, where a window of another test may have
    // taken it. The action must be harmless to repeat.
    UiScript& Until(std::function<void()> action, std::function<bool()> condition);
    void Start();
    // Forgets the steps, for a new script.
    void Clear() { m_steps.clear(), m_next = 0; }
    bool Finished() const { return m_next >= m_steps.size(); }

    int messageAnswer = wxID_OK;
    std::vector<std::wstring> messages; // the message boxes' texts, in order

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    struct Step
    {
        std::function<void()> action;
        std::function<bool()> condition;
        bool repeat = false;
    };
    void OnTick(wxTimerEvent&);

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    std::unique_ptr<wxTimer> m_timer; // made at Start, once the toolkit runs
    std::chrono::steady_clock::time_point m_waitStart;
    std::chrono::steady_clock::time_point m_lastAction;
};

// The dialog shown modally now, if any.
wxDialog* ModalDialog();
