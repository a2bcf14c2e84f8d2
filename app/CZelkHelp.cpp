/*
 * Shows help topics from a book that is loaded on first use. Initialize registers a zip
 * file-system handler and makes a fresh controller, DisplayTopic adds the book the first time it
 * is needed, and Release undoes both.
 */
#include "app/CZelkHelp.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>

CZelkHelp::CZelkHelp() = default;

CZelkHelp::~CZelkHelp()
{
    Release();
}

void CZelkHelp::Initialize(const std::wstring& bookPath)
{
    // A repeated Initialize first drops the previous controller and handler, so this object keeps
    // only one zip handler registered.
    Release();
    // Packed books are zip files read through wx's file system.
    m_zipHandler = new wxZipFSHandler;
    wxFileSystem::AddHandler(m_zipHandler);
    m_bookPath = bookPath;
    m_controller = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE);
}

void CZelkHelp::Release()
{
    m_controller.reset();
    m_bookAdded = false;
    if (m_zipHandler)
        delete wxFileSystem::RemoveHandler(m_zipHandler);
    m_zipHandler = nullptr;
}

bool CZelkHelp::DisplayTopic(const std::wstring& topic)
{
    if (!m_controller)
        return false;
    // A book that failed to load is tried again on the next call, because m_bookAdded stays false.
    if (!m_bookAdded)
        m_bookAdded = m_controller->AddBook(wxFileName(m_bookPath), false);
    return m_bookAdded && m_controller->Display(topic);
}
