#pragma once
// The file form of the registry stand-in:
//
//   <registry>
//     <key name="Software"><key name="Varnholt"><key name="Zelk 3">
//       <value name="FirstRun" type="REG_DWORD">1</value>
//       <value name="NewsUrl" type="REG_SZ">http://...</value>
//     </key></key></key>
//   </registry>
//
// REG_EXPAND_SZ is kept like REG_SZ, REG_BINARY as hexadecimal digits.
#include "platform/RegistryKey.h"

#include <string>

// The document for the tree below root (root's own name is not written).
std::string FormatRegistryXml(const RegistryKey& root);

// Reads a document into root (emptied first). False when the text is not
// such a document: root then holds what a text cut short or damaged held
// before the damage (without the element being read there), and nothing for
// another document or one that nests deeper than RegistryKey::kMaxDepth.
// Keys without a usable name and values of unknown type or malformed data
// are skipped.
bool ParseRegistryXml(const std::string& text, RegistryKey& root);
