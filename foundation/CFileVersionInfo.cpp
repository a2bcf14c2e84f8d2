/*
 * Builds a version record from the build's numbers for the running program, from the version text
 * of a language pack's strings document, or not at all. Create resets first and recognises the
 * running program by comparing canonical paths with /proc/self/exe. Any other file is
 * size-checked, read and loaded as XML, and its version text is parsed into major, minor, build
 * and revision words.
 */
#include "foundation/CFileVersionInfo.h"

#include "foundation/CStringTable.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"

#include <filesystem>
#include <system_error>

namespace {

// A language pack is a small strings document; anything larger is not one.
constexpr std::uintmax_t kLargestPack = 16 * 1024 * 1024;

// canonical resolves symbolic links and "..", so the program reached through a link still matches;
// an error gives an empty path.
std::filesystem::path Canonical(const std::filesystem::path& path)
{
    std::error_code ec;
    auto resolved = std::filesystem::canonical(path, ec);
    return ec ? std::filesystem::path() : resolved;
}

bool IsRunningProgram(const std::wstring& path)
{
    const auto self = Canonical("/proc/self/exe");
    // The empty check keeps two failed resolutions from comparing equal.
    return !self.empty() && self == Canonical(ToUtf8(path));
}

// Up to four dot-separated decimal numbers of 16 bits; at least three.
bool ParseVersion(const std::wstring& text, std::uint16_t (&parts)[4])
{
    std::size_t count = 0;
    std::uint32_t value = 0;
    bool digits = false;
    // The loop runs one past the end with a pretended '.', so the last number is stored like the
    // others. Example: "1.2.3" stores 1, 2, 3 (count 3, parts[3] keeps the caller's zero); "1..2",
    // "1.2.", a fifth number or 70000 fail.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const wchar_t c = i < text.size() ? text[i] : L'.';
        if (c >= L'0' && c <= L'9') {
            value = value * 10 + static_cast<std::uint32_t>(c - L'0');
            if (value > 0xFFFF)
                return false;
            digits = true;
        } else if (c == L'.' && digits && count < 4) {
            parts[count++] = static_cast<std::uint16_t>(value);
            value = 0;
            digits = false;
        } else {
            return false;
        }
    }
    return count >= 3;
}

VS_FIXEDFILEINFO MakeRecord(const std::uint16_t (&parts)[4])
{
    VS_FIXEDFILEINFO fixed;
    fixed.dwSignature = VS_FIXEDFILEINFO::kSignature;
    fixed.dwStrucVersion = 0x00010000;
    fixed.dwFileVersionMS = static_cast<std::uint32_t>(parts[0]) << 16 | parts[1];
    fixed.dwFileVersionLS = static_cast<std::uint32_t>(parts[2]) << 16 | parts[3];
    fixed.dwProductVersionMS = fixed.dwFileVersionMS;
    fixed.dwProductVersionLS = fixed.dwFileVersionLS;
    return fixed;
}

} // namespace

VS_FIXEDFILEINFO CFileVersionInfo::ProgramRecord()
{
    const std::uint16_t parts[4] = {ZELK_VERSION_MAJOR, ZELK_VERSION_MINOR, ZELK_VERSION_BUILD,
                                    ZELK_BUILD_NUMBER};
    return MakeRecord(parts);
}

bool CFileVersionInfo::CreateForProgram()
{
    Reset();
    m_fixed = ProgramRecord();
    m_valid = true;
    return true;
}

bool CFileVersionInfo::Create(const std::wstring& path)
{
    Reset();
    if (path.empty())
        return false;
    if (IsRunningProgram(path))
        return CreateForProgram();
    std::error_code ec;
    const auto size = std::filesystem::file_size(ToUtf8(path), ec);
    std::string bytes;
    CStringTable pack;
    // The size is checked before reading, so an oversized file is refused without being loaded;
    // LoadXml decides whether the bytes are a strings document.
    if (ec || size > kLargestPack || !ReadFileBytes(path, bytes) || !pack.LoadXml(bytes))
        return false;
    return CreateFromVersionText(pack.Version());
}

bool CFileVersionInfo::CreateFromVersionText(const std::wstring& text)
{
    std::uint16_t parts[4] = {};
    if (!ParseVersion(text, parts))
        return false;
    m_fixed = MakeRecord(parts);
    m_valid = true;
    return true;
}

void CFileVersionInfo::Reset()
{
    m_fixed = {};
    m_valid = false;
}
