#pragma once
// Reading one "Scheme" element of the schemes document into its parser: the
// flags of its "Info" element, then its "Parser" elements as steps and its
// "Replacement" elements as rules, each in document order. The steps and
// rules the parser had are dropped first; its name, variables, filters and
// results target are left alone.
//
// Called by the schemes loader (and tests) while no run is active.
#include <pugixml.hpp>

class CZelkRegExpParser;

// scheme must hold an "Info" element; without one nothing is changed and the
// answer is false.
bool ReadSchemeInto(CZelkRegExpParser& parser, pugi::xml_node scheme);
