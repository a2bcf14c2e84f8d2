#pragma once
// Preferences, Network::Scheduler: the user paints a speed level into every
// hour of the week (unlimited, high, middle, low) in the week-hours grid and
// switches the scheduler on. The week is stored in "SchedulerItems" as 168
// letters, Monday hour 0 first: "U", "H", "M", "L". The scheduler can only be
// switched on once a speed level is set (on the network page). UI thread.
#include "config/CSettingsPropertyPage.h"
#include "config/CWeekHours.h"

#include <string>
#include <string_view>

class ST_Scheduler : public CSettingsPropertyPage
{
public:
    static constexpr int kUseScheduler = 1101;
    static constexpr int kGrid = 1365;

    ST_Scheduler();

    void SaveSettings() override;
    std::wstring GetHelpTopic() const override { return L"settings_scheduller.htm"; }

    CWeekHours* Grid() const { return m_grid; }

    // A stored week as grid cells: a text of any length but 168 gives every
    // hour unlimited (0), and so does any letter but "H", "M", "L".
    static CWeekHours::Cells CellsFromText(std::wstring_view text);
    // The cells as 168 letters; a value without a letter counts as unlimited.
    static std::wstring TextFromCells(const CWeekHours::Cells& cells);

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    void OnUseSchedulerClicked();

    CWeekHours* m_grid = nullptr;
};
