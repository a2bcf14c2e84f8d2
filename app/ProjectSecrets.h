#pragma once
// The project's site password lives in the desktop's secret store, never in
// project files, backups or the last-project file.

// Makes theProjectSettings keep "AuthBasicPassword" in the secret store.
// Without one, files carry no password and AskMissingPassword asks at Run.
void KeepProjectSecretsInDesktopStore();

class wxWindow;

// Before a run: when the project logs in to its site and has no password
// (it was not kept anywhere), asks the user for it. False when the user
// cancels; the password is kept for this run of the program only.
bool AskMissingPassword(wxWindow* parent);
