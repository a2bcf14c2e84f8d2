#pragma once
// The program's help: an HTML help book shown by wxHtmlHelpController. The
// book is a project file (".hhp") or a packed book (".htb", a zip of pages).
// UI thread; one instance, owned by the application object.
#include <memory>
#include <string>

class wxFileSystemHandler;
class wxHtmlHelpController;

class CZelkHelp
{
public:
    CZelkHelp();
    ~CZelkHelp();
    CZelkHelp(const CZelkHelp&) = delete;
    CZelkHelp& operator=(const CZelkHelp&) = delete;

    // Uses the book at path from now on (it need not exist yet).
    void Initialize(const std::wstring& bookPath);
    // Releases the help window and the book.
    void Release();

    const std::wstring& BookPath() const { return m_bookPath; }
    // Shows a topic of the book ("welcome.htm"); false when the book cannot
    // be read.
    bool DisplayTopic(const std::wstring& topic);

private:
    std::wstring m_bookPath;
    std::unique_ptr<wxHtmlHelpController> m_controller;
    bool m_bookAdded = false;
    wxFileSystemHandler* m_zipHandler = nullptr; // added by Initialize, owned by wx until removed
};
