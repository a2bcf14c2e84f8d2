/*
 * Finds and parses the resources file. Load takes the given folder or else the first candidate
 * folder near the program, reads the file's bytes and hands them to Parse. Parse fills the theme
 * list from the XML. The folder is stored only after both steps succeed, and FindTheme then
 * searches the themes by id in document order.
 */
#include "app/CZelkResources.h"

#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Errors such as a missing path or no permission are reported as absence rather than thrown, and a
// directory does not count as a file.
bool Exists(const std::wstring& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(ToUtf8(path), ec);
}

// "#RRGGBB"; nothing for any other text.
std::optional<std::uint32_t> ParseColour(const char* text)
{
    // Example: "#1A2B3C" passes both checks and becomes 0x1A2B3C, while "1A2B3C" and "#1A2B3" are
    // rejected.
    if (text[0] != '#' || std::char_traits<char>::length(text) != 7)
        return std::nullopt;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text + 1, &end, 16);
    // A non-hex character among the six digits stops strtoul early and is caught here.
    if (*end != '\0')
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace

std::wstring CZelkResources::ProgramFolder()
{
    std::error_code ec;
    // Resolves the /proc/self/exe link to the running binary. On any error the result is empty,
    // and CandidateFolders then returns no folders.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::wstring() : FromUtf8(exe.parent_path().string()) + L"/";
}

std::vector<std::wstring> CZelkResources::CandidateFolders(const std::wstring& programFolder)
{
    if (programFolder.empty())
        return {};
    const std::wstring& program = programFolder;
    // Example: the program folder "/opt/z/bin/" gives "/opt/z/bin/resources/",
    // "/opt/z/bin/../share/zelk3/" and "/opt/z/bin/../../resources/", left unnormalised.
    return {program + L"resources/", program + L"../share/zelk3/", program + L"../../resources/"};
}

std::wstring CZelkResources::FindFolder(const std::wstring& programFolder)
{
    for (const std::wstring& candidate : CandidateFolders(programFolder)) {
        if (Exists(candidate + kFileName))
            return candidate;
    }
    return {};
}

CZelkResources::Status CZelkResources::Load(const std::wstring& folder)
{
    std::wstring found = folder.empty() ? FindFolder(ProgramFolder()) : folder;
    // Adding the trailing slash lets callers pass "/data/res" or "/data/res/" alike before
    // kFileName is appended.
    if (!found.empty() && found.back() != L'/')
        found += L'/';
    std::string bytes;
    if (found.empty() || !Exists(found + kFileName))
        return Status::Missing;
    // A read failure counts as Corrupt rather than Missing, because the file was just seen to
    // exist.
    if (!ReadFileBytes(found + kFileName, bytes) || !Parse(bytes))
        return Status::Corrupt;
    m_folder = found;
    return Status::Loaded;
}

bool CZelkResources::Parse(const std::string& bytes)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8))
        return false;
    const pugi::xml_node root = doc.child("ZelkResources");
    if (!root)
        return false;
    // Themes are gathered in a local list, so a bad Theme element leaves m_themes as it was.
    std::vector<RIBBON_THEME> themes;
    for (const pugi::xml_node node : root.children("Theme")) {
        const auto primary = ParseColour(node.attribute("primary").value());
        const auto secondary = ParseColour(node.attribute("secondary").value());
        const auto tertiary = ParseColour(node.attribute("tertiary").value());
        // One bad colour rejects the whole document. A missing id reads as 0.
        if (!primary || !secondary || !tertiary)
            return false;
        themes.push_back({node.attribute("id").as_int(), FromUtf8(node.attribute("file").value()),
                          *primary, *secondary, *tertiary});
    }
    m_themes = std::move(themes);
    return true;
}

std::optional<RIBBON_THEME> CZelkResources::FindTheme(int id) const
{
    for (const RIBBON_THEME& theme : m_themes)
        if (theme.id == id)
            return theme;
    return std::nullopt;
}
