#pragma once
// A menu whose items are the main window's commands. wx refuses menu item ids
// from 0x7fff up, and several command ids lie above (they keep the numbers
// saved layouts and other windows use), so such an item gets a stand-in id;
// when it is chosen, the menu turns the id back into the command's before the
// event goes on to the window, which sees only command ids.
//
// UI thread. Sub-menus made the same way translate their own items.
#include <wx/menu.h>

#include <unordered_map>

class CommandMenu : public wxMenu
{
public:
    CommandMenu();

    // Appends the command's item; its id is the command id where wx can hold
    // it, otherwise a stand-in.
    wxMenuItem* AppendCommand(int commandId, const wxString& label, wxItemKind kind);

    // The id the command's item has in such a menu.
    static int ItemIdOf(int commandId);

private:
    void OnItem(wxCommandEvent& event);

    std::unordered_map<int, int> m_commandOf; // stand-in id -> command id
};
