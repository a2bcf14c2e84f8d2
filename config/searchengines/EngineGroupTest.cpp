/*
 * Runs a group test as a small state machine. Toggle starts it at row 0, and each timer tick runs
 * one bench query for the current row. The bench's OnTestEnded schedules the next tick, which
 * tests either the same row's next page or the following row. m_running, m_abort, m_row and m_step
 * are shared between the timer and these callbacks, and an abort is acted on only at the next
 * tick.
 */
#include "config/searchengines/EngineGroupTest.h"

#include "app/AppMessageBox.h"
#include "config/searchengines/EngineTestBench.h"

#include <wx/button.h>
#include <wx/listctrl.h>

namespace {

constexpr int kStepMs = 100;

} // namespace

EngineGroupTest::EngineGroupTest(wxWindow& owner, wxListCtrl& rows, EngineTestBench& bench,
                                 wxButton& button, std::function<void()> showTest)
    : m_owner(owner), m_rows(rows), m_bench(bench), m_button(button),
      m_showTest(std::move(showTest))
{
}

void EngineGroupTest::Toggle()
{
    if (m_running) {
        m_abort = true;
        // While an abort is pending the button stays disabled, so a second click cannot queue
        // another stop.
        UpdateButtons();
        return;
    }
    if (m_bench.IsTesting())
        return;
    m_showTest();
    m_row = 0;
    m_step = kFirstPageDue;
    m_running = true;
    m_abort = false;
    m_button.SetLabel("Abort test");
    UpdateButtons();
    m_timer.StartOnce(kStepMs);
}

void EngineGroupTest::OnTestEnded(bool nextDue)
{
    if (!m_running)
        return;
    // kRowDone makes the next TestNext clear this row's selection and move to the following row.
    m_step = nextDue ? kNextPageDue : kRowDone;
    m_timer.StartOnce(kStepMs);
}

void EngineGroupTest::Stop()
{
    m_timer.Stop();
    m_running = false;
}

void EngineGroupTest::UpdateButtons()
{
    m_button.Enable(m_running ? !m_abort : !m_bench.IsTesting());
    m_bench.EnableQueries(!m_running && !m_bench.IsTesting());
}

void EngineGroupTest::OnTimer()
{
    m_timer.Stop();
    if (!m_running)
        return;
    if (m_abort) {
        Finish(L"Проверка прервана");
        return;
    }
    // A download still running postpones the step by another 100 ms instead of starting a second
    // query.
    if (m_bench.IsTesting()) {
        m_timer.StartOnce(kStepMs);
        return;
    }
    if (!TestNext())
        Finish(L"Проверка завершена");
}

// Runs the due test of the current row; false when the rows are used up.
bool EngineGroupTest::TestNext()
{
    if (m_step == kRowDone) {
        if (m_row < m_rows.GetItemCount())
            m_rows.SetItemState(m_row, 0, wxLIST_STATE_SELECTED);
        ++m_row;
        m_step = kFirstPageDue;
    }
    if (m_row >= m_rows.GetItemCount())
        return false;
    // The bench is handed the engine id held in the row's item data.
    const auto id = static_cast<std::uint32_t>(m_rows.GetItemData(m_row));
    m_rows.SetItemState(m_row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_rows.EnsureVisible(m_row);
    if (m_step == kFirstPageDue)
        m_bench.FirstQuery(id);
    else
        m_bench.NextQuery();
    return true;
}

void EngineGroupTest::Finish(const wchar_t* text)
{
    m_running = false;
    m_button.SetLabel("Test group");
    UpdateButtons();
    AppMessageBoxText(&m_owner, text, MB_OK);
}
