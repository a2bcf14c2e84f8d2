#pragma once
// The new-project command: asks before an unsaved project is dropped, runs
// the wizard on a copy of the project settings preset for the kind, and on
// Finish makes the copy the project: stops a running project first, saves
// the last-project file, builds the project in the engine and, with
// "AutoStartProject", starts it (command Run posted to window).
// Kinds: 0 custom, 1 all e-mail addresses, 2 by country, 3 United States
// geography, 4 phones and faxes, 5 links, 6 meta tags. UI thread.
class CZelkSettings;
class wxWindow;

// True when the project was made.
bool RunNewProjectWizard(wxWindow* window, int kind);

// The wizard's store prepared from the project settings for kind; true when
// the kind presets page 0 (the wizard then leaves it at once).
bool PrepareWizardSettings(CZelkSettings& store, int kind);

// The Finish steps once the store is accepted.
void FinishNewProject(wxWindow* window, CZelkSettings& store);
