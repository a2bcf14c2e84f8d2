#pragma once
// The tests are built knowing their fixtures, the source tree and the
// programs beside them only relative to the folder of the test program, so no
// object holds the absolute path of a tree and a clone in another folder is
// served whole from the compiler cache. TestPath makes such a path absolute.
#include <string>

std::string TestPath(const std::string& relative);
