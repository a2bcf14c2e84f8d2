#pragma once
// The program's data files (the queue file, the results files) are XML
// written one element a line, so they can be written and read a line at a
// time, with progress, however large. These helpers carry such a file to or
// from a plain file or an entry of a ZIP archive, and turn one element into
// its line and back.
//
// Plain files are written through WriteFileAtomically: a failed or cancelled
// write leaves the old file as it was and no temporary file. One thread at a
// time per file; nothing here takes a lock or dispatches messages.
#include <pugixml.hpp>

#include <functional>
#include <string>
#include <string_view>

class CZipContainer;

// Writes each piece of bytes produce hands to write. With zip, into the entry
// named by name's file-name part (dropped when anything fails); without, into
// the file name, whose folder is made when missing. False when produce
// answers false or any step fails.
using DataFileWrite = std::function<bool(std::string_view bytes)>;
bool WriteDataFile(const std::wstring& name, CZipContainer* zip,
                   const std::function<bool(const DataFileWrite& write)>& produce);

// Hands each line of the file (or of zip's entry named by name's file-name
// part), decoded from UTF-8 and without its line end, to onLine until it
// answers false. False when the source does not open or a read fails (an
// I/O, inflate or CRC error, or a line above 16 MiB); stopping early is no
// failure.
bool ReadDataFile(const std::wstring& name, CZipContainer* zip,
                  const std::function<bool(const std::wstring& line)>& onLine);

// `<Name a="v" b="w"/>`: the element's attributes in order, values escaped
// for a double-quoted attribute, with TAB, LF, CR and other control
// characters as character references, so they come back as they were.
std::string FormatElementLine(const pugi::xml_node& element);

// The element the line holds (its first), parsed into document; a null node
// when the line does not parse.
pugi::xml_node ParseElementLine(std::wstring_view line, pugi::xml_document& document);
