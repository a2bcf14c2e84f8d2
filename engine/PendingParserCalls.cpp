#include "engine/PendingParserCalls.h"

void ReloadDocumentRules() {}

bool ApplyReplacementRules(const std::wstring& /*text*/, const ZK_JOB& /*item*/,
                           std::wstring& /*output*/)
{
    return false;
}

int CheckPreProcessingRules(const std::wstring& /*document*/, const std::wstring& /*url*/)
{
    return kNoPreProcessingMatch;
}

void CheckDocumentKeywords(const std::wstring& /*text*/, const ZK_JOB& /*item*/,
                           bool& /*addLinks*/, bool& /*addResults*/)
{
}

bool IsJScriptSite(const std::wstring& /*url*/, const std::wstring& /*text*/)
{
    return false;
}

bool RunScriptWorkerPass(std::wstring& /*document*/, const std::atomic<int>& /*stop*/)
{
    return false;
}
