#pragma once
// The main window's commands that open the new-project wizard and the small
// dialogs: the kind commands, "Add link to queue", About and the
// regular-expression statistics. UI thread.
class wxWindow;

// Binds the commands' handlers on window.
void BindNewProjectCommands(wxWindow& window);

// The wizard kind of a new-project command; -1 for another command.
int NewProjectKind(int commandId);
