/*
 * TempDir makes a fresh folder under the system temporary folder with mkdtemp and, on destruction,
 * removes it with all its contents, ignoring errors. ScopedEnv sets a variable and, at scope end,
 * restores its earlier value or unsets it if it had none.
 */
#include "tests/support/TempDir.h"

#include "foundation/TextCodec.h"

#include <stdexcept>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zelk-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the created path.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::wstring TempDir::Path(const std::wstring& relative) const
{
    // Round-trips through UTF-8, so the wide and narrow forms name the same path.
    return FromUtf8(PathUtf8(ToUtf8(relative)));
}

std::string TempDir::PathUtf8(const std::string& relative) const
{
    return m_path.string() + "/" + relative;
}

ScopedEnv::ScopedEnv(std::string name, const std::string& value) : m_name(std::move(name))
{
    if (const char* old = std::getenv(m_name.c_str()))
        m_old = old;
    ::setenv(m_name.c_str(), value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (m_old)
        ::setenv(m_name.c_str(), m_old->c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}
