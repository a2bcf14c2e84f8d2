#pragma once
// How a project opened from a file reads its queue: everything, but local
// files and pseudo-URL items only when the project itself starts that way
// (a file is outside input; it must not make the program read local files
// or start searches the user never chose).
#include "engine/QueueLoadSwitches.h"

class CZelkSettings;

QueueLoadSwitches ProjectFileSwitches(const CZelkSettings& project);
