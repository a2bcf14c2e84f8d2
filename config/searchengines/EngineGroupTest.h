#pragma once
// "Test group": tests every engine listed, in list order, through the test
// bench: its first page and, when that page had a NEXT link, its second.
// Steps are paced by a 100 ms timer after each test ends; "Abort test" stops
// after the running test. The end is told in a message box. The group test
// and the bench's own buttons are enabled so that no test starts while
// another's download runs. UI thread.
#include <wx/timer.h>

#include <functional>

class EngineTestBench;
class wxButton;
class wxListCtrl;
class wxWindow;

class EngineGroupTest
{
public:
    // showTest switches the editor to its test view.
    EngineGroupTest(wxWindow& owner, wxListCtrl& rows, EngineTestBench& bench, wxButton& button,
                    std::function<void()> showTest);

    // Starts a group test, or asks the running one to stop.
    void Toggle();
    // The bench ended a test; nextDue: its next page is to be tested.
    void OnTestEnded(bool nextDue);
    // Ends the group test without a message (the dialog closes).
    void Stop();
    bool IsRunning() const { return m_running; }
    // The buttons as the bench and the group test allow.
    void UpdateButtons();

private:
    class StepTimer : public wxTimer
    {
    public:
        explicit StepTimer(EngineGroupTest& test) : m_test(test) {}
        void Notify() override { m_test.OnTimer(); }

    private:
        EngineGroupTest& m_test;
    };

    enum Step
    {
        kFirstPageDue,
        kNextPageDue,
        kRowDone,
    };

    void OnTimer();
    bool TestNext();
    void Finish(const wchar_t* text);

    wxWindow& m_owner;
    wxListCtrl& m_rows;
    EngineTestBench& m_bench;
    wxButton& m_button;
    std::function<void()> m_showTest;
    StepTimer m_timer{*this};
    bool m_running = false;
    bool m_abort = false;
    long m_row = 0;
    Step m_step = kFirstPageDue;
};
