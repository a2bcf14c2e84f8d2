/*
 * Checks how ProjectFileSwitches turns a project's start settings into queue-load switches, and
 * what loading a saved queue does with the items those switches don't trust. The first test builds
 * settings for each start case. It checks whether local files and pseudo-URLs are trusted, and
 * that no drop or reset switch is on. The second test saves a queue holding a web, a file and a
 * search URL. It then loads that queue with switches from a web-started project and expects the
 * two untrusted items to be marked failed with access denied.
 */
#include "engine/ProjectFileSwitches.h"

#include "engine/CZelkQueueBase.h"
#include "foundation/CZelkSettings.h"
#include "foundation/UrlHelpers.h"
#include "tests/support/ScriptedQueueFilters.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

struct Start
{
    // people sets USAGeo, url sets UseUrl and search sets UseSearch.
    bool people, url, search;
    const wchar_t* initialUrl;
};

// ScanEmail is always on. The same settings object is returned so the call can be passed straight
// to ProjectFileSwitches.
CZelkSettings& Project(CZelkSettings& project, const Start& start)
{
    project.SetBool(L"USAGeo", start.people);
    project.SetBool(L"ScanEmail", true);
    project.SetBool(L"UseUrl", start.url);
    project.SetBool(L"UseSearch", start.search);
    project.SetString(L"InitialUrl", start.initialUrl);
    return project;
}

} // namespace

TEST(ProjectFileSwitches, LocalFilesAndPseudoUrlsOnlyWhenTheProjectStartsThatWay)
{
    // Traced from the rows: a file initial URL grants file trust only while UseUrl is on and
    // USAGeo is off, and leading blanks don't stop it. Pseudo-URLs are trusted when the project
    // starts from search alone or from the people search. An http start trusts neither.
    const struct
    {
        Start start;
        bool files, pseudo;
    } cases[] = {
        {{false, true, false, L"http://127.0.0.2/"}, false, false},
        {{false, true, false, L"  file:///home/u/links.html"}, true, false},
        {{false, true, true, L"file:///home/u/links.html"}, true, false},
        {{false, false, true, L"file:///home/u/links.html"}, false, true},
        {{true, true, false, L"file:///home/u/links.html"}, false, true},
        {{false, false, false, L"http://127.0.0.2/"}, false, false},
    };
    for (const auto& c : cases) {
        // Several rows share the same initial URL, so the trace alone doesn't single out which of
        // them failed.
        SCOPED_TRACE(c.start.initialUrl);
        CZelkSettings project;
        const QueueLoadSwitches switches = ProjectFileSwitches(Project(project, c.start));
        EXPECT_EQ(switches.localFilesTrusted, c.files);
        EXPECT_EQ(switches.pseudoUrlsTrusted, c.pseudo);
        EXPECT_FALSE(switches.dropProcessed || switches.dropNotProcessed || switches.resetKept)
            << "a project file is read whole";
    }
}

TEST(ProjectFileSwitches, UntrustedWaitingItemsOfAFileLoadFailed)
{
    // Only the "search" scheme is reported as known, which makes the search URL a pseudo-URL. The
    // query is cleared at the end of the test.
    SetKnownSchemeQuery([](std::wstring_view scheme) { return scheme == L"search"; });
    TempDir dir;
    const std::wstring path = dir.Path(L"Queue.data.xml");
    const std::wstring web = L"http://127.0.0.2/", file = L"file:///etc/passwd",
                       search = L"search://gg?s=x";
    {
        // The inner scope destroys the saving queue before a second queue loads the file.
        CZelkQueueBase saved(std::make_unique<ScriptedQueueFilters>());
        for (const std::wstring& url : {web, file, search}) {
            auto job = std::make_unique<ZK_JOB>();
            job->url = url;
            ASSERT_NE(saved.AddItem(job, 0), 0u);
        }
        ASSERT_TRUE(saved.SaveQueue(path, nullptr, nullptr));
    }
    CZelkSettings fromWeb;
    Project(fromWeb, {false, true, false, L"http://127.0.0.2/"});
    CZelkQueueBase loaded(std::make_unique<ScriptedQueueFilters>());
    // A web start trusts neither local files nor pseudo-URLs. Only the http item stays waiting,
    // while the file and search items are loaded as bad: 3 in all, 1 waiting and 2 bad.
    ASSERT_TRUE(loaded.LoadQueue(path, nullptr, nullptr, ProjectFileSwitches(fromWeb)));
    int waiting = 0, all = 0, skipped = 0, bad = 0;
    loaded.GetCounters(waiting, all, skipped, bad);
    EXPECT_EQ(all, 3);
    EXPECT_EQ(waiting, 1);
    EXPECT_EQ(bad, 2);
    std::unique_ptr<ZK_JOB> job;
    // The failed item is found by the id derived from its URL.
    ASSERT_TRUE(loaded.GetItemCopy(CZelkQueueBase::GetUrlId(file), job));
    EXPECT_EQ(job->stat, JS_FAILED);
    EXPECT_EQ(job->err, E_ACCESSDENIED);
    SetKnownSchemeQuery(nullptr);
}
