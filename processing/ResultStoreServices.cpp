/*
 * Gives a result store its default answers: no queue item is known, item updates and status marks
 * do nothing, results are counted in the debug monitor, and scripts get actions that reach
 * nothing. The script filter runs the script in a ScriptHost and turns its outcome into a verdict.
 * The installed services sit behind an atomic pointer, so any thread reads either them or the
 * static fallback.
 */
#include "processing/ResultStoreServices.h"

#include "engine/CDebugMonitor.h"
#include "engine/EngineNotify.h"
#include "processing/scripting/ScriptHost.h"

#include <atomic>

namespace {

constexpr std::uint32_t kPopupMs = 5000;
constexpr int kErrorIcon = 16;

// These statics live as long as the program, so the references handed out stay valid.
ResultStoreServices theFallbackServices;
ScriptActions theNoActions;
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

ScriptActions& ResultStoreServices::GetScriptActions()
{
    return theNoActions;
}

ResultStoreServices::ScriptVerdict
ResultStoreServices::RunScriptFilter(const std::wstring& script, const ResultFields& fields,
                                     const std::wstring& document, const std::wstring& url)
{
    ScriptHost host(GetScriptActions());
    host.SetDataFields(&fields);
    host.SetDocument(document);
    host.SetURL(url);
    ScriptVerdict verdict;
    // A run counts only if both Run and Succeeded hold; the verdict then keeps succeeded true and
    // takes the script's approval.
    if (host.Run(script) && host.Succeeded()) {
        verdict.approved = host.IsApproved();
        return verdict;
    }
    // On failure, approved keeps its default of true, and the host's error text is carried in the
    // verdict.
    verdict.succeeded = false;
    host.GetErrorText(verdict.errorText);
    return verdict;
}

void ResultStoreServices::OnScriptFilterFailed(const std::wstring& message)
{
    EngineNotify::Popup(L"JScript Error", message, kPopupMs, kErrorIcon);
}

ResultStoreServices& GetResultStoreServices()
{
    // A single load, so the null check and the returned reference use the same pointer.
    ResultStoreServices* installed = theInstalledServices.load();
    return installed ? *installed : theFallbackServices;
}

void SetResultStoreServices(ResultStoreServices* services)
{
    theInstalledServices.store(services);
}
