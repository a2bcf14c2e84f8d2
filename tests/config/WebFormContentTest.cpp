// The web-form description read into the page's model and written back:
// the sample's forms and fields, the chosen form, option values, and the
// texts the format cannot hold (empty values, shared names, typed tabs,
// passwords, malformed lines).
#include "config/WebFormContent.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Edits = std::vector<std::pair<std::wstring, std::wstring>>; // field name -> value

// Reads text with form requested chosen, types the edits into the fields
// (the first field of that name not edited yet), saves with the forms list
// on selection and method, and returns the saved text.
std::wstring SaveAfter(const std::wstring& text, int requested, const Edits& edits, int selection,
                       int method)
{
    // Parses with the requested form, so the grid holds only that form's fields and the forms list
    // starts with the form the parser chose.
    WEB_FORM_GRID grid;
    WEB_FORM_LIST forms;
    ParseWebFormContent(grid, forms, text, requested);
    // Marks fields already edited so that repeated names land on successive fields. For example,
    // edits {size, S} then {size, L} put S on the first size field and L on the second, which is
    // what the "two inputs of one name" case expects.
    std::vector<bool> edited(grid.fields.size());
    for (const auto& [name, value] : edits) {
        for (std::size_t i = 0; i < grid.fields.size(); ++i) {
            if (!edited[i] && grid.fields[i].name == name) {
                grid.fields[i].value = value;
                edited[i] = true;
                break;
            }
        }
    }
    // Overrides the parser's choice, as a pick in the page's forms list would.
    forms.selection = selection;
    // The builder gets the original text in saved and writes its result into the same string,
    // which is returned as is.
    std::wstring saved = text;
    BuildWebFormContent(grid, forms, method, saved);
    return saved;
}

// Returns the first field of that name. A missing name throws, so the test fails instead of
// reading a field that is not there.
const WEB_FORM_FIELD& Field(const WEB_FORM_GRID& grid, const std::wstring& name)
{
    for (const WEB_FORM_FIELD& field : grid.fields)
        if (field.name == name)
            return field;
    throw std::out_of_range("no field");
}

} // namespace

TEST(WebFormContent, TheSampleShowsTwoFormsAndTheFirstFormsFields)
{
    WEB_FORM_GRID grid;
    WEB_FORM_LIST forms;
    // With -1 no form is requested, so the parser picks which form to show; the sample gives form
    // 0.
    ParseWebFormContent(grid, forms, kWebFormSample, -1);
    ASSERT_EQ(forms.forms.size(), 2u);
    EXPECT_EQ(forms.forms[0].address, L"http://example.com/submit.php");
    EXPECT_EQ(forms.forms[0].data, 1);
    EXPECT_EQ(forms.forms[1].address, L"http://example.com/submit2.php");
    EXPECT_EQ(forms.forms[1].data, 0);
    EXPECT_EQ(forms.selection, 0);
    // Four categories but five fields: login and password both fall under INPUT.
    EXPECT_EQ(grid.Categories(),
              (std::vector<std::wstring>{L"INPUT", L"CHECKBOX", L"HIDDEN", L"LIST"}));
    ASSERT_EQ(grid.fields.size(), 5u);
    EXPECT_EQ(Field(grid, L"login").value, L"");
    EXPECT_TRUE(Field(grid, L"password").masked);
    EXPECT_FALSE(Field(grid, L"login").masked);
    EXPECT_EQ(Field(grid, L"state").value, L"Enabled");
    EXPECT_EQ(Field(grid, L"state").choices, (std::vector<std::wstring>{L"Disabled", L"Enabled"}));
    EXPECT_TRUE(Field(grid, L"state2").readOnly);
    EXPECT_EQ(Field(grid, L"state2").value, L"Disabled");
    // The current value is the one stored first on the LIST line, before the options, as the saved
    // sample below shows with Item2.
    EXPECT_EQ(Field(grid, L"lst").value, L"Item2");
    EXPECT_EQ(Field(grid, L"lst").choices,
              (std::vector<std::wstring>{L"Item1", L"Item2", L"Item3"}));

    // The forms list is reused from the parse above, so this checks that parsing empty text resets
    // it to no forms and selection -1.
    WEB_FORM_GRID none;
    ParseWebFormContent(none, forms, L"", -1);
    EXPECT_TRUE(forms.forms.empty());
    EXPECT_EQ(forms.selection, -1);
    EXPECT_TRUE(none.fields.empty());
}

TEST(WebFormContent, AStoredActiveFormOrARequestedOneIsChosen)
{
    // Only the middle form carries the Active mark.
    const std::wstring text = L"FORM:http://a/\tPOST\nINPUT\tone\nEND FORM\n"
                              L"FORM:http://b/\tGET\tActive\nINPUT\ttwo\nEND FORM\n"
                              L"FORM:http://c/\tGET\nINPUT\tthree\nEND FORM";
    struct Case
    {
        int requested;
        int chosen;
        std::wstring field;
    };
    // Requested -1 and requested 0 both end on the Active form 1, while requesting 2 picks form 2
    // despite the mark.
    for (const Case& c : {Case{-1, 1, L"two"}, Case{0, 1, L"two"}, Case{2, 2, L"three"}}) {
        WEB_FORM_GRID grid;
        WEB_FORM_LIST forms;
        ParseWebFormContent(grid, forms, text, c.requested);
        EXPECT_EQ(forms.selection, c.chosen) << c.requested;
        // Each form has one INPUT, so one field shows that only the chosen form reaches the grid.
        ASSERT_EQ(grid.fields.size(), 1u) << c.requested;
        EXPECT_EQ(grid.fields[0].name, c.field) << c.requested;
    }
}

