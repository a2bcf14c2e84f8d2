/*
 * Walks the arguments in order. Switches can only set the silence flag, and the other arguments
 * compete to become the project file.
 */
#include "app/CZelkCommandLineInfo.h"

#include "platform/Locale.h"

void CZelkCommandLineInfo::Parse(const std::vector<std::wstring>& arguments)
{
    for (const std::wstring& argument : arguments)
        ParseParam(argument);
}

void CZelkCommandLineInfo::ParseParam(const std::wstring& argument)
{
    if (argument.starts_with(L'-')) {
        const std::size_t dashes = argument.starts_with(L"--") ? 2 : 1;
        if (platform::EqualsNoCase(std::wstring_view(argument).substr(dashes), L"Silence"))
            m_bSilence = true;
        return;
    }
    // The first one wins: later paths are ignored, and an empty argument never claims the slot.
    if (m_strFileName.empty() && !argument.empty())
        m_strFileName = argument;
}
