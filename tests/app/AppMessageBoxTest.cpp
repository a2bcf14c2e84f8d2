/*
 * Tests AppMessageBox in a running app. AppRunner's DialogRecorder records each dialog instead of
 * showing it, with its buttons, style, title and message, and answers with a preset button id.
 * Each test closes the main window and runs the loop, so the app ends.
 */
#include "app/AppMessageBox.h"

#include "app/CZELK3_Window.h"
#include "foundation/CStringTable.h"
#include "tests/app/AppRunner.h"

#include <gtest/gtest.h>

#include <wx/msgdlg.h>

namespace {

using Labels = std::vector<std::wstring>;

long IconOf(long wxStyle)
{
    return wxStyle & (wxICON_ERROR | wxICON_WARNING | wxICON_INFORMATION | wxICON_QUESTION);
}

} // namespace

// The style's button bits pick the buttons, its icon bits the icon; the
// pressed button comes back as the program's answer.
TEST(AppMessageBox, ButtonsIconsAndAnswersFollowTheStyle)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    // Each case gives a style, the button the dialog pretends was pressed, and the expected
    // buttons, icon and answer. MB_OK pressed as Cancel answers IDCLOSE. The question icon maps to
    // the information icon. MB_ABORTRETRYIGNORE, 6 and 7 get only a Close button.
    const struct
    {
        long style;
        int pressed; // what the dialog answers
        Labels buttons;
        long icon;
        int answer;
    } cases[] = {
        {MB_OK, wxID_OK, {L"OK", L"Close"}, wxICON_INFORMATION, IDOK},
        {MB_OK, wxID_CANCEL, {L"OK", L"Close"}, wxICON_INFORMATION, IDCLOSE},
        {MB_OKCANCEL | MB_ICONHAND, wxID_CANCEL, {L"OK", L"Cancel"}, wxICON_ERROR, IDCANCEL},
        {MB_ABORTRETRYIGNORE, wxID_OK, {L"Close"}, wxICON_INFORMATION, IDCLOSE},
        {MB_YESNOCANCEL | MB_ICONQUESTION,
         wxID_NO,
         {L"Yes", L"No", L"Cancel"},
         wxICON_INFORMATION,
         IDNO},
        {MB_YESNOCANCEL, wxID_CANCEL, {L"Yes", L"No", L"Cancel"}, wxICON_INFORMATION, IDCANCEL},
        {MB_YESNO | MB_ICONEXCLAMATION, wxID_YES, {L"Yes", L"No"}, wxICON_WARNING, IDYES},
        {MB_RETRYCANCEL | MB_ICONASTERISK,
         wxID_OK,
         {L"Retry", L"Cancel"},
         wxICON_INFORMATION,
         IDRETRY},
        {6, wxID_OK, {L"Close"}, wxICON_INFORMATION, IDCLOSE},
        {7, wxID_OK, {L"Close"}, wxICON_INFORMATION, IDCLOSE},
    };
    for (const auto& c : cases) {
        DialogRecorder& dialogs = runner.Dialogs();
        // Cleared for each case, so exactly one dialog must be recorded by it.
        dialogs.dialogs.clear();
        dialogs.answer = c.pressed;
        // Streaming c.style into each check tells which case failed.
        EXPECT_EQ(AppMessageBox(nullptr, 239, 0, c.style), c.answer) << c.style;
        ASSERT_EQ(dialogs.dialogs.size(), 1u) << c.style;
        EXPECT_EQ(dialogs.dialogs[0].buttons, c.buttons) << c.style;
        EXPECT_EQ(IconOf(dialogs.dialogs[0].style), c.icon) << c.style;
    }
    runner.App().MainWindow()->Close();
    runner.Run();
}

TEST(AppMessageBox, TextsComeFromTheStringTable)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    CStringTable pack;
    ASSERT_TRUE(pack.LoadXml("<ZelkStrings version=\"3.1.7234\">"
                             "<String id=\"9001\">Save %1 to %2?</String>"
                             "<String id=\"9002\">Saving</String></ZelkStrings>"));
    // The overlay adds strings 9001 and 9002 to the table AppMessageBox reads.
    theStringTable.Overlay(pack);
    DialogRecorder& dialogs = runner.Dialogs();

    AppMessageBox(nullptr, 9001, 9002, MB_OK, {L"a.zelkz", L"/data"});
    AppMessageBox(nullptr, 9002, 0, MB_OK);
    ASSERT_EQ(dialogs.dialogs.size(), 2u);
    EXPECT_EQ(dialogs.dialogs[0].title, L"Saving");
    // %1 and %2 are replaced by the arguments in order.
    EXPECT_EQ(dialogs.dialogs[0].message, L"Save a.zelkz to /data?");
    // With a caption id of 0 the dialog gets the default title.
    EXPECT_EQ(dialogs.dialogs[1].title, L"Zelk 3");

    // A text the table lacks: nothing is shown, and the answer is Cancel.
    EXPECT_EQ(AppMessageBox(nullptr, 9999, 0, MB_YESNO), IDCANCEL);
    // Still two: the missing text showed no dialog.
    EXPECT_EQ(dialogs.dialogs.size(), 2u);
    runner.App().MainWindow()->Close();
    runner.Run();
}
