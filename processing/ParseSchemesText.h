#pragma once
// Parsing the text of a schemes document, as the loader and the scheme
// editor both read it: UTF-8 through pugixml, a single text child kept as it
// is, and the root element checked by name. Any thread.
#include <pugixml.hpp>

#include <string>

// False with a failure text (SchemesFailures.h) when the text is not
// well-formed XML or its root element is not rootName.
bool ParseSchemesText(const std::wstring& text, const std::wstring& rootName,
                      pugi::xml_document& document, std::wstring& failure);
