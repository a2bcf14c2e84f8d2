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
// opened or read is passed over, and the status line says so.
#include "engine/QueueLoadSwitches.h"

#include <functional>
#include <string>
#include <vector>

class CSaveProgress;
class CZelkQueueBase;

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

// Shows a line in the progress window: the queue file being read, or that a
// project was passed over.
using BatchStatusLine = std::function<void(const std::wstring& line)>;

// Reads the queue file of one earlier project into queue as its switches say
// (kept items reset); false when it could not be opened or read.
bool LoadBatchQueue(CZelkQueueBase& queue, const ExcludeBatchSource& source,
                    CSaveProgress* progress);

// Reads each source of the project setting "ExcludeBatch" into queue.
// progress and status may be null.
void LoadExcludeBatch(CZelkQueueBase& queue, CSaveProgress* progress = nullptr,
                      const BatchStatusLine& status = {});
