#pragma once
// The "Test" side of the search-engine editor: runs one engine of the
// working list against its search site. "First query" builds the engine's
// search URL for the phrase, downloads the real request with the engine's
// headers and shows the link page a crawl would get, with the NEXT link;
// "Next query" does the same for that link. The log, the link page, the
// page and its source and the engine's XML are shown by tab; Find searches
// the source. Each test records the engine's status, check date and last
// error in the working list.
//
// One download at a time, on its own thread; the window stays live while it
// runs. A test whose headers could add lines of their own, or whose request
// cannot be built, fails before anything is sent. UI thread.
#include "config/searchengines/BenchDownload.h"

#include <wx/panel.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class BenchPageView;
class CSearchEngines;
class wxButton;
class wxCheckBox;
class wxNotebook;
class wxStyledTextCtrl;
class wxTextCtrl;

class EngineTestBench : public wxPanel
{
public:
    enum Tab
    {
        kTabLog,
        kTabResult,
        kTabOriginalHtml,
        kTabOriginalSource,
        kTabEngineXml,
    };

    struct HOOKS
    {
        // The id the property grid's "UniqueID" shows.
        std::function<std::uint32_t()> gridEngine;
        // A test changed the engine: its row and grid anew.
        std::function<void(std::uint32_t id)> engineChanged;
        // A test ended, whether or not it downloaded; nextDue after a first
        // page with a NEXT link.
        std::function<void(bool nextDue)> testEnded;
        // A download started or ended.
        std::function<void()> busyChanged;
    };

    EngineTestBench(wxWindow* parent, CSearchEngines& list, HOOKS hooks);

    // Tests of the phrase with that engine, and of the next-page link.
    // Nothing starts while a download runs.
    void FirstQuery(std::uint32_t engineId);
    void NextQuery();
    bool IsTesting() const { return m_download.IsRecorded(); }
    void EnableQueries(bool enable);
    // Stops a running test without its completion (the dialog closes).
    void Cancel();
    // Empties the log, the page and the views (the view switch).
    void ClearTexts();
    // Shows a tab's text in the text view or the page view.
    void ShowTab(int tab);
    // Finds the find text in the page source from the selection's end.
    void Find();

    const std::wstring& Log() const { return m_log; }
    const std::wstring& PageSource() const { return m_pageSource; }
    const std::wstring& ResultPage() const { return m_resultPage; }
    wxTextCtrl* PhraseEdit() const { return m_phrase; }
    wxTextCtrl* NextLinkEdit() const { return m_nextLink; }
    wxTextCtrl* FindEdit() const { return m_findText; }
    wxCheckBox* RegExpBox() const { return m_regExp; }
    wxNotebook* Tabs() const { return m_tabs; }
    wxStyledTextCtrl* TextView() const { return m_text; }
    BenchPageView* PageView() const { return m_page; }

private:
    void BuildControls();
    void Request(const ZK_SEARCH_ENGINE& engine, const std::wstring& failure);
    void FailStart(const std::wstring& reason);
    void OnDownloaded(TEST_DOWNLOAD download);
    void ShowText(const std::wstring& text);
    void ShowPage(const std::wstring& html);
    std::wstring EngineXml() const;
    bool FindIn(std::size_t start, std::size_t& begin, std::size_t& end) const;

    CSearchEngines& m_list;
    HOOKS m_hooks;
    BenchDownload m_download{*this};

    std::wstring m_log;
    std::wstring m_pageSource;
    std::wstring m_resultPage;
    std::optional<std::uint32_t> m_testedId;
    std::wstring m_searchUrl;
    bool m_nextPage = false;

    wxTextCtrl* m_phrase = nullptr;
    wxTextCtrl* m_nextLink = nullptr;
    wxButton* m_first = nullptr;
    wxButton* m_next = nullptr;
    wxNotebook* m_tabs = nullptr;
    wxStyledTextCtrl* m_text = nullptr;
    BenchPageView* m_page = nullptr;
    wxTextCtrl* m_findText = nullptr;
    wxCheckBox* m_regExp = nullptr;
};
