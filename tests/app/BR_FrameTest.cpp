// The scan-error report form: filled once per tab from the values of its own
// report, every value shown as text, no secret of the settings in it.
#include "app/browser/BR_Frame.h"

#include "app/CZELK3_Window.h"
#include "app/browser/FillReportForm.h"
#include "foundation/BuiltinResources.h"
#include "foundation/GlobalSettings.h"
#include "tests/app/AppRunner.h"
#include "tests/app/HtmlCtrlRig.h"
#include "tests/support/ScopedSettings.h"

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>

#include <algorithm>

namespace {

std::string FormPage()
{
    // A missing form resource gives an empty page rather than a failure here.
    return std::string(FindBuiltinResource(BR_Frame::kFormPage).value_or(std::string_view()));
}

bool Contains(const std::wstring& text, const std::wstring& part)
{
    return text.find(part) != std::wstring::npos;
}

// The value of a field of the form as the page shows it.
std::wstring FieldValue(AppRunner& runner, CHtmlCtrl& html, const std::string& id)
{
    ScriptAnswer answer;
    // The script is retried until it answers, as the page may still be loading. When PumpUntil's
    // limit passes, the last answer's text is returned anyway; a missing field yields the script's
    // null.
    runner.PumpUntil([&] {
        answer = RunAndWait(runner, html,
                            "(function() { var f = document.getElementById('" + id +
                                "'); return f ? f.value : null; })()");
        return answer.ok;
    });
    return answer.text;
}

} // namespace

TEST(FillReportForm, ValuesAreTextAndSecretsStayOut)
{
    ScopedSettings app(theAppSettings);
    ScopedSettings project(theProjectSettings);
    // Passwords in both stores must not reach the page.
    theAppSettings.SetString(L"ProxyPassword", L"s3cret-proxy");
    theProjectSettings.SetString(L"AuthBasicPassword", L"s3cret-basic");
    theProjectSettings.SetString(L"InitialUrl", L"http://127.0.0.1/a?b=1&c=<2>");
    // The description and the links carry quotes, markup and a closing textarea tag. The second
    // link holds the text #ERROR#, which must come out as it went in.
    const std::wstring page =
        FillReportForm(FormPage(), L"it's \"bad\" & <b>bold</b>",
                       L"http://127.0.0.1/x</textarea><script>alert(1)</script>\r\n"
                       L"http://127.0.0.2/#ERROR#");
    ASSERT_FALSE(page.empty());
    EXPECT_FALSE(Contains(page, L"<script>"));
    EXPECT_TRUE(Contains(page, L"&lt;/textarea&gt;&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_TRUE(Contains(page, L"it&#39;s &quot;bad&quot; &amp; &lt;b&gt;bold&lt;/b&gt;"));
    EXPECT_TRUE(Contains(page, L"http://127.0.0.2/#ERROR#")) << "a value is never filled in turn";
    EXPECT_FALSE(Contains(page, L"s3cret"));
    EXPECT_FALSE(Contains(page, L"#ZELK_SETTINGS#"));
    EXPECT_FALSE(Contains(page, L"#PROJECT_SETTINGS#"));
    // InitialUrl is escaped once inside the settings document and again with the page, so <2>
    // becomes &amp;lt;2&amp;gt;.
    EXPECT_TRUE(Contains(page, L"c=&amp;lt;2&amp;gt;")) << "the settings document, escaped again";
}

TEST(BR_Frame, TwoReportsInARowEachKeepTheirOwnLinks)
{
    AppRunner runner;
    ASSERT_TRUE(runner.Start({"-Silence"}));
    wxAuiNotebook& tabs = *runner.App().MainWindow()->Tabs();
    const std::wstring links[] = {L"http://127.0.0.1/first\r\nhttp://127.0.0.1/a</textarea>",
                                  L"http://127.0.0.1/second"};
    const std::wstring errors[] = {L"document contains links, but those links does not "
                                   L"extracted on scan process",
                                   L""};
    BR_Frame* frames[2] = {};
    // Both reports are opened before either is read, so opening the second must leave the first
    // tab's form untouched.
    for (int i = 0; i < 2; ++i) {
        theTransientSettings.SetString(L"AffectedLinks", links[i]);
        theTransientSettings.SetString(L"ErrorDescription", errors[i]);
        runner.App().OpenBugReportWindow();
        // The newly opened report becomes the notebook's current page.
        frames[i] = dynamic_cast<BR_Frame*>(tabs.GetCurrentPage());
        ASSERT_TRUE(frames[i]);
        EXPECT_EQ(tabs.GetPageText(tabs.GetPageIndex(frames[i])), "Submit BugReport");
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // A text area's value has "\n" line ends.
        std::wstring expected = links[i];
        // Only the \r is dropped; the first list's "</textarea>" must come back as text.
        expected.erase(std::remove(expected.begin(), expected.end(), L'\r'), expected.end());
        EXPECT_EQ(FieldValue(runner, frames[i]->Html(), "affected_links"), expected);
        EXPECT_EQ(FieldValue(runner, frames[i]->Html(), "error_description"), errors[i]);
        // The settings field shows the escaped document as raw markup, so its value contains a <.
        EXPECT_TRUE(Contains(FieldValue(runner, frames[i]->Html(), "zelk_settings"), L"<"));
    }
}
