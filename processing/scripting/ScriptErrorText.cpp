/*
 * Builds the user-facing texts for script failures. DescribeScriptError joins a limit text, or the
 * error's name and message, with a quote of the failing source line, which TrimmedLine extracts
 * and SourceQuote formats. ScriptStateText maps a host state number to its text, and
 * UnavailableObjectText explains an object that scripts cannot use.
 */
#include "processing/scripting/ScriptErrorText.h"

#include "platform/Locale.h"

namespace {

constexpr wchar_t kTimeLimitText[] = L"The script ran longer than 1 second and was ended";
constexpr wchar_t kMemoryLimitText[] = L"The script used more than 32 MiB of memory and was ended";

// The trimmed text of line number (counted from 0, blank lines too), or
// nothing.
std::wstring TrimmedLine(const std::wstring& script, int number)
{
    std::size_t start = 0;
    for (int i = 0; i < number; ++i) {
        // Skips one newline per line number. When the script has fewer lines than that, the answer
        // is empty.
        start = script.find(L'\n', start);
        if (start == std::wstring::npos)
            return {};
        ++start;
    }
    // When no newline follows, find gives npos and the oversized count makes substr take the rest
    // of the script.
    std::wstring line = script.substr(start, script.find(L'\n', start) - start);
    std::erase(line, L'\r');
    return platform::Trim(line);
}

std::wstring SourceQuote(const std::wstring& script, int line)
{
    if (line < 1)
        return {};
    const std::wstring text = TrimmedLine(script, line - 1);
    if (text.empty())
        return {};
    return L"Source code (error, line " + std::to_wstring(line - 1) + L", position 0):\n>>>> " +
           text + L"\n";
}

std::wstring WithDescription(const wchar_t* text, const std::wstring& description)
{
    return description.empty() ? std::wstring(text) : text + (L". " + description);
}

} // namespace

std::wstring DescribeScriptError(const ScriptError& error, const std::wstring& script)
{
    std::wstring text;
    if (error.limit == ScriptError::Limit::Time) {
        text = std::wstring(kTimeLimitText) + L".";
    } else if (error.limit == ScriptError::Limit::Memory) {
        text = std::wstring(kMemoryLimitText) + L".";
    } else {
        // A missing name falls back to "Error". With an empty message, the text ends "Error. "
        // with no closing period.
        text = (error.name.empty() ? L"Error" : error.name) + L". ";
        if (!error.message.empty())
            text += error.message + L".";
    }
    // The blank-line separator is appended even when no source line is quoted.
    return text + L"\r\n\r\n" + SourceQuote(script, error.line);
}

std::wstring ScriptStateText(int state, const std::wstring& description)
{
    switch (state) {
    case 1:
        return L"Bad object state (Internal error).";
    case 2:
        return L"Bad parameter (Internal error).";
    case 3:
        return L"Not enough memory.";
    case 4:
        return L"Can't initialize scripting engine.";
    case 5:
        return WithDescription(L"Script parse error", description);
    case 6:
        return L"Script file not found.";
    case 7:
        return WithDescription(L"Script execution error", description);
    default:
        return L"Unknown error.";
    }
}

std::wstring UnavailableObjectText(const std::wstring& object)
{
    return L"The script uses " + object +
           L", which scripts do not have here: they run without ActiveX objects, files or "
           L"programs, and reach the program only through zelk3. The script would fail when it "
           L"reaches that line.";
}
