#pragma once
// How the queue reader treats the items of a queue file. A project opened
// again takes everything (Whole); a new project that names an earlier one in
// "ExcludeBatch" starts from the defaults and its words.
struct QueueLoadSwitches
{
    bool dropProcessed = true;
    bool dropNotProcessed = true;
    bool itemsOnly = true; // the file's deleted ids are not read
    bool excludeProcessed = false;
    bool excludeNotProcessed = false;
    bool excludeFailed = false;
    bool resetKept = true; // kept items start again: depth 0, counts 0, waiting
    // A file is outside input: its waiting local-file and pseudo-URL items
    // run only when the project starts that way; otherwise they load failed.
    bool localFilesTrusted = true;
    bool pseudoUrlsTrusted = true;

    static QueueLoadSwitches Whole()
    {
        QueueLoadSwitches whole;
        whole.dropProcessed = whole.dropNotProcessed = whole.itemsOnly = false;
        whole.resetKept = false;
        return whole;
    }
};
