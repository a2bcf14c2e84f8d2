// The main window's developer tools (the ribbon's "Developer area").
#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "config/schemes/CCustomParser.h"
#include "config/searchengines/CSearchEnginesEditor.h"
#include "engine/CZelkMainCore.h"

void CZELK3_Window::BindDeveloperCommands()
{
    // Both lambdas ignore the event; each bound id runs its own editor.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSchemesEditor(); }, ID_SCHEMES_EDITOR);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSearchEngines(); }, ID_SEARCH_ENGINES);
}

void CZELK3_Window::OnSchemesEditor()
{
    // The editor is modal and lives on the stack, so it is destroyed when ShowModal returns; it
    // works on the object that CZelkMainCore::GetInstance returns.
    CCustomParser editor(this, CZelkMainCore::GetInstance());
    editor.ShowModal();
}

void CZELK3_Window::OnSearchEngines()
{
    CSearchEnginesEditor editor(this);
    editor.ShowModal();
}
