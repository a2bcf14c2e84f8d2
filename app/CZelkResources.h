#pragma once
// The program's resources: the folder that holds "ZelkResources.xml" (the
// ribbon's colour themes), the help book "help/Zelk3ENG.hhp" and the
// language packs "lang/<name>.xml". It lies beside the program, in the
// installed data folder, or (a build tree) in the source tree's resources/.
// Data only: nothing in it is ever run. UI thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One ribbon theme: a colour scheme of the ribbon's art (0xRRGGBB).
struct RIBBON_THEME
{
    int id = 0;
    std::wstring file; // the theme's name, as "OFFICE2007BLACK.INI"
    std::uint32_t primary = 0;
    std::uint32_t secondary = 0;
    std::uint32_t tertiary = 0;
};

class CZelkResources
{
public:
    enum class Status
    {
        Loaded,
        Missing,
        Corrupt
    };

    // The file whose presence marks a resource folder.
    static constexpr wchar_t kFileName[] = L"ZelkResources.xml";

    // The folders searched for the program in programFolder (with a
    // trailing '/'), first match wins, each with a trailing '/': beside the
    // program (where every build puts them), an installation's
    // "../share/zelk3/", the source tree two levels up.
    static std::vector<std::wstring> CandidateFolders(const std::wstring& programFolder);
    // The first of them that holds kFileName; empty when none does.
    static std::wstring FindFolder(const std::wstring& programFolder);
    // The folder of the running program, with a trailing '/'.
    static std::wstring ProgramFolder();

    // Reads the resource file of folder (empty: the first candidate that
    // holds one). Missing: no such file; Corrupt: it is not a resources
    // document. Either way the object stays empty.
    Status Load(const std::wstring& folder = {});

    // The folder in use, with a trailing '/'; empty until loaded.
    const std::wstring& Folder() const { return m_folder; }
    std::wstring LanguageFolder() const { return m_folder + L"lang/"; }
    std::wstring DefaultHelpBook() const { return m_folder + L"help/Zelk3ENG.hhp"; }

    std::optional<RIBBON_THEME> FindTheme(int id) const;

private:
    bool Parse(const std::string& bytes);

    std::wstring m_folder;
    std::vector<RIBBON_THEME> m_themes;
};