// Each text through a save and a reload of what was saved.
TEST(WebFormContent, SavedTextsKeepWhatTheUserChose)
{
    // After the name comes the current value with its submitted value after a form feed, then
    // every option in the same value-and-submitted form.
    const std::wstring lst = L"LIST\tlst\tItem2\f2\tItem1\f1\tItem2\f2\tItem3\f3";
    struct Case
    {
        const char* what;
        std::wstring text;
        int requested;
        Edits edits;
        int selection;
        int method;
        std::wstring saved;
    };
    // Expected texts show these rules. The Active mark and the method are written only on the
    // chosen form. Fields of that form get a trailing value column even when empty, while other
    // forms' lines stay as read. A chosen option is written with its submitted value, as L becomes
    // L\fl. Tabs, CR, LF and form feeds are removed from typed values, so a\tb\r\nc\fd becomes
    // abcd. Password values are written empty. Stray lines are kept with CRLF turned into LF, and
    // an unknown kind keeps its line with only the value replaced.
    const Case cases[] = {
        {"the second form chosen", kWebFormSample, 1, {}, 1, WEB_FORM_GET,
         L"FORM:http://example.com/submit.php\tPOST\nINPUT\tlogin\nINPUT\tpassword\n"
         L"CHECKBOX\tstate\tEnabled\fYes\tDisabled\tEnabled\fYes\nHIDDEN\tstate2\tDisabled\n" +
             lst + L"\nEND FORM\nFORM:http://example.com/submit2.php\tGET\tActive\n"
                   L"INPUT\tlogin2\t\nINPUT\tpassword2\t\n"
                   L"CHECKBOX\tstate\tEnabled\fYes\tDisabled\tEnabled\fYes\n"
                   L"HIDDEN\tstate2\tDisabled\n" + lst + L"\nEND FORM"},
        {"Item3 chosen", L"FORM:http://a/\tPOST\tActive\n" + lst + L"\nEND FORM", -1,
         {{L"lst", L"Item3"}}, 0, WEB_FORM_POST,
         L"FORM:http://a/\tPOST\tActive\nLIST\tlst\tItem3\f3\tItem1\f1\tItem2\f2\tItem3\f3\n"
         L"END FORM"},
        {"an empty value with options", L"FORM:http://a/\tGET\nCHECKBOX\tc\t\tOn\fY\tOff\fN\nEND FORM",
         -1, {}, 0, WEB_FORM_GET,
         L"FORM:http://a/\tGET\tActive\nCHECKBOX\tc\t\tOn\fY\tOff\fN\nEND FORM"},
        {"two inputs of one name",
         L"FORM:http://a/\tPOST\nRADIO\tsize\tS\fs\tS\fs\tL\fl\nRADIO\tsize\tS\fs\tS\fs\tL\fl\n"
         L"END FORM",
         -1, {{L"size", L"S"}, {L"size", L"L"}}, 0, WEB_FORM_POST,
         L"FORM:http://a/\tPOST\tActive\nRADIO\tsize\tS\fs\tS\fs\tL\fl\n"
         L"RADIO\tsize\tL\fl\tS\fs\tL\fl\nEND FORM"},
        {"a typed tab, line break and form feed",
         L"FORM:http://a/\tPOST\nINPUT\tq\nEND FORM", -1, {{L"q", L"a\tb\r\nc\fd"}}, 0,
         WEB_FORM_POST, L"FORM:http://a/\tPOST\tActive\nINPUT\tq\tabcd\nEND FORM"},
        {"passwords given values",
         L"FORM:http://a/\tPOST\nINPUT\tpassword\told\nPASSWORD\tpin\nINPUT\tuser\nEND FORM", -1,
         {{L"password", L"s3cret"}, {L"pin", L"1234"}, {L"user", L"anna"}}, 0, WEB_FORM_POST,
         L"FORM:http://a/\tPOST\tActive\nINPUT\tpassword\t\nPASSWORD\tpin\t\nINPUT\tuser\tanna\n"
         L"END FORM"},
        {"malformed: stray lines, an unknown kind, no end",
         L"stray\r\nEND FORM\nFORM:http://a/\tPOST\nWEIRD\tw\tv\tx", -1, {{L"w", L"x"}}, 0,
         WEB_FORM_POST, L"stray\nEND FORM\nFORM:http://a/\tPOST\tActive\nWEIRD\tw\tx\tx"},
    };
    // The second save parses the first one's output with no request; it must give the same text
    // again, so a saved text survives any number of reloads.
    for (const Case& c : cases) {
        const std::wstring saved = SaveAfter(c.text, c.requested, c.edits, c.selection, c.method);
        EXPECT_EQ(saved, c.saved) << c.what;
        EXPECT_EQ(SaveAfter(saved, -1, {}, c.selection, c.method), c.saved)
            << c.what << ": reloaded and saved again";
    }
}
