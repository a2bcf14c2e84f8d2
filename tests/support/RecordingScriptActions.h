#pragma once
// Script actions for tests: records the links, ignored domains and commands
// scripts ask for; links are taken unless refuseLinks is set.
#include "processing/scripting/ScriptActions.h"

#include <cstdint>
#include <string>
#include <vector>

class RecordingScriptActions : public ScriptActions
{
public:
    bool AddLinkToQueue(std::unique_ptr<ZK_JOB>& item) override
    {
        links.push_back(item->url);
        if (refuseLinks)
            return false;
        item.reset();
        return true;
    }
    void AddDomainToIgnoreList(const std::wstring& url) override { ignored.push_back(url); }
    void DoCommand(std::uint32_t commandId) override { commands.push_back(commandId); }

    bool refuseLinks = false;
    std::vector<std::wstring> links;
    std::vector<std::wstring> ignored;
    std::vector<std::uint32_t> commands;
};
