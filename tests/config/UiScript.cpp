/*
 * Runs a test's UI steps from a timer while modal dialogs block the caller. Then adds an action,
 * WaitFor a condition, and Until an action repeated until its condition holds; Start rewinds to
 * the first step and ticks every 20 ms. Each tick runs steps in order and stops after any action
 * so the events it set off are handled first. Enter records message-box texts and answers them
 * with messageAnswer, and ModalDialog finds the dialog now shown modally.
 */
#include "tests/config/UiScript.h"

#include "tests/support/HangGuard.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/msgdlg.h>

namespace {

constexpr int kTickMs = 20;
// How long a repeating step waits before acting again when its condition is still false.
constexpr std::chrono::seconds kRepeat{1};

} // namespace

UiScript::UiScript()
{
    Bind(wxEVT_TIMER, &UiScript::OnTick, this);
    Register(); // called before the recorder of AppRunner, which is older
}

UiScript::~UiScript()
{
    if (m_timer)
        m_timer->Stop();
    Unregister();
}

UiScript& UiScript::Then(std::function<void()> action)
{
    m_steps.push_back({std::move(action), {}});
    return *this;
}

UiScript& UiScript::WaitFor(std::function<bool()> condition)
{
    m_steps.push_back({{}, std::move(condition)});
    return *this;
}

UiScript& UiScript::Until(std::function<void()> action, std::function<bool()> condition)
{
    m_steps.push_back({std::move(action), std::move(condition), true});
    return *this;
}

void UiScript::Start()
{
    m_next = 0;
    // The hang guard for the first step is measured from here.
    m_waitStart = std::chrono::steady_clock::now();
    if (!m_timer)
        m_timer = std::make_unique<wxTimer>(this);
    m_timer->Start(kTickMs);
}

void UiScript::OnTick(wxTimerEvent&)
{
    // A step's action may run a nested loop (a message box); ticks that come
    // meanwhile wait their turn.
    m_timer->Stop();
    while (m_next < m_steps.size()) {
        Step& step = m_steps[m_next];
        const auto now = std::chrono::steady_clock::now();
        // Whether this step's action has run since the step became current.
        const bool acted = m_lastAction >= m_waitStart;
        // A repeating step acts once on arrival, then again while its condition stays false and
        // more than a second has passed; once the condition holds it falls through and advances.
        if (step.repeat && (!acted || (!step.condition() && now - m_lastAction > kRepeat))) {
            m_lastAction = now;
            step.action();
            m_timer->Start(kTickMs);
            return;
        }
        if (step.condition && !step.condition()) {
            // A step waiting past the hang guard fails the test, cancels any modal dialog so the
            // caller returns, and skips the remaining steps.
            if (now - m_waitStart > kHangGuard) {
                ADD_FAILURE() << "UI script step " << m_next << " never came true";
                if (wxDialog* dialog = ModalDialog())
                    dialog->EndModal(wxID_CANCEL);
                m_next = m_steps.size();
                return;
            }
            m_timer->Start(kTickMs);
            return;
        }
        ++m_next;
        // The next step's wait is timed from the moment this one finished.
        m_waitStart = std::chrono::steady_clock::now();
        // Repeating steps have already run their action above, so only plain actions run here.
        if (step.action && !step.repeat) {
            step.action();
            // Let what the action set off be handled before the next step.
            m_timer->Start(kTickMs);
            return;
        }
    }
}

// A message box has its text recorded and gets messageAnswer; any other dialog gets wxID_NONE.
int UiScript::Enter(wxDialog* dialog)
{
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
        messages.push_back(box->GetMessage().ToStdWstring());
        return messageAnswer;
    }
    return wxID_NONE;
}

// The first top-level dialog that is currently modal, or null when none is.
wxDialog* ModalDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}
