// The main window's developer tools (the ribbon's "Developer area").
#include "app/CZELK3_Window.h"
#include "app/CommandIds.h"
#include "config/schemes/CCustomParser.h"
#include "engine/CZelkMainCore.h"

void CZELK3_Window::BindDeveloperCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSchemesEditor(); }, ID_SCHEMES_EDITOR);
}

void CZELK3_Window::OnSchemesEditor()
{
    CCustomParser editor(this, CZelkMainCore::GetInstance());
    editor.ShowModal();
}
