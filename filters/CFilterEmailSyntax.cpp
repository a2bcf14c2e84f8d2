/*
 * Checks field 0 of each found address against one settings snapshot taken per call, cheapest
 * tests first: length, markup position, the "@", then the top-level domain.
 */
#include "filters/CFilterEmailSyntax.h"

#include "filters/CCountryData.h"
#include "foundation/GlobalSettings.h"
#include "platform/Locale.h"

namespace {

constexpr std::size_t kMostCharacters = 256;
// Before this position a markup character means no address at all.
constexpr std::size_t kFirstCut = 7;
constexpr wchar_t kMarkup[] = L"!\"#$%^&*()={}[];'<>?";

} // namespace

void CFilterEmailSyntax::LoadSettings()
{
    Settings settings;
    // Zones carry over from the snapshot in use, so the country data is read only while they are
    // still empty.
    settings.zones = m_settings.Get()->zones;
    if (settings.zones.empty())
        theCountryData.FillTldSet(settings.zones);
    settings.enabled = theProjectSettings.GetBool(L"ValidateEmail");
    m_settings.Set(std::move(settings));
}

bool CFilterEmailSyntax::AcceptResult(const std::wstring& /*document*/, const ZK_JOB& /*job*/,
                                      const std::wstring& /*linkBase*/,
                                      std::vector<std::wstring>& fields)
{
    const auto settings = m_settings.Get();
    if (!settings->enabled)
        return true;
    if (fields.empty() || fields[0].size() > kMostCharacters)
        return false;
    std::wstring address = platform::ToLower(fields[0]);
    const std::size_t markup = address.find_first_of(kMarkup);
    if (markup < kFirstCut)
        return false;
    if (markup != std::wstring::npos) {
        address.erase(markup);
        fields[0] = address;
    }
    const std::size_t at = address.find(L'@');
    if (at == std::wstring::npos || at == 0)
        return false;
    const std::wstring_view domain = std::wstring_view(address).substr(at + 1);
    const std::size_t point = domain.rfind(L'.');
    if (point == std::wstring_view::npos || point == 0 || point + 1 == domain.size())
        return false;
    return settings->zones.empty() || settings->zones.contains(std::wstring(domain.substr(point)));
}
