#pragma once
// One running instance per user: a lock file named after the instance name,
// held from start-up until the exit sequence releases it (wx's
// single-instance checker). It lies in the per-user data folder, so each user
// runs their own instance. UI thread.
inline constexpr wchar_t kInstanceMutexName[] =
    L"Global\\ZELK.{1732B176-9489-4241-8CF0-DE6069525C4A}";

// Takes the lock; false when another instance holds it (then nothing is
// held). A lock that cannot be made at all does not stop the program.
bool CreateInstanceMutex();
// Releases the lock when held; a new instance may start from then on.
void ReleaseInstanceMutex();
