/*
 * Gives the shell an idle engine's answers: nothing to stop, and exit always allowed.
 */
#include "app/MainCoreSeam.h"

void CoreSetMainWindow(CZELK3_Window*) {}

void CoreStopProcess() {}

bool CoreCanExit()
{
    return true;
}

void CoreExiting() {}

void CoreSetSchemesXml(const std::wstring&) {}
