#pragma once
// A new project may name earlier projects in its setting "ExcludeBatch", so
// that links handled there are left out of it or carried over: one line per
// project, its path, a TAB, then comma-separated words:
//   "EP"   its processed links are excluded (their ids become deleted ids)
//   "EF"   its failed links are excluded the same way
//   "ENP"  its links not yet processed are excluded the same way
//   "INP"  its links not yet processed enter the new queue, at depth 0 and
//          waiting
// Links neither excluded nor included are ignored; other words ("ER") have
// no effect. A project saved as ".zelkz" is read from its archive, any
// other path from the folder beside it that bears its title.
//
// UI thread, right after ApplyProjectSettings. A project that cannot be
// opened or read is passed over; nothing is reported.
#include <string>
#include <vector>

class CZelkQueueBase;

// How the queue reader treats the items of an earlier project's queue.
struct QueueLoadSwitches
{
    bool dropProcessed = true;
    bool dropNotProcessed = true;
    bool itemsOnly = true; // the old queue's deleted ids are not read
    bool excludeProcessed = false;
    bool excludeNotProcessed = false;
    bool excludeFailed = false;
    bool resetKept = true;
};

// One line of "ExcludeBatch".
struct ExcludeBatchSource
{
    std::wstring projectPath;
    std::wstring queueFile; // "<folder>/<title>/Queue.data.xml"
    bool archive = false;   // the project is a ".zelkz" archive
    QueueLoadSwitches switches;
};

// The sources the text names, in order; lines without a TAB after a path
// are passed over.
std::vector<ExcludeBatchSource> ReadExcludeBatch(const std::wstring& text);

// Reads each source of the project setting "ExcludeBatch" into queue.
void LoadExcludeBatch(CZelkQueueBase& queue);
