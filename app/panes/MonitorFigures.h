#pragma once
// What the two monitor panes show, copied out of the engine in one go on the
// UI thread's timers; the panes draw from the copy afterwards. The monitor
// hub hands out its tables as copies taken under its own lock, and its
// counters and the queue's counts are atomics, so reading never holds an
// engine lock while a window is drawn.
//
// Seam: the monitor hub is being built with the engine's bandwidth limit;
// until it lands the hub's figures read as an idle engine (no downloads, no
// parses, nothing received, no results) and the queue's counts are real.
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
    int parsingThreadLimit = 50;
    // The queue: waiting (in work included), all, skipped, bad.
    int waiting = 0;
    int all = 0;
    int skipped = 0;
    int bad = 0;
};

struct MONITOR_PARSING_ROW
{
    bool busy = false;
    std::wstring url;
    std::uint64_t size = 0;
};

MONITOR_FIGURES ReadMonitorFigures();
// The URL per download slot (empty: idle), one per slot.
std::vector<std::wstring> ReadDownloadRows();
// The parsing rows handed out so far, freed ones included.
std::vector<MONITOR_PARSING_ROW> ReadParsingRows();
// The hub re-reads the parsing-thread limit from the settings.
void ReloadParsingThreadLimit();
// A document's size as the parsing list shows it.
std::wstring ParsingSizeText(std::uint64_t size);
