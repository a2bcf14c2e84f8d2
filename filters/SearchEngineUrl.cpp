#include "filters/SearchEngineUrl.h"

#include "filters/CSearchEngines.h"

bool IsSearchEngineUrl(std::wstring_view url)
{
    return theSearchEngines.IsSearchEngineUrl(url);
}
