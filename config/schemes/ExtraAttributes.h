#pragma once
// Properties of a schemes-document element that the scheme editor neither
// shows nor changes (a field's "removesymb" and "maxrsymb", a step's "Name",
// anything newer): name and UTF-8 value in document order. The editor writes
// them back after its own attributes, so a save keeps what the engine reads.
#include <string>
#include <utility>
#include <vector>

using ExtraAttributes = std::vector<std::pair<std::string, std::string>>;
