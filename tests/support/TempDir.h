#pragma once
// A private temporary folder removed with everything in it at scope end, and
// an environment variable set for a scope.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder with a trailing '/', or a path inside it.
    std::wstring Path(const std::wstring& relative = {}) const;
    std::string PathUtf8(const std::string& relative = {}) const;

private:
    std::filesystem::path m_path;
};

class ScopedEnv
{
public:
    ScopedEnv(std::string name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};
