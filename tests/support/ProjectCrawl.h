#pragma once
// A project run headless to its end, as the program runs one: the shipped
// schemes read, the engine's objects made, the built-in link filters
// registered, the project assembled from theProjectSettings and run through
// the real download slots until the engine says it finished. The engine's
// objects end with the scope.
//
// Use: ResetSettings, fill theProjectSettings, then construct; check Ran().
#include "engine/CZelkMainCore.h"
#include "tests/support/NotifyRecorder.h"

#include <memory>
#include <set>
#include <string>

class ProjectCrawl
{
public:
    // Empty stores for a run of maxThreads downloads, the status words as at
    // the program's start.
    static void ResetSettings(int maxThreads);

    ProjectCrawl();
    ~ProjectCrawl();
    ProjectCrawl(const ProjectCrawl&) = delete;
    ProjectCrawl& operator=(const ProjectCrawl&) = delete;

    // True when the project was assembled and the run ended.
    bool Ran() const { return m_ran; }
    CZelkMainCore& Core() const { return *m_core; }
    // Field 0 of every row of the store of that name.
    std::set<std::wstring> Stored(const std::wstring& storeName) const;
    // A copy of the queue item of url; null when the queue has none.
    std::unique_ptr<ZK_JOB> Item(const std::wstring& url) const;

    NotifyRecorder notes;

private:
    CZelkMainCore* m_core = nullptr;
    bool m_ran = false;
};
