/*
 * Default script actions: no link is ever taken into a queue, and domain and command requests do
 * nothing.
 */
#include "processing/scripting/ScriptActions.h"

bool ScriptActions::AddLinkToQueue(std::unique_ptr<ZK_JOB>& /*item*/)
{
    return false;
}

void ScriptActions::AddDomainToIgnoreList(const std::wstring& /*url*/) {}

void ScriptActions::DoCommand(std::uint32_t /*commandId*/) {}
