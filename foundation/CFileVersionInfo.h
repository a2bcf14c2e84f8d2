#pragma once
// The version record of the program or of one of its data modules (a
// language pack). The program's own record is compiled in from the build's
// version numbers; a language pack gives the "version" of its strings
// document. Any other file has no version. One object per reader; any thread.
#include <cstdint>
#include <string>

// The fixed part of a version record; valid only with kSignature.
struct VS_FIXEDFILEINFO
{
    static constexpr std::uint32_t kSignature = 0xFEEF04BD;

    std::uint32_t dwSignature = 0;
    std::uint32_t dwStrucVersion = 0;
    std::uint32_t dwFileVersionMS = 0; // major << 16 | minor
    std::uint32_t dwFileVersionLS = 0; // build << 16 | revision
    std::uint32_t dwProductVersionMS = 0;
    std::uint32_t dwProductVersionLS = 0;
    std::uint32_t dwFileFlagsMask = 0;
    std::uint32_t dwFileFlags = 0;
    std::uint32_t dwFileOS = 0;
    std::uint32_t dwFileType = 0;
    std::uint32_t dwFileSubtype = 0;
    std::uint32_t dwFileDateMS = 0;
    std::uint32_t dwFileDateLS = 0;

    bool operator==(const VS_FIXEDFILEINFO&) const = default;
};

class CFileVersionInfo
{
public:
    virtual ~CFileVersionInfo() { Reset(); }

    // The running program's record.
    bool CreateForProgram();
    // The record of the file at path: the program's own when path is the
    // running program, a language pack's version, else none. Resets first;
    // false, the object empty, when the file has no version.
    bool Create(const std::wstring& path);
    void Reset();

    bool IsValid() const { return m_valid; }
    // All zero after a reset or a failed create.
    const VS_FIXEDFILEINFO& GetFixedInfo() const { return m_fixed; }
    std::uint16_t GetFileVersionMajor() const { return m_fixed.dwFileVersionMS >> 16; }
    std::uint16_t GetFileVersionMinor() const { return m_fixed.dwFileVersionMS & 0xFFFF; }
    std::uint16_t GetFileVersionBuild() const { return m_fixed.dwFileVersionLS >> 16; }

    // The program's "major.minor.build.revision" as a record.
    static VS_FIXEDFILEINFO ProgramRecord();

private:
    bool CreateFromVersionText(const std::wstring& text);

    VS_FIXEDFILEINFO m_fixed;
    bool m_valid = false;
};
