/*
 * Runs a test of one search engine from the editor's working list and shows what came back.
 * FirstQuery or NextQuery picks the engine and URL. Request then checks the request and headers
 * and starts the download, and OnDownloaded hands the finished download to ReadTestPage and writes
 * the engine's updated copy back into the list. A test that cannot start goes through FailStart
 * instead. The log, page source and link page are kept as strings, and ShowTab copies the one a
 * tab needs into the text view or the page view, which share the space under the tab strip.
 */
#include "config/searchengines/EngineTestBench.h"

#include "app/AppMessageBox.h"
#include "config/searchengines/BenchPageView.h"
#include "config/searchengines/EditEngine.h"
#include "engine/ExtraHeaders.h"
#include "filters/CSearchEngines.h"
#include "foundation/CRegExpHelper.h"
#include "foundation/FormatStringText.h"
#include "foundation/TextCodec.h"
#include "platform/Locale.h"

#include <pugixml.hpp>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

#include <sstream>

namespace {

// Captions in the order of the Tab enum, because the notebook's page index is used as a Tab value.
constexpr const char* kTabTitles[] = {"Log", "Result", "Original HTML", "Original Source",
                                      "Engine XML"};
constexpr const wchar_t* kSeeLog = L"Incorrect compiled URL. See log.";

} // namespace

EngineTestBench::EngineTestBench(wxWindow* parent, CSearchEngines& list, HOOKS hooks)
    : wxPanel(parent, wxID_ANY), m_list(list), m_hooks(std::move(hooks))
{
    BuildControls();
    // Choosing the log tab shows the text view and hides the page view from the start.
    ShowTab(kTabLog);
}

void EngineTestBench::BuildControls()
{
    // Builds one row of label, stretching edit and button, and returns the new edit and button
    // through the reference parameters so the members exist before their events are bound.
    const auto row = [this](int labelId, const char* label, wxTextCtrl*& edit, int editId,
                            wxButton*& button, int buttonId, const char* caption) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        auto* text = new wxStaticText(this, labelId, label);
        text->SetMinSize(wxSize(100, -1));
        line->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        edit = new wxTextCtrl(this, editId);
        line->Add(edit, 1, wxRIGHT, 6);
        button = new wxButton(this, buttonId, caption);
        line->Add(button);
        return line;
    };
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row(1329, "Search phrase", m_phrase, 1198, m_first, 1029, "First query"), 0,
               wxEXPAND | wxBOTTOM, 4);
    sizer->Add(row(1350, "Next link", m_nextLink, 1214, m_next, 1037, "Next query"), 0,
               wxEXPAND | wxBOTTOM, 4);
    // A default phrase lets First query run at once; an empty trimmed phrase ends the test without
    // a download.
    m_phrase->SetValue("mp3");
    // First query tests the engine the property grid shows at the time of the click, not the one
    // tested last.
    m_first->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FirstQuery(m_hooks.gridEngine()); });
    m_next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { NextQuery(); });

    // The notebook pages are empty 1x1 panels, so only the tab strip is used; the content is drawn
    // by m_text or m_page below it, and the notebook is added with proportion 0 so it takes only
    // the strip's height.
    m_tabs = new wxNotebook(this, 1384);
    for (const char* title : kTabTitles)
        m_tabs->AddPage(new wxPanel(m_tabs, wxID_ANY, wxDefaultPosition, wxSize(1, 1)), title);
    m_tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                 [this](wxBookCtrlEvent& event) { ShowTab(event.GetSelection()); });
    sizer->Add(m_tabs, 0, wxEXPAND);

    // Long lines stall the toolkit's own text controls.
    m_text = new wxStyledTextCtrl(this, 1197);
    m_text->SetCodePage(wxSTC_CP_UTF8);
    m_text->StyleSetFont(wxSTC_STYLE_DEFAULT, wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE));
    m_text->StyleClearAll();
    // CRLF line ends match the text that WithCrLf prepares for the views.
    m_text->SetEOLMode(wxSTC_EOL_CRLF);
    m_text->SetReadOnly(true);
    m_page = new BenchPageView(this, 1338);
    // A next link picked in the page view goes into the edit through ChangeValue, which sends no
    // text event.
    m_page->onNextLink = [this](const wxString& url) { m_nextLink->ChangeValue(url); };
    // Both views claim the remaining height; ShowTab hides one of them so the other fills it.
    sizer->Add(m_text, 1, wxEXPAND);
    sizer->Add(m_page, 1, wxEXPAND);

    auto* find = new wxBoxSizer(wxHORIZONTAL);
    m_findText = new wxTextCtrl(this, 1196);
    find->Add(m_findText, 1, wxRIGHT, 6);
    auto* findButton = new wxButton(this, 1025, "Find");
    findButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Find(); });
    find->Add(findButton, 0, wxRIGHT, 6);
    m_regExp = new wxCheckBox(this, 1385, "RegExp");
    find->Add(m_regExp, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(find, 0, wxEXPAND | wxTOP, 4);
    SetSizer(sizer);
}

