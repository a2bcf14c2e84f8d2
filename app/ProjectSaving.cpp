#include "app/ProjectSaving.h"

bool SaveProject(CZELK3_Window&)
{
    return false;
}

bool SaveProjectAs(CZELK3_Window&)
{
    return false;
}
