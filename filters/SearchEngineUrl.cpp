#include "filters/SearchEngineUrl.h"

bool IsSearchEngineUrl(std::wstring_view /*url*/)
{
    return false;
}