void EngineTestBench::EnableQueries(bool enable)
{
    m_first->Enable(enable);
    m_next->Enable(enable);
}

void EngineTestBench::Cancel()
{
    // The busy state is read before cancelling so that busyChanged fires only when a download was
    // running.
    const bool busy = IsTesting();
    m_download.Cancel();
    if (busy && m_hooks.busyChanged)
        m_hooks.busyChanged();
}

void EngineTestBench::FirstQuery(std::uint32_t engineId)
{
    if (IsTesting())
        return;
    // m_nextPage tells ReadTestPage which kind of page comes back, and m_testedId is cleared so a
    // failed lookup leaves no engine from an earlier test.
    m_nextPage = false;
    const std::wstring phrase = platform::Trim(m_phrase->GetValue().ToStdWstring());
    m_log.clear();
    m_testedId.reset();
    // An empty phrase is treated like an unknown engine: the cleared log is shown and the test
    // ends at once.
    const auto engine = phrase.empty() ? std::nullopt : m_list.FindById(engineId);
    if (!engine) {
        ShowTab(kTabLog);
        m_hooks.testEnded(false);
        return;
    }
    m_testedId = engineId;
    m_searchUrl = m_list.BuildStartUrl(engineId, phrase);
    // The status is zeroed in the list before the request so that the bits ReadTestPage ORs in
    // describe only this test.
    EditEngine(m_list, engineId, [](ZK_SEARCH_ENGINE& e) {
        e.uiCheckStatus = 0;
        return true;
    });
    m_log = L"ZELK URL: " + m_searchUrl;
    Request(*engine, L"Incorrect compiled URL: ");
}

void EngineTestBench::NextQuery()
{
    if (IsTesting())
        return;
    m_nextPage = true;
    const std::wstring url = platform::Trim(m_nextLink->GetValue().ToStdWstring());
    m_log.clear();
    m_testedId.reset();
    // The link itself decides the engine, through its URL, not the grid. Unlike FirstQuery, the
    // status is not reset, so the bits this page adds join those the first page left.
    const auto engine = url.empty() ? std::nullopt : m_list.FindEngineOfUrl(url);
    if (!engine) {
        ShowTab(kTabLog);
        m_hooks.testEnded(false);
        return;
    }
    m_testedId = engine->uiUniqueID;
    m_searchUrl = url;
    m_log = L"ZELK URL: " + url;
    Request(*engine, L"Incorrect compiled NEXT URL: ");
}

