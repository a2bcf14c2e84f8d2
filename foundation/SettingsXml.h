#pragma once
// The settings document shared by the settings file, the last-project file,
// the project settings inside a project file, settings backups and preset
// files:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <Zelk_Settings CompactMode="1" version="3.1.7234.2170">
//   <TAB><Item CompactMode="1" type="0" name="..." sValue="..."/>
//   </Zelk_Settings>
//
// with CR LF after every line. Names and texts have "\" doubled and LF, CR
// and TAB written as "\n", "\r" and "\t" before XML escaping, so a value's
// line breaks survive attribute white-space normalisation. Free functions,
// no state; any thread.
#include "foundation/ZK_INTERNAL_SETTINGS.h"

#include <string>
#include <string_view>
#include <vector>

// The document for items in their order, as UTF-8 bytes; withDeclaration
// puts the XML declaration line first.
std::string WriteSettingsXml(const std::vector<ZK_INTERNAL_SETTINGS>& items, bool withDeclaration);

// Parses a document (a leading byte-order mark is accepted) and gives the
// items to merge, in document order. Reading stops at the first item with no
// name; an item with an unknown type or without its type or value attribute is
// skipped. False when the bytes are not a well-formed document or its root is
// not "Zelk_Settings" (items is then left empty).
bool ReadSettingsXml(std::string_view utf8, std::vector<ZK_INTERNAL_SETTINGS>& items);

// The backslash escapes of the document's names and texts, also used by the
// program's other documents that carry texts with line breaks (the string
// tables): "\" doubled, LF, CR and TAB as "\n", "\r" and "\t". Unescaping
// leaves unknown escapes as they are.
std::wstring EscapeText(std::wstring_view text);
std::wstring UnescapeText(std::wstring_view text);
