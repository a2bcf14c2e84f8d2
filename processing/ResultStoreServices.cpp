#include "processing/ResultStoreServices.h"

#include "engine/CDebugMonitor.h"
#include "engine/EngineNotify.h"

#include <atomic>

namespace {

constexpr std::uint32_t kPopupMs = 5000;
constexpr int kErrorIcon = 16;

ResultStoreServices theFallbackServices;
std::atomic<ResultStoreServices*> theInstalledServices{nullptr};

} // namespace

std::unique_ptr<ZK_JOB> ResultStoreServices::GetItemCopy(std::uint32_t /*id*/)
{
    return nullptr;
}

void ResultStoreServices::UpdateItem(const ZK_JOB& /*copy*/) {}

void ResultStoreServices::MarkItemStatus(std::uint32_t /*id*/, int /*phase*/, bool /*finished*/,
                                         bool /*redirected*/)
{
}

void ResultStoreServices::OnResultAdded()
{
    TheDebugMonitor().OnResultAdded();
}

void ResultStoreServices::OnResultRemoved()
{
    TheDebugMonitor().OnResultRemoved();
}

ResultStoreServices::ScriptVerdict
ResultStoreServices::RunScriptFilter(const std::wstring& /*script*/, const ResultFields& /*fields*/,
                                     const std::wstring& /*document*/, const std::wstring& /*url*/)
{
    return {};
}

void ResultStoreServices::OnScriptFilterFailed(const std::wstring& message)
{
    EngineNotify::Popup(L"JScript Error", message, kPopupMs, kErrorIcon);
}

ResultStoreServices& GetResultStoreServices()
{
    ResultStoreServices* installed = theInstalledServices.load();
    return installed ? *installed : theFallbackServices;
}

void SetResultStoreServices(ResultStoreServices* services)
{
    theInstalledServices.store(services);
}