// The download of the current search URL with the engine's headers; a
// request that cannot be built or headers that are refused fail the test
// before anything is sent.
void EngineTestBench::Request(const ZK_SEARCH_ENGINE& engine, const std::wstring& failure)
{
    // An empty result means the search URL could not become a request; the failure text then names
    // the search URL.
    const std::wstring requestUrl = m_list.BuildRequestUrl(m_searchUrl);
    if (requestUrl.empty()) {
        FailStart(failure + m_searchUrl);
        return;
    }
    m_log += L"\r\nHTTP URL: " + requestUrl;
    const std::wstring refused = HeaderTextFault(engine.csHTTPHeaders);
    if (!refused.empty()) {
        FailStart(refused);
        return;
    }
    ShowPage(L"Please wait... downloading.");
    // The old source is cleared first, so Find has nothing out of date to search while the
    // download runs.
    m_pageSource.clear();
    // The callback delivers the finished download to OnDownloaded; a false return means nothing
    // started, and the failure text then names the request URL.
    const bool started = m_download.Start(requestUrl, engine.csHTTPHeaders,
                                          [this](TEST_DOWNLOAD done) { OnDownloaded(std::move(done)); });
    if (!started) {
        FailStart(failure + requestUrl);
        return;
    }
    // The query buttons stay off until OnDownloaded turns them back on.
    EnableQueries(false);
    if (m_hooks.busyChanged)
        m_hooks.busyChanged();
    ShowTab(kTabLog);
}

// Called only after m_testedId is set. The status is replaced rather than ORed, and the reason
// becomes the engine's last error.
void EngineTestBench::FailStart(const std::wstring& reason)
{
    m_log += L"\r\n" + reason;
    ShowPage(kSeeLog);
    EditEngine(m_list, *m_testedId, [&](ZK_SEARCH_ENGINE& e) {
        e.uiCheckStatus = ZK_SEARCH_ENGINE::CHECK_HOST_NOT_FOUND;
        e.LastError = reason;
        return true;
    });
    m_hooks.engineChanged(*m_testedId);
    ShowTab(kTabLog);
    m_hooks.testEnded(false);
}

void EngineTestBench::OnDownloaded(TEST_DOWNLOAD download)
{
    // The engine is looked up again now rather than kept from the start. Grid edits made during
    // the download therefore survive, and an engine removed meanwhile gives null. ReadTestPage
    // changes only the copy's status, check date and last error before the whole copy is written
    // back.
    auto engine = m_testedId ? m_list.FindById(*m_testedId) : std::nullopt;
    const TEST_PAGE page =
        ReadTestPage(m_list, m_searchUrl, m_nextPage, download, engine ? &*engine : nullptr);
    m_log += page.logAdded;
    m_pageSource = page.pageSource;
    m_resultPage = page.resultPage;
    // An empty link clears the edit; ChangeValue raises no text event.
    if (page.nextLink)
        m_nextLink->ChangeValue(*page.nextLink);
    if (engine) {
        EditEngine(m_list, engine->uiUniqueID, [&](ZK_SEARCH_ENGINE& e) {
            e = *engine;
            return true;
        });
        m_hooks.engineChanged(engine->uiUniqueID);
    }
    EnableQueries(true);
    if (m_hooks.busyChanged)
        m_hooks.busyChanged();
    // Without results the current tab is drawn again, so it shows the new log or source.
    ShowTab(page.showResult ? static_cast<int>(kTabResult) : m_tabs->GetSelection());
    // nextDue tells the owner that a next page is ready to be tested.
    m_hooks.testEnded(page.nextDue);
}

void EngineTestBench::ClearTexts()
{
    m_pageSource.clear();
    m_log.clear();
    m_resultPage.clear();
    ShowText({});
    ShowPage({});
}

void EngineTestBench::ShowTab(int tab)
{
    // ChangeSelection sends no page-changed event, so ShowTab is not entered again.
    if (m_tabs->GetSelection() != tab)
        m_tabs->ChangeSelection(static_cast<std::size_t>(tab));
    // Log, source and XML are plain text; Result and Original HTML are rendered by the page view.
    const bool text = tab == kTabLog || tab == kTabOriginalSource || tab == kTabEngineXml;
    switch (tab) {
    case kTabLog:
        ShowText(m_log);
        break;
    case kTabResult:
        ShowPage(m_resultPage);
        break;
    case kTabOriginalHtml:
        ShowPage(m_pageSource);
        break;
    case kTabOriginalSource:
        ShowText(m_pageSource);
        break;
    // Any value beyond the listed tabs also lands here and shows the XML.
    default:
        ShowText(EngineXml());
        break;
    }
    m_text->Show(text);
    m_page->Show(!text);
    // Layout is needed after showing and hiding so that the visible view takes the freed space.
    Layout();
}

