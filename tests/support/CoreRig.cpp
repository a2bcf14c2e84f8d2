#include "tests/support/CoreRig.h"

#include "engine/CTransportIMoniker.h"
#include "engine/CZelkStatus.h"
#include "foundation/GlobalSettings.h"

CoreRig::CoreRig(int maxThreads, Slots slots)
{
    theAppSettings.Clear();
    theProjectSettings.Clear();
    theAppSettings.SetNumber(L"MaxThreads", maxThreads);
    theAppSettings.SetNumber(L"DLTimeout", 30);
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_STOPPED);
    theZelkStatus.SetResultStatus(CZelkStatus::RS_NO_NEW_LINKS | 1, true);
    CZelkMainCore::SlotFactory factory = script.Factory();
    if (slots == Slots::Real)
        factory = [this](int) { return CTransportIMoniker::CreateOwned(L"Moniker", &queue); };
    // As at a run's start, the queue's filters read the settings, which leave
    // them switched off; a test that fills slots without a run relies on it.
    queue.ReloadFilters();
    core = std::make_unique<CZelkMainCore>(queue, factory);
    core->AddParser(&parser);
    core->SetMainWindow(true);
}

CoreRig::~CoreRig()
{
    EndCore();
    theAppSettings.Clear();
    theProjectSettings.Clear();
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_STOPPED);
}

void CoreRig::EndCore()
{
    parser.gate.Set(); // a parse held by the test would keep the end waiting
    core.reset();
}

void CoreRig::AddStart(std::initializer_list<std::wstring> urls)
{
    for (const std::wstring& url : urls) {
        auto item = std::make_unique<ZK_JOB>();
        item->url = url;
        queue.AddItem(item, JS_WAITING);
    }
}

void CoreRig::AddPage(const std::wstring& url, std::vector<std::wstring> links)
{
    script.Add(url, {TransportScript::Page(std::move(links))});
}

std::vector<std::wstring> CoreRig::AddHeldStarts(const std::wstring& prefix, int count)
{
    std::vector<std::wstring> urls;
    for (int i = 0; i < count; ++i) {
        urls.push_back(prefix + std::to_wstring(i));
        script.Add(urls.back(), {TransportScript::Hold(), TransportScript::Page()});
        AddStart({urls.back()});
    }
    return urls;
}

void CoreRig::Run()
{
    // As the main window's Run: settings first, then the run state, then go.
    core->ApplySettingsAsync(theZelkStatus.GetProcessStatus() == CZelkStatus::PS_STOPPED);
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_RUNNING);
    core->StartProcess();
}

void CoreRig::Pause()
{
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_PAUSED);
    core->PauseProcess();
}

void CoreRig::Stop()
{
    theZelkStatus.SetProcessStatus(CZelkStatus::PS_STOPPED);
    core->StopProcess();
}

std::unique_ptr<ZK_JOB> CoreRig::Item(const std::wstring& url)
{
    std::unique_ptr<ZK_JOB> copy;
    queue.GetItemCopy(CZelkQueueBase::GetUrlId(url), copy);
    return copy;
}
