#include "filters/PendingProtocolCalls.h"

std::string ConvertSwfToHtml(std::string_view /*movie*/)
{
    return {};
}
