/*
 * Builds the browser content panel: the page control on the left and, to its right, a hidden side
 * panel holding the read-only source editor and a search box. The constructor lays both out, shows
 * string 158 in the source and navigates only if the page control was created. Each completed
 * document then reaches LoadSource, which replaces the source text with the page's HTML. The
 * button and the Enter key both run FindFrom, which searches the source and offers to wrap to the
 * top.
 */
#include "app/browser/ZBR_Dialog.h"

#include "app/AppMessageBox.h"
#include "app/browser/ZBR_HTMLCtrl.h"
#include "config/ScintillaOps.h"
#include "foundation/CStringTable.h"
#include "foundation/GlobalSettings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

namespace {

// The last search text of every browser tab.
wxString& LastSearchText()
{
    // A search in another tab with a different text makes the next search here start at the top.
    static wxString text;
    return text;
}

const wxColour kNavy(0, 0, 128);
const wxColour kGrey(144, 144, 144);
const wxColour kWhite(255, 255, 255);

} // namespace

ZBR_Dialog::ZBR_Dialog(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    m_address = theTransientSettings.GetString(L"BrowseURL");
    SetLabel(m_address);

    // The side panel is made before the page but added after it, so the page sits on the left; it
    // starts hidden to match m_sourceShown being false.
    m_side = new wxPanel(this);
    m_source = new wxStyledTextCtrl(m_side, kSourceId);
    StyleSource();
    auto* search = new wxStaticBoxSizer(wxVERTICAL, m_side, "Search");
    wxWindow* box = search->GetStaticBox();
    m_searchText = new wxTextCtrl(box, kSearchTextId, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxTE_PROCESS_ENTER);
    m_regularExpression = new wxCheckBox(box, kRegularExpressionId, "Regular expression");
    m_caseSensitive = new wxCheckBox(box, kCaseSensitiveId, "Case sensitive");
    auto* findNext = new wxButton(box, kFindNextId, "Find next");
    search->Add(m_searchText, 0, wxEXPAND | wxALL, 4);
    search->Add(m_regularExpression, 0, wxLEFT | wxRIGHT | wxTOP, 4);
    search->Add(m_caseSensitive, 0, wxLEFT | wxRIGHT | wxTOP, 4);
    search->Add(findNext, 0, wxALIGN_RIGHT | wxALL, 4);
    auto* side = new wxBoxSizer(wxVERTICAL);
    side->Add(m_source, 1, wxEXPAND);
    side->Add(search, 0, wxEXPAND | wxTOP, 4);
    m_side->SetSizer(side);
    m_side->Hide();

    // The page control keeps a reference to this dialog, and Create may fail; a failed one is
    // still laid out but never navigated.
    m_html = new ZBR_HTMLCtrl(*this);
    const bool made = m_html->Create(this, kHtmlId);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_html, 1, wxEXPAND);
    sizer->Add(m_side, 1, wxEXPAND | wxLEFT, 4);
    SetSizer(sizer);

    findNext->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFindInSource(); });
    m_searchText->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnFindInSource(); });

    // String 158 fills the source until a document completes; the editor is then locked so only
    // LoadSource changes it.
    m_source->SetText(LoadStringText(158));
    m_source->SetReadOnly(true);
    if (made)
        m_html->Navigate(m_address);
}

