/*
 * Settings and the pool are built outside the lock and swapped in under it, so GetUserAgent sees
 * mode and fixed text, or a whole pool, together; the host-to-index map keeps each server's choice
 * across pool reloads.
 */
#include "filters/CFilterUserAgent.h"

#include "filters/CUserAgentList.h"
#include "foundation/GlobalSettings.h"
#include "foundation/UrlParts.h"
#include "platform/Locale.h"

#include <mutex>

CFilterUserAgent theFilterUserAgent;

// Seeded from std::random_device, so the random choices differ from run to run.
CFilterUserAgent::CFilterUserAgent() : m_random(std::random_device{}()) {}

void CFilterUserAgent::LoadSettings()
{
    Mode mode = kModeNone;
    std::wstring fixed;
    if (theAppSettings.GetBool(L"MaskUserAgent")) {
        // The random mask wins over the predefined one, and the predefined one over the custom
        // text.
        if (theAppSettings.GetBool(L"UA_RandomMask")) {
            mode = kModeRandom;
        } else if (theAppSettings.GetBool(L"UA_PredefinedMask")) {
            mode = kModeFixed;
            fixed = theAppSettings.GetString(L"UA_PredefinedMaskSIDX");
        } else if (theAppSettings.GetBool(L"UA_CustomUserAgent")) {
            mode = kModeFixed;
            fixed = theAppSettings.GetString(L"UA_CustomUserAgentString");
        }
    }
    std::scoped_lock lock(m_cs);
    m_mode = mode;
    m_fixed = std::move(fixed);
}

bool CFilterUserAgent::LoadAgents(std::string_view xml)
{
    std::vector<UA_ITEM> random, custom;
    // A parse failure returns before the lock, leaving the pool as it was; the custom list is read
    // but not kept.
    if (!CUserAgentList::ParseAgents(xml, random, custom))
        return false;
    std::vector<std::wstring> pool;
    for (UA_ITEM& item : random)
        pool.push_back(std::move(item.text));
    std::scoped_lock lock(m_cs);
    m_pool = std::move(pool);
    return true;
}

void CFilterUserAgent::GetUserAgent(std::wstring_view serverAddress, std::wstring& agent)
{
    std::scoped_lock lock(m_cs);
    if (m_mode == kModeFixed && !m_fixed.empty()) {
        agent = m_fixed;
        return;
    }
    if (m_mode != kModeRandom || m_pool.empty())
        return;
    // An unparsable URL gives an empty host, and the agent is then left alone.
    const std::wstring host = HostOf(serverAddress);
    if (host.empty())
        return;
    auto [choice, added] = m_choices.try_emplace(host, 0);
    // A smaller pool loaded since the choice was made cannot hold it.
    if (added || choice->second >= m_pool.size())
        choice->second = static_cast<std::size_t>(PickRandomIndex());
    agent = m_pool[choice->second];
}

int CFilterUserAgent::PickRandomIndex()
{
    std::scoped_lock lock(m_cs);
    if (m_pool.size() < 2)
        return 0;
    std::uniform_int_distribution<std::size_t> pick(0, m_pool.size() - 1);
    return static_cast<int>(pick(m_random));
}

std::wstring CFilterUserAgent::HostOf(std::wstring_view serverAddress)
{
    if (serverAddress.find(L"://") != std::wstring_view::npos) {
        UrlParts url;
        if (!url.Parse(serverAddress))
            return {};
        return platform::ToLower(url.Host().value_or(L""));
    }
    return platform::ToLower(platform::Trim(serverAddress));
}
