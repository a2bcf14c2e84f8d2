#include "filters/PeopleSearchService.h"

#include "foundation/CSectionDebug.h"
#include "foundation/TextCodec.h"

#include <mutex>

namespace {

constexpr char kDefaultUrl[] = "https://people-search.invalid/SEARCH";

CSectionDebug g_lock{L"PeopleSearchService"};
PeopleSearchService g_testService;

} // namespace

PeopleSearchService GetPeopleSearchService()
{
    {
        std::scoped_lock lock(g_lock);
        if (!g_testService.url.empty())
            return g_testService;
    }
    return {FromUtf8(ZELK_PEOPLE_SEARCH_URL), FromUtf8(ZELK_PEOPLE_SEARCH_PARTNER)};
}

bool IsPeopleSearchConfigured()
{
    return GetPeopleSearchService().url != FromUtf8(kDefaultUrl);
}

void SetPeopleSearchServiceForTests(PeopleSearchService service)
{
    std::scoped_lock lock(g_lock);
    g_testService = std::move(service);
}
