#pragma once
// The program's texts by id: the string table ("String" elements) and the
// captions of the ribbon and menu commands ("Command" elements), read from a
// strings document:
//
//   <ZelkStrings version="3.1.7234">
//     <String id="239">Zelk 3 is running ...</String>
//     <Command id="329">Start</Command>
//   </ZelkStrings>
//
// The texts use the backslash escapes of the settings files ("\r\n"). The
// English document is compiled in; a language pack has the same form.
//
// A text is data: callers never hand one to printf. Placeholders are filled
// with FormatStringText.
//
// Threads: the active table (theStringTable) is filled on the UI thread at
// start, before any other thread reads it; afterwards it is only read.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class CStringTable
{
public:
    // Replaces the table by the document's texts. False, and the table left
    // as it was, when the bytes are not a strings document.
    bool LoadXml(std::string_view utf8);
    // Lays other's texts over these: a text of other replaces the one of its
    // id; ids other lacks keep their text here.
    void Overlay(const CStringTable& other);

    std::optional<std::wstring> FindString(std::uint32_t id) const;
    std::optional<std::wstring> FindCommand(std::uint32_t id) const;
    // The document's "version" attribute.
    const std::wstring& Version() const { return m_version; }

private:
    std::wstring m_version;
    std::map<std::uint32_t, std::wstring> m_strings;
    std::map<std::uint32_t, std::wstring> m_commands;
};

// The texts the program shows: the built-in English ones, with the active
// language pack laid over them.
extern CStringTable theStringTable;

// Makes theStringTable the built-in English table again.
void LoadBuiltinStrings();

// The string of id from theStringTable; empty when it has none.
std::wstring LoadStringText(std::uint32_t id);
// The caption of a command; empty when it has none.
std::wstring CommandCaption(std::uint32_t id);
