#include "foundation/StringResources.h"

std::wstring LoadStringResource(unsigned /*id*/)
{
    return {};
}
