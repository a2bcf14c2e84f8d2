#pragma once
// The crash reporter. Once set up, a fatal signal (SEGV, BUS, FPE, ILL, ABRT)
// or std::terminate writes one report into "Zelk3/BugTrap/" of the per-user
// data folder: the program's version, the signal, a backtrace, and copies of
// the two settings files without their passwords. Then the signal takes its
// default course, so the process ends as it would have without us.
//
// The handler only does async-signal-safe work: the folders are opened and
// the report's name is made at set-up; it runs on an alternate stack so a
// stack overflow is reported too. UI thread, at start and at exit.
#include <string>

void SetupCrashReporter();
// Puts back the handlers that were there before set-up.
void RemoveCrashReporter();
// The name of the report a crash would write now (for the tests).
std::wstring CrashReportFileName();