void EngineTestBench::ShowText(const std::wstring& text)
{
    // Scintilla refuses SetText on a read-only document, so the view is unlocked around the
    // change; emptying the undo buffer keeps undo from bringing back the previous text.
    m_text->SetReadOnly(false);
    m_text->SetText(text);
    m_text->SetReadOnly(true);
    m_text->EmptyUndoBuffer();
}

void EngineTestBench::ShowPage(const std::wstring& html)
{
    m_page->SetPage(html);
}

std::wstring EngineTestBench::EngineXml() const
{
    // The XML belongs to the engine the grid shows, which may differ from the one tested last.
    auto engine = m_list.FindById(m_hooks.gridEngine());
    if (!engine)
        return L"No engine";
    pugi::xml_document document;
    CSearchEngines::ExchangeEngine(*engine, document.append_child("Engine"), true);
    std::ostringstream xml;
    // Only the Engine element is printed, tab-indented in UTF-8, then widened and given CRLF ends
    // for the text view.
    document.first_child().print(xml, "\t", pugi::format_default, pugi::encoding_utf8);
    return WithCrLf(FromUtf8(xml.str()));
}

// start and the returned begin and end are indices into m_pageSource. Example: start 100 and a
// five-character match at 5 of the rest give begin 105 and end 110.
bool EngineTestBench::FindIn(std::size_t start, std::size_t& begin, std::size_t& end) const
{
    // A start at or past the end finds nothing, which also covers an empty source.
    if (start >= m_pageSource.size())
        return false;
    const std::wstring needle = m_findText->GetValue().ToStdWstring();
    const std::wstring_view rest = std::wstring_view(m_pageSource).substr(start);
    if (m_regExp->GetValue()) {
        if (!CRegExpHelper::FindFirst(needle, rest, begin, end))
            return false;
    } else {
        // Plain search ignores case by lowering both sides.
        const std::size_t at = platform::ToLower(rest).find(platform::ToLower(needle));
        if (at == std::wstring::npos)
            return false;
        begin = at;
        end = at + needle.size();
    }
    begin += start;
    end += start;
    return true;
}

void EngineTestBench::Find()
{
    if (m_findText->IsEmpty() || m_pageSource.empty())
        return;
    // Positions are the page source's: it is what the text view must show.
    if (m_tabs->GetSelection() != kTabOriginalSource)
        ShowTab(kTabOriginalSource);
    // The selection end is a byte position in the UTF-8 view; CountCharacters turns it into a
    // character count where the search resumes, so repeated Finds step forward through the
    // matches.
    const std::size_t start =
        static_cast<std::size_t>(m_text->CountCharacters(0, m_text->GetSelectionEnd()));
    // The selection is dropped first, so a declined or failed search leaves the caret at the top.
    m_text->SetEmptySelection(0);
    std::size_t begin = 0, end = 0;
    bool found = FindIn(start, begin, end);
    // Only a search that did not begin at 0 offers to wrap around.
    if (!found && start > 0) {
        if (AppMessageBoxText(this, L"String not found. Try to find from begin?",
                              MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        found = FindIn(0, begin, end);
    }
    if (!found) {
        AppMessageBoxText(this, L"String not found", MB_OK);
        return;
    }
    // PositionRelative turns the character indices back into the view's byte positions.
    m_text->SetSelection(m_text->PositionRelative(0, static_cast<int>(begin)),
                         m_text->PositionRelative(0, static_cast<int>(end)));
    m_text->EnsureCaretVisible();
}
