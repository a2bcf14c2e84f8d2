#pragma once
// The state of every command of the main window: enabled, checked (only for
// commands that can be checked) and its caption. The ribbon, the menus and the
// tray menu read it; the frame's EVT_UPDATE_UI handler applies enabled and
// checked, and a caption change is pushed to the controls by the frame.
//
// A command whose handler is not built yet is added as waiting: it stays
// disabled whatever the state rules say, so it is shown and cannot be chosen,
// while its checked state still follows them. UI thread only.
#include <map>
#include <optional>
#include <string>

struct COMMAND_STATE
{
    bool enabled = false;
    std::optional<bool> checked; // nothing: the command is not checkable
    bool waiting = false;        // no handler yet: never enabled
    std::wstring label;
};

class CCommandStateTable
{
public:
    // Registers a command (its caption from the string table) or replaces it.
    void Add(int id, bool enabled, bool checkable = false);
    // Registers a command whose handler is not built yet.
    void AddWaiting(int id, bool checkable = false);

    const COMMAND_STATE* Find(int id) const;
    bool IsEnabled(int id) const;
    bool IsChecked(int id) const;
    std::wstring Label(int id) const;

    // Ignored for a waiting command.
    void SetEnabled(int id, bool enabled);
    // Ignored for a command that is not checkable.
    void SetChecked(int id, bool checked);
    // True when the caption changed.
    bool SetLabel(int id, const std::wstring& label);

private:
    std::map<int, COMMAND_STATE> m_states;
};
