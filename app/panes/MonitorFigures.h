#pragma once
// What the two monitor panes show, copied out of the engine in one go on the
// UI thread's timers; the panes draw from the copy afterwards. The monitor
// hub hands out its tables as copies taken under its own lock, and its
// counters and the queue's counts are atomics, so no engine lock is held
// while a window is drawn. UI thread.
#include "engine/CDebugMonitor.h"

#include <cstdint>
#include <string>
#include <vector>

struct MONITOR_FIGURES
{
    int activeDownloads = 0;
    int activeParses = 0;
    std::uint64_t receivedBytes = 0;
    int results = 0;
    // Parsing threads a run may use (the thread graph's scale).
    int parsingThreadLimit = 0;
    // The queue: waiting (in work included), all, skipped, bad.
    int waiting = 0;
    int all = 0;
    int skipped = 0;
    int bad = 0;
};

MONITOR_FIGURES ReadMonitorFigures();
