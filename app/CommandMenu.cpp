#include "app/CommandMenu.h"

namespace {

// wx takes menu item ids below this.
constexpr int kItemIdLimit = 0x7fff;
// Command ids from the limit up move down by this; the stand-ins (0x0fff and
// up) stay clear of the command ids below the limit (all under 1000).
constexpr int kStandInShift = 0x7000;

} // namespace

CommandMenu::CommandMenu()
{
    Bind(wxEVT_MENU, &CommandMenu::OnItem, this);
}

int CommandMenu::ItemIdOf(int commandId)
{
    return commandId < kItemIdLimit ? commandId : commandId - kStandInShift;
}

wxMenuItem* CommandMenu::AppendCommand(int commandId, const wxString& label, wxItemKind kind)
{
    const int itemId = ItemIdOf(commandId);
    if (itemId != commandId)
        m_commandOf[itemId] = commandId;
    return Append(itemId, label, wxEmptyString, kind);
}

void CommandMenu::OnItem(wxCommandEvent& event)
{
    if (const auto found = m_commandOf.find(event.GetId()); found != m_commandOf.end())
        event.SetId(found->second);
    event.Skip(); // on to the window the menu belongs to
}
