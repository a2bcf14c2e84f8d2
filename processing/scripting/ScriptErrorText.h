#pragma once
// The texts of script errors: the host's state texts, and the description of
// one error (its name where the old engine gave a code, its message, and
// the script line it happened on). Pure functions; any thread.
#include <string>

struct ScriptError
{
    enum class Limit
    {
        None,
        Time,
        Memory
    };

    Limit limit = Limit::None;
    std::wstring name; // "SyntaxError", "ReferenceError", ...
    std::wstring message;
    int line = 0; // 1 for the script's first line; 0 unknown
};

// "<name>. <message>." and, when the line is known and not blank,
// "\r\n\r\nSource code (error, line <line - 1>, position 0):\n>>>> <line>\n";
// a limit's own text in place of name and message.
std::wstring DescribeScriptError(const ScriptError& error, const std::wstring& script);

// The text of a host state (ScriptHost::State) with its description.
std::wstring ScriptStateText(int state, const std::wstring& description);

// The script uses an object of the older engine (ActiveXObject, ...) that
// scripts do not have here.
std::wstring UnavailableObjectText(const std::wstring& object);
