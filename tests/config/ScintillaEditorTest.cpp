/*
 * Tests the styled-text helpers: swapping a dialog's text control for a wxStyledTextCtrl,
 * searching in both directions, selecting a match, and setting a style's colours. The rig builds a
 * frame with one 200×100 text control of id 1209 in a vertical sizer, then asks
 * ScintillaReplaceControl to put an editor in that slot. Search results are compared as character
 * indexes counted with CountCharacters rather than raw editor positions. This keeps accented, CJK
 * and emoji text comparable with plain expectations. Each search case tears the sizer down so the
 * next one starts from a fresh editor.
 */
#include "config/ScintillaEditor.h"

#include "tests/config/PageRig.h"

#include <wx/stc/stc.h>
#include <wx/textctrl.h>

namespace {

// A fixture that builds a frame holding a text control with id 1209 and swaps that control for a
// styled editor.
class ScintillaEditor : public PageRig
{
protected:
    wxStyledTextCtrl* Editor(const std::wstring& text)
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxTextCtrl(frame, 1209, "", wxDefaultPosition, wxSize(200, 100)), 1,
                   wxEXPAND);
        frame->SetSizer(sizer);
        // The replacement finds the control by id within the frame and takes over its id and its
        // sizer slot.
        wxStyledTextCtrl* editor = ScintillaReplaceControl(1209, frame);
        EXPECT_TRUE(editor);
        if (editor)
            editor->SetText(text);
        return editor;
    }

    // The characters selected.
    static std::wstring Selected(wxStyledTextCtrl* editor)
    {
        return editor->GetSelectedText().ToStdWstring();
    }
    static int SelectionIndex(wxStyledTextCtrl* editor)
    {
        // Counts characters rather than editor positions up to the selection start, so in "Été
        // été" the second word is at 4 even though its UTF-8 byte offset is larger.
        return editor->CountCharacters(0, editor->GetSelectionStart());
    }
};

} // namespace

TEST_F(ScintillaEditor, ReplacesTheItemInItsSlotWithTheSameId)
{
    // An id with no window in the frame gives null.
    EXPECT_EQ(ScintillaReplaceControl(4711, frame), nullptr);
    wxStyledTextCtrl* editor = Editor(L"");
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->GetId(), 1209);
    EXPECT_EQ(frame->FindWindow(1209), editor);
    EXPECT_TRUE(frame->GetSizer()->GetItem(editor));
}

TEST_F(ScintillaEditor, FindsEachOccurrenceOnceInOrderBothWays)
{
    const struct
    {
        const wchar_t* text;
        const wchar_t* search;
        bool matchCase;
        bool wholeWord;
        bool regExp;
        std::vector<int> found; // character indexes, forwards from the start
    } cases[] = {
        {L"abab", L"ab", true, false, false, {0, 2}},
        {L"Été été ÉTÉ", L"été", false, false, false, {0, 4, 8}},
        {L"Été été ÉTÉ", L"été", true, false, false, {4}},
        {L"東京と東京", L"東京", true, false, false, {0, 3}},
        {L"cat concat cat_ cat", L"cat", true, true, false, {0, 16}},
        {L"a1 é22 ü333", L"[éü]\\d+", true, false, true, {3, 7}},
        {L"x😀y😀", L"😀", true, false, false, {1, 3}},
    };
    for (const auto& c : cases) {
        wxStyledTextCtrl* editor = Editor(c.text);
        // Searching starts from an empty selection at the start of the text.
        editor->SetSelection(0, 0);
        std::vector<int> forward;
        // The search loop ends when nothing more is found; the cap of ten also stops it if a
        // search kept returning true.
        while (ScintillaFindNext(*editor, c.search, true, c.matchCase, c.wholeWord, c.regExp) &&
               forward.size() < 10)
            forward.push_back(SelectionIndex(editor));
        EXPECT_EQ(forward, c.found) << c.text << " / " << c.search;

        // The backward pass starts from the end, and each hit is put in front so the list can be
        // compared in forward order.
        editor->GotoPos(editor->GetLength());
        std::vector<int> backward;
        while (ScintillaFindNext(*editor, c.search, false, c.matchCase, c.wholeWord, c.regExp) &&
               backward.size() < 10)
            backward.insert(backward.begin(), SelectionIndex(editor));
        EXPECT_EQ(backward, c.found) << c.text << " / " << c.search << " backwards";
        // Clearing the sizer deletes the editor, so the next case can build a new one with the
        // same id.
        frame->GetSizer()->Clear(true);
    }
}

TEST_F(ScintillaEditor, BackwardsFromTheStartFindsNothing)
{
    wxStyledTextCtrl* editor = Editor(L"abc abc");
    editor->SetSelection(0, 0);
    // A backward search from position 0 finds nothing.
    EXPECT_FALSE(ScintillaFindNext(*editor, L"abc", false, true, false, false));
    // Searching the whole text for "c a" in "abc abc" returns its character start 2 and selects
    // it.
    EXPECT_EQ(ScintillaFindSelect(*editor, kFindMatchCase, 0, editor->GetLength(), L"c a"), 2);
    EXPECT_EQ(Selected(editor), L"c a");
}

TEST_F(ScintillaEditor, SetStyleWithoutSizeOrFontChangesOnlyColours)
{
    wxStyledTextCtrl* editor = Editor(L"");
    // Colours are given as 0xBBGGRR, so 0x0000FF reads back as red and 0x00FF00 as green.
    ScintillaSetStyle(*editor, 5, 0x800000, 0xFFFFFF, 12, L"Courier New");
    ScintillaSetStyle(*editor, 5, 0x0000FF, 0x00FF00);
    EXPECT_EQ(editor->StyleGetForeground(5), wxColour(255, 0, 0));
    EXPECT_EQ(editor->StyleGetBackground(5), wxColour(0, 255, 0));
    // The size of 12 set by the first call stays, because the second call passes no size or font.
    EXPECT_EQ(editor->StyleGetSize(5), 12);
}
