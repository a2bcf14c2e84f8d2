#include "app/ProjectLoading.h"

bool LoadProject(CZELK3_Window&, const std::wstring&)
{
    return false;
}
