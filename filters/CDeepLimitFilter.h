#pragma once
// The depth limits of the link queue: decides for each found link, from the
// link, the page it was found on and the project's start URL, whether it
// stays within the start site's folder, the link-depth limit and the
// domain-depth limit, and whether it may leave the site.
//
// A search page ("search://") stands for no site of its own: the links found
// on it (depth 1) are the sites the crawl starts from, so they are never
// refused for leaving the search page's domain.
//
// Threads: AcceptLink from every thread that adds links; LoadSettings on the
// core thread at the start of a run, swapping the settings in whole.
#include "engine/ZK_JOB.h"
#include "filters/SettingsSnapshot.h"

#include <cstdint>
#include <string>

class CDeepLimitFilter
{
public:
    // True keeps the link. parent is the page the link was found on; null
    // for a link of no page (its domain is then not judged against one).
    bool AcceptLink(const ZK_JOB* parent, const ZK_JOB& link) const;
    // Reads the project's depth, folder and external-site settings.
    void LoadSettings();

private:
    struct Settings
    {
        bool folderLimit = false;
        bool subFolders = false;
        bool externalAllowed = false;
        std::uint32_t startDomain = 0;
        std::wstring folder; // lower case: scheme, host and path of the allowed folder
        bool linkDepthOn = false;
        int linkDepth = 0;
        bool domainDepthOn = false;
        int domainDepth = 0;
        bool noExternal = false;
        bool fromStartPagesOnly = false;
    };

    static bool InFolder(const Settings& settings, const std::wstring& url);
    static bool MayChangeDomain(const Settings& settings, const ZK_JOB& parent, const ZK_JOB& link);

    SettingsSnapshot<Settings> m_settings;
};
