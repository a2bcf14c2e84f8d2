/*
 * Keeps one COMMAND_STATE per command id in an ordered map. Add and AddWaiting create or replace
 * entries, and the setters only touch ids already registered. An unknown id therefore reads as
 * disabled, unchecked and with an empty label.
 */
#include "app/CCommandStateTable.h"

#include "foundation/CStringTable.h"

void CCommandStateTable::Add(int id, bool enabled, bool checkable)
{
    COMMAND_STATE state;
    state.enabled = enabled;
    if (checkable)
        state.checked = false;
    state.label = CommandCaption(static_cast<std::uint32_t>(id));
    // Replacing an entry also clears a waiting flag set earlier.
    m_states[id] = std::move(state);
}

void CCommandStateTable::AddWaiting(int id, bool checkable)
{
    Add(id, false, checkable);
    m_states[id].waiting = true;
}

const COMMAND_STATE* CCommandStateTable::Find(int id) const
{
    const auto it = m_states.find(id);
    return it == m_states.end() ? nullptr : &it->second;
}

bool CCommandStateTable::IsEnabled(int id) const
{
    const COMMAND_STATE* state = Find(id);
    return state && state->enabled;
}

bool CCommandStateTable::IsChecked(int id) const
{
    const COMMAND_STATE* state = Find(id);
    return state && state->checked.value_or(false);
}

std::wstring CCommandStateTable::Label(int id) const
{
    const COMMAND_STATE* state = Find(id);
    return state ? state->label : std::wstring();
}

void CCommandStateTable::SetEnabled(int id, bool enabled)
{
    if (const auto it = m_states.find(id); it != m_states.end() && !it->second.waiting)
        it->second.enabled = enabled;
}

void CCommandStateTable::SetChecked(int id, bool checked)
{
    // Tests whether the optional holds a value, not the value itself, so a checkable command
    // showing false can still be checked.
    if (const auto it = m_states.find(id); it != m_states.end() && it->second.checked)
        it->second.checked = checked;
}

bool CCommandStateTable::SetLabel(int id, const std::wstring& label)
{
    const auto it = m_states.find(id);
    if (it == m_states.end() || it->second.label == label)
        return false;
    it->second.label = label;
    return true;
}
