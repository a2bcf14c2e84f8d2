#pragma once
// A path value: the full path and its parts kept in step, so that code can
// change one part and get a consistent full path back. After every operation
//   full path = folder + file name,  file name = title + extension,
// where the folder is empty or ends with '/', and the extension is empty or
// starts with the dot of the last component's last dot (".xml").
//
// A value type used by one thread at a time; copies are independent. Nothing
// here changes the process's current directory.
#include <cstddef>
#include <string>

// The special folders the program asks for, by their Windows CSIDL numbers.
constexpr int CSIDL_PERSONAL = 5;       // the user's documents folder
constexpr int CSIDL_LOCAL_APPDATA = 28; // local application data ($XDG_DATA_HOME)

// Appends '/' to a non-empty text that does not end with one. (The name is
// the one the program has always used; the separator here is '/'.)
std::wstring AddBackslash(std::wstring text);

class CFilePath
{
public:
    // A loaded library's handle from dlopen; null stands for the program itself.
    using ModuleHandle = void*;

    CFilePath() = default;
    CFilePath(std::wstring fullPath);
    CFilePath(const wchar_t* fullPath) : CFilePath(std::wstring(fullPath)) {}
    // A path in the file system's bytes (UTF-8).
    CFilePath(const std::string& fullPath);
    CFilePath(const char* fullPath) : CFilePath(std::string(fullPath)) {}
    // The module's file path (null: the program itself). The text overloads
    // above keep a literal from landing here.
    explicit CFilePath(ModuleHandle module);
    explicit CFilePath(std::nullptr_t) : CFilePath(ModuleHandle{}) {}

    const std::wstring& GetFullPath() const { return m_fullPath; }
    const std::wstring& GetFolder() const { return m_folder; }
    const std::wstring& GetFileName() const { return m_fileName; }
    const std::wstring& GetTitle() const { return m_title; }
    const std::wstring& GetExtension() const { return m_extension; }

    void SetFullPath(std::wstring fullPath);
    // For texts the program builds: a name holding sub-folders ("Zelk3/%s")
    // moves them into the folder part.
    void SetFileName(const std::wstring& fileName);
    // For names that come from data (aliases, store or library names): a name
    // that is empty, "." or "..", or holds a separator or NUL is refused and
    // the path stays as it was. True when the name was taken.
    bool SetFileNameFromData(const std::wstring& fileName);
    // A leading dot is added to a non-empty text that lacks one; an empty
    // text leaves the title alone as the file name.
    void SetExtension(const std::wstring& extension);
    void SetFolder(const std::wstring& folder);
    void AppendFolder(const std::wstring& folder);
    // The folder becomes GetSpecialFolderPath(csidl); the file name is kept.
    void SetSpecialFolder(int csidl);
    // The full path becomes the module's path; unchanged when it cannot be read.
    void SetModulePath(ModuleHandle module = nullptr);
    // The module's folder, keeping the file name (unchanged on failure).
    void SetModuleFolder(ModuleHandle module = nullptr);
    // The module's file name, keeping the folder (unchanged on failure).
    void SetModuleFileName(ModuleHandle module = nullptr);

    // The folder for CSIDL_LOCAL_APPDATA or CSIDL_PERSONAL, created when
    // missing, with a trailing '/'; empty for other numbers or on failure.
    static std::wstring GetSpecialFolderPath(int csidl);

    // True when the folder part names a directory that can be entered.
    bool FolderExists() const;
    // True when the full path names an existing file or folder; '*' and '?'
    // in it are wildcards, and then any match counts.
    bool FileExists() const;
    // Creates the folder part and its missing parents, each private (0700);
    // the program grants no wider access, so the flag changes nothing.
    // 0 when the folder exists or was made, else an errno value (ENOTDIR when
    // a part of it exists as a file).
    int CreateFolder(bool withEveryoneAccess = false) const;
    // Case-insensitive: a text with a leading dot is compared with the
    // extension, any other text with the extension without its dot.
    bool IsExtensionEqual(const std::wstring& text) const;

private:
    void Parse();
    void Rebuild();

    std::wstring m_fullPath;
    std::wstring m_folder;
    std::wstring m_fileName;
    std::wstring m_title;
    std::wstring m_extension;
};
