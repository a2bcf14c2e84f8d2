/*
 * Drives one engine run for a test: ResetSettings puts the global settings and status back, and
 * the constructor loads the built-in schemes, makes the engine globals, applies the project,
 * starts the process and waits for the first notification. Each step that fails returns early and
 * leaves Ran false.
 */
#include "tests/support/ProjectCrawl.h"

#include "engine/ApplyProjectSettings.h"
#include "engine/CDebugMonitor.h"
#include "engine/CZelkQueueBase.h"
#include "engine/CZelkStatus.h"
#include "engine/EngineGlobals.h"
#include "filters/LinkFilters.h"
#include "foundation/BuiltinResources.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TextCodec.h"
#include "processing/CZelkResultsBase.h"
#include "processing/SchemesLoader.h"

#include <gtest/gtest.h>

#include <vector>

void ProjectCrawl::ResetSettings(int maxThreads)
{
    theAppSettings.Clear();
    theProjectSettings.Clear();
    // An earlier test in this process may have reached a job limit, which
    // leaves the parsers adding no links, or set a results limit.
    theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS, true);
    TheDebugMonitor().ResetResultsCount();
    theAppSettings.SetNumber(L"MaxThreads", maxThreads);
    theAppSettings.SetNumber(L"DLTimeout", 30);
}

ProjectCrawl::ProjectCrawl()
{
    const auto schemes = FindBuiltinResource("schemes.xml");
    std::wstring failure;
    // m_core is set only after EngineGlobals::Create succeeds, so the destructor calls Destroy
    // only for globals this object made.
    if (!schemes || !LoadAllSchemes(FromUtf8(*schemes), &failure) || !EngineGlobals::Create())
        return;
    RegisterLinkFilters();
    m_core = CZelkMainCore::GetInstance();
    m_core->SetMainWindow(true);
    if (!ApplyProjectSettings(*m_core))
        return;
    m_core->ApplySettingsAsync(true);
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_RUNNING);
    m_core->StartProcess();
    // The first notification counts as the end of the run; a hang stops at the default wait limit.
    m_ran = notes.WaitForNotifications(1);
}

ProjectCrawl::~ProjectCrawl()
{
    // Parsing workers outliving the core would be a fault of the engine.
    if (m_core)
        EXPECT_TRUE(EngineGlobals::Destroy());
}

std::set<std::wstring> ProjectCrawl::Stored(const std::wstring& storeName) const
{
    std::set<std::wstring> texts;
    for (CZelkResultsBase* store : m_core->GetResultsList()) {
        // The name test sits in the loop condition, so other stores add nothing; duplicate texts
        // collapse in the set.
        for (int i = 0; store->GetName() == storeName && i < store->GetRowCount(); ++i)
            texts.insert(store->GetRow(i)->fields.at(0));
    }
    return texts;
}

std::unique_ptr<ZK_JOB> ProjectCrawl::Item(const std::wstring& url) const
{
    std::vector<std::uint32_t> ids;
    std::vector<std::uint32_t> deleted;
    m_core->GetQueue().CopyIds(ids, deleted);
    std::unique_ptr<ZK_JOB> item;
    for (const std::uint32_t id : ids) {
        if (m_core->GetQueue().GetItemCopy(id, item) && item->url == url)
            return item;
    }
    return nullptr;
}
