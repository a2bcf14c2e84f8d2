#pragma once
// The user agents of "UserAgents.xml" with their descriptions, for the
// settings page: type "R" agents (the random pool and the predefined
// choices) and type "B" agents (offered as custom texts), each in file order.
//
// The file: root "useragents", any number of "user-agent" elements with the
// child elements "String", "Type" and "Description". Entries of another type
// or without a text are skipped, and so are texts that could not be sent as
// a header line (IsSendableAgent).
//
// Threads: loaded by the start-up update, read by the settings page; every
// operation takes the lock and the getter returns a copy.
#include "filters/UA_ITEM.h"
#include "foundation/CSectionDebug.h"

#include <string_view>
#include <vector>

class CUserAgentList
{
public:
    CUserAgentList() = default;
    CUserAgentList(const CUserAgentList&) = delete;
    CUserAgentList& operator=(const CUserAgentList&) = delete;

    // Replaces both lists with the file's (UTF-8 bytes). False, and the lists
    // kept as they were, when the text is not such a file.
    bool LoadAgents(std::string_view xml);
    // The "R" agents for random, otherwise the "B" agents.
    std::vector<UA_ITEM> GetList(bool random) const;

    // Reads the file into its two lists; false when it is not such a file.
    static bool ParseAgents(std::string_view xml, std::vector<UA_ITEM>& random,
                            std::vector<UA_ITEM>& custom);

    // A user-agent text goes into a request header: it must not be empty nor
    // hold a control character (below 0x20, or 0x7F), which could end the
    // header line or add another.
    static bool IsSendableAgent(std::wstring_view text);

private:
    mutable CSectionDebug m_cs{L"CUserAgentList::m_cs"};
    std::vector<UA_ITEM> m_random;
    std::vector<UA_ITEM> m_custom;
};

extern CUserAgentList theUserAgentList;