void ZBR_Dialog::StyleSource()
{
    wxStyledTextCtrl& s = *m_source;
    s.StyleSetFont(wxSTC_STYLE_DEFAULT, wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE));
    ScintillaSetStyle(s, wxSTC_STYLE_DEFAULT, kNavy, kWhite);
    // StyleClearAll copies the default style to every style, so the per-style colours below must
    // follow it or they would be overwritten.
    s.StyleClearAll();
    ScintillaSetStyle(s, wxSTC_H_DEFAULT, kNavy, kWhite);
    for (const int style : {wxSTC_H_TAG, wxSTC_H_TAGUNKNOWN, wxSTC_H_ATTRIBUTE,
                            wxSTC_H_ATTRIBUTEUNKNOWN, wxSTC_H_DOUBLESTRING, wxSTC_H_SINGLESTRING,
                            wxSTC_H_TAGEND, wxSTC_H_SCRIPT})
        ScintillaSetStyle(s, style, kGrey, kWhite);
    ScintillaSetStyle(s, wxSTC_H_NUMBER, wxColour(0, 128, 128), kWhite);
    ScintillaSetStyle(s, wxSTC_H_COMMENT, wxColour(144, 144, 0), kWhite);
    s.SetCaretLineVisible(false);
    s.StyleSetHotSpot(wxSTC_H_SCRIPT, false);
    s.StyleSetUnderline(41, true);
    for (const int indicator : {0, 1, 2})
        s.IndicatorSetStyle(indicator, wxSTC_INDIC_HIDDEN);
    s.StyleSetBold(wxSTC_H_ENTITY, true);
    // Width 0 hides all three margins, fold markers included.
    for (const int margin : {1, 0, 2}) {
        s.SetMarginWidth(margin, 0);
        s.SetMarginSensitive(margin, true);
    }
    ScintillaDefineMarker(s, wxSTC_MARKNUM_FOLDEROPEN, wxSTC_MARK_MINUS, kWhite, wxColour(0, 0, 255));
    ScintillaDefineMarker(s, wxSTC_MARKNUM_FOLDER, wxSTC_MARK_PLUS, kWhite, *wxBLACK);
    for (const int marker : {wxSTC_MARKNUM_FOLDERSUB, wxSTC_MARKNUM_FOLDERTAIL,
                             wxSTC_MARKNUM_FOLDEREND, wxSTC_MARKNUM_FOLDEROPENMID,
                             wxSTC_MARKNUM_FOLDERMIDTAIL})
        ScintillaDefineMarker(s, marker, wxSTC_MARK_EMPTY, kWhite, *wxBLACK);
    s.SetLexer(wxSTC_LEX_HTML);
    s.SetWrapMode(wxSTC_WRAP_WORD);
    s.SetEOLMode(wxSTC_EOL_CRLF);
}

void ZBR_Dialog::ToggleSource()
{
    m_sourceShown = !m_sourceShown;
    m_side->Show(m_sourceShown);
    Layout();
}

void ZBR_Dialog::LoadSource()
{
    m_html->GetDocumentHtml([this](bool ok, const std::wstring& html) {
        if (!ok || html.empty())
            return;
        // Line ends become CRLF: every CR is dropped and one is put before each LF, so "a\r\nb\n"
        // becomes "a\r\nb\r\n"; the reserve leaves room for one added CR per 32 characters.
        std::wstring text;
        text.reserve(html.size() + html.size() / 32);
        for (const wchar_t c : html) {
            if (c == L'\r')
                continue;
            if (c == L'\n')
                text += L'\r';
            text += c;
        }
        // The editor is read-only, so it is unlocked just for the new text; a failed or empty read
        // leaves the old text in place.
        m_source->SetReadOnly(false);
        m_source->SetText(text);
        m_source->SetReadOnly(true);
    });
}

void ZBR_Dialog::OnFindInSource()
{
    FindFrom(false);
}

void ZBR_Dialog::FindFrom(bool retry)
{
    const wxString text = m_searchText->GetValue();
    if (text.empty())
        return;
    // A new text, or a retry, moves the caret to the top so the search starts there.
    if (text != LastSearchText() || retry) {
        m_source->SetSelection(0, 0);
        LastSearchText() = text;
    }
    // Taken after any reset: a miss from the top means no match at all, while a miss further down
    // may still match above.
    const bool atTop = m_source->GetSelectionEnd() <= 0;
    if (ScintillaFindNext(*m_source, text, true, m_caseSensitive->GetValue(), false,
                          m_regularExpression->GetValue()))
        return;
    if (atTop) {
        AppMessageBox(this, 446, 0, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // After Yes the retry resets to the top, so a second miss shows message 446 and the recursion
    // stops there.
    if (AppMessageBox(this, 520, 0, MB_YESNO | MB_ICONQUESTION) == IDYES)
        FindFrom(true);
}
