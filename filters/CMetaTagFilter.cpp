/*
 * Decides from one snapshot per call: page depth first, then the name list; LoadSettings builds a
 * complete snapshot before swapping it in.
 */
#include "filters/CMetaTagFilter.h"

#include "filters/ListText.h"
#include "foundation/GlobalSettings.h"
#include "platform/Locale.h"

bool CMetaTagFilter::AcceptResult(const std::wstring&, const ZK_JOB& job, const std::wstring&,
                                  std::vector<std::wstring>& fields)
{
    const std::shared_ptr<const Settings> settings = m_settings.Get();
    if (settings->initialSiteOnly && job.dom_dp > 0)
        return false;
    // With both depth switches on, every tag is dropped.
    if (settings->interLinksOnly && job.dom_dp <= 0)
        return false;
    if (!settings->useList)
        return true;
    const std::wstring name = fields.empty() ? std::wstring() : platform::ToLower(platform::Trim(fields[0]));
    const bool listed = settings->names.count(name) > 0;
    // Listed and not excluding keeps, as does unlisted and excluding; a missing field 0 gives an
    // empty name, which the list never holds.
    return listed != settings->exclude;
}

void CMetaTagFilter::LoadSettings()
{
    Settings settings;
    settings.useList = theProjectSettings.GetBool(L"MetaScanList");
    settings.exclude = theProjectSettings.GetBool(L"MetaExcludeList");
    settings.initialSiteOnly = theProjectSettings.GetBool(L"MetaScanInitialSite");
    settings.interLinksOnly = theProjectSettings.GetBool(L"MetaScanInterLinks");
    const std::wstring list = theProjectSettings.GetString(L"MetaList");
    for (std::wstring_view line : SplitListLines(list)) {
        // Only a line's first column counts, trimmed and lowered to match AcceptResult's lookup.
        const std::wstring name = platform::ToLower(platform::Trim(SplitListColumns(line).front()));
        if (!name.empty())
            settings.names.insert(name);
    }
    m_settings.Set(std::move(settings));
}
