/*
 * Applies the project's crawl limits to each found link. AcceptLink takes one settings snapshot
 * and runs four tests in turn: the start-site folder, link depth, change of domain and domain
 * depth. It refuses the link at the first test that fails. InFolder and MayChangeDomain are static
 * and see only that snapshot and the two jobs, so a reload during a call cannot mix old and new
 * values. LoadSettings builds a whole Settings and publishes it at once.
 */
#include "filters/CDeepLimitFilter.h"

#include "foundation/DomainHash.h"
#include "foundation/GlobalSettings.h"
#include "foundation/UrlHelpers.h"
#include "platform/Locale.h"

bool CDeepLimitFilter::AcceptLink(const ZK_JOB* parent, const ZK_JOB& link) const
{
    // The shared_ptr keeps this snapshot alive for the whole call, even if LoadSettings swaps in a
    // new one meanwhile.
    const std::shared_ptr<const Settings> settings = m_settings.Get();
    const Settings& s = *settings;
    // The folder limit binds only links on the start domain; a link on any other domain is judged
    // by the domain tests below instead.
    if (s.folderLimit && link.dom_id == s.startDomain && !InFolder(s, link.url))
        return false;
    if (s.linkDepthOn && link.deep > s.linkDepth)
        return false;
    if (parent && !IsSearchPageUrl(parent->url) && !MayChangeDomain(s, *parent, link))
        return false;
    return !(s.domainDepthOn && link.dom_dp > s.domainDepth);
}

bool CDeepLimitFilter::InFolder(const Settings& s, const std::wstring& url)
{
    if (url.size() < s.folder.size() ||
        !platform::EqualsNoCase(std::wstring_view(url).substr(0, s.folder.size()), s.folder))
        return false;
    if (s.subFolders)
        return true;
    // A page directly in the folder: no further '/' in its path. A query or
    // fragment may hold any.
    std::wstring_view rest = std::wstring_view(url).substr(s.folder.size());
    rest = rest.substr(0, rest.find_first_of(L"?#"));
    return rest.find(L'/') == std::wstring_view::npos;
}

bool CDeepLimitFilter::MayChangeDomain(const Settings& s, const ZK_JOB& parent, const ZK_JOB& link)
{
    if (link.dom_id != parent.dom_id) {
        // With fromStartPagesOnly, only a start page (depth 0) may lead to another domain.
        if (s.fromStartPagesOnly && parent.deep > 0)
            return false;
        // Leaving the domain is allowed unless external sites are off. externalAllowed is only
        // ever true together with noExternal; LoadSettings forces that.
        return !s.noExternal || s.externalAllowed;
    }
    // Within an external site reached by an allowed jump: not followed.
    return !(link.dom_dp > 0 && s.noExternal);
}

void CDeepLimitFilter::LoadSettings()
{
    const CZelkSettings& project = theProjectSettings;
    Settings s;
    s.startDomain = GetDomainHash(project.GetString(L"InitialUrl"), 0);
    // The folder limit is read only when the start URL yields a domain key, "DPS_NoLimit" is off
    // and the start URL is in use. Otherwise folderLimit stays false and folder stays empty.
    if (s.startDomain != 0 && !project.GetBool(L"DPS_NoLimit") && project.GetBool(L"UseUrl")) {
        s.folderLimit = project.GetBool(L"DPS_LimitByFolder");
        if (s.folderLimit) {
            // Stored trimmed and lower case so that InFolder can compare it as a plain prefix.
            s.folder = platform::ToLower(platform::Trim(project.GetString(L"DPS_LimitFolder")));
            s.subFolders = project.GetBool(L"DPS_AllowSubFolder");
        }
    }
    s.fromStartPagesOnly = project.GetBool(L"DPS_ScanInitialOnly");
    s.linkDepthOn = project.GetBool(L"DPL_UseLimit");
    s.linkDepth = project.GetNumber(L"DPL_Limit");
    s.domainDepthOn = project.GetBool(L"DPD_UseLimit");
    s.domainDepth = project.GetNumber(L"DPD_Limit");
    s.noExternal = project.GetBool(L"DPD_NoExternal");
    // Forced false when noExternal is off, so MayChangeDomain can read it without testing
    // noExternal again.
    s.externalAllowed = s.noExternal && project.GetBool(L"DPS_AllowExternal");
    m_settings.Set(std::move(s));
}
