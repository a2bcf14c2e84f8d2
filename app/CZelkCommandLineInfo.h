#pragma once
// The program's command line: the switch "Silence" (written "-Silence" or
// "--Silence", any case) skips the first-run dialog; the first other
// argument is a project file to open once the main window is up. Other
// switches are ignored. UI thread, at start.
#include <string>
#include <vector>

class CZelkCommandLineInfo
{
public:
    void Parse(const std::vector<std::wstring>& arguments);
    // One argument (not the program name).
    void ParseParam(const std::wstring& argument);

    bool m_bSilence = false;
    std::wstring m_strFileName;
};
