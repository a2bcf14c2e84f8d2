/*
 * Checks the virtual list view base through a fake source and a fake control. Columns are built
 * from header records or from TAB-separated names and are inserted in front of any columns already
 * present, but only into an attached control. Headers are read from a results-scheme XML node,
 * view indexes outside the range are ignored by every call, and display names become XML-safe key
 * names that are made unique within a list.
 */
#include "foundation/CZelkVirtualLV.h"
#include "foundation/ListItemRequest.h"
#include "tests/support/FakeListControl.h"
#include "tests/support/FakeListSource.h"

#include <gtest/gtest.h>

#include <climits>
#include <pugixml.hpp>

using Column = FakeListControl::Column;

namespace {
// width is a percent of the control's width, not pixels.
ZK_LV_HEADER Header(std::wstring name, int percent, int format)
{
    ZK_LV_HEADER header;
    header.displayName = std::move(name);
    header.width = percent;
    header.format = format;
    return header;
}
} // namespace

TEST(CZelkVirtualLV, ColumnsComeFromHeadersElseFromNames)
{
    struct Case
    {
        const char* what;
        std::wstring names;
        std::vector<ZK_LV_HEADER> headers;
        int controlWidth;
        std::vector<Column> expected;
    };
    // Widths work out as follows. A name alone gives 12 px a character: "URL" 36, "Status" 72. A
    // header gives a percent of the control: 25% of 803 is 200.75, so 201, and 75% is 602.25, so
    // 602. 25% of 2 is 0.5 and rounds up to 1. INT_MAX percent clamps at INT_MAX instead of
    // overflowing.
    const Case cases[] = {
        {"names, 12 px a character", L"URL\tStatus", {}, 500, {{L"URL", 0, 36}, {L"Status", 0, 72}}},
        {"stray TABs make no column", L"\t\tA\t\tBC\t", {}, 500, {{L"A", 0, 12}, {L"BC", 0, 24}}},
        {"percent of the control, rounded",
         L"",
         {Header(L"E-mail", 25, 1), Header(L"Name", 75, 2)},
         803,
         {{L"E-mail", 1, 201}, {L"Name", 2, 602}}},
        {"a half rounds up", L"", {Header(L"H", 25, 0)}, 2, {{L"H", 0, 1}}},
        {"headers win over names", L"X\tY", {Header(L"H", 50, 0)}, 10, {{L"H", 0, 5}}},
        {"no overflow on a silly percent", L"", {Header(L"H", INT_MAX, 0)}, 1000, {{L"H", 0, INT_MAX}}},
        {"neither gives nothing", L"", {}, 500, {}},
    };
    for (const Case& c : cases) {
        FakeListSource source;
        FakeListControl control(c.controlWidth);
        source.SetColumnNames(c.names, 0);
        source.SetHeaders(0, c.headers);
        source.AttachListCtrl(&control, nullptr, 0);
        source.InitVirtualListView(0);
        EXPECT_EQ(control.Columns(), c.expected) << c.what;
    }
}

TEST(CZelkVirtualLV, ColumnsGoInFrontAndOnlyIntoAnAttachedControl)
{
    FakeListSource source;
    FakeListControl control(100);
    control.InsertColumn(0, L"Old", 0, 7);
    source.SetColumnNames(L"A\tB", 3);
    // Before a control is attached the call adds nothing. Each later call inserts the columns in
    // front, so two calls give A B A B and then Old.
    source.InitVirtualListView(3); // no control yet
    source.AttachListCtrl(&control, nullptr, 3);
    source.InitVirtualListView(3);
    source.InitVirtualListView(3);
    const std::vector<Column> expected = {
        {L"A", 0, 12}, {L"B", 0, 12}, {L"A", 0, 12}, {L"B", 0, 12}, {L"Old", 0, 7}};
    EXPECT_EQ(control.Columns(), expected);
}

TEST(CZelkVirtualLV, HeadersFromAResultsScheme)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<Schemes>
        <ResultsScheme window="E-mails">
            <Field name="E-mail / Fax" cW="40" cS="1"/>
            <Other name="not a field"/>
            <Field name='Say "hi"\there' cW="wide"/>
            <Field name="T&#xE9;l&#xE9;phone" cW="-5" cS="2"/>
            <Field/>
        </ResultsScheme>
        <ResultsScheme><Field name="Only"/></ResultsScheme>
    </Schemes>)"));
    pugi::xml_node first = doc.child("Schemes").child("ResultsScheme");

    FakeListSource source;
    source.SetViewCaption(L"before", 1);
    source.LoadHeaderFromXml(first, 1);
    EXPECT_EQ(source.GetViewCaption(1), L"E-mails");
    struct Expected
    {
        std::wstring display, key;
        int width, format;
    };
    // Only Field children count. cW gives the width, with a non-numeric value read as 0 and a
    // negative value kept. cS gives the format. Entities are decoded, a missing name gives an
    // empty display and the key "_", and every header is marked for export.
    const Expected expected[] = {
        {L"E-mail / Fax", L"E-mail___Fax", 40, 1},
        {L"Say \"hi\"\\there", L"Say__hi__there", 0, 0},
        {L"T\u00e9l\u00e9phone", L"T\u00e9l\u00e9phone", -5, 2},
        {L"", L"_", 0, 0},
    };
    const std::vector<ZK_LV_HEADER> headers = source.HeadersOf(1);
    ASSERT_EQ(headers.size(), std::size(expected));
    for (std::size_t i = 0; i < headers.size(); ++i) {
        EXPECT_EQ(headers[i].displayName, expected[i].display) << i;
        EXPECT_EQ(headers[i].keyName, expected[i].key) << i;
        EXPECT_EQ(headers[i].width, expected[i].width) << i;
        EXPECT_EQ(headers[i].format, expected[i].format) << i;
        EXPECT_EQ(headers[i].exportFlag, 1) << i;
    }

    // Reading again replaces the headers; without "window" the caption stays.
    source.LoadHeaderFromXml(first.next_sibling("ResultsScheme"), 1);
    EXPECT_EQ(source.GetViewCaption(1), L"E-mails");
    ASSERT_EQ(source.HeadersOf(1).size(), 1u);
    EXPECT_EQ(source.HeadersOf(1)[0].displayName, L"Only");
}

TEST(CZelkVirtualLV, ViewIndexOutsideTheTenIsIgnored)
{
    pugi::xml_document doc;
    doc.load_string(R"(<ResultsScheme window="W"><Field name="F"/></ResultsScheme>)");
    // An index below 0 or at kMaxViews and above makes every call a no-op: no columns, no display
    // text, an empty caption and color 0.
    for (int index : {-1, CZelkVirtualLV::kMaxViews, INT_MIN, INT_MAX}) {
        FakeListSource source;
        FakeListControl control(100);
        CResultRecord record;
        source.AttachListCtrl(&control, nullptr, index);
        source.AttachResultRecord(&record, index);
        source.SetViewCaption(L"caption", index);
        source.LoadViewCaption(138, index);
        source.SetColumnNames(L"A", index);
        source.LoadHeaderFromXml(doc.child("ResultsScheme"), index);
        source.InitVirtualListView(index);
        ListItemRequest request;
        record.GetDispInfo(request, &control);
        EXPECT_TRUE(control.Columns().empty()) << index;
        EXPECT_EQ(request.text, L"") << index;
        EXPECT_EQ(source.GetViewCaption(index), L"") << index;
        EXPECT_EQ(source.GetItemColor(0, index), 0u) << index;
    }
}

TEST(ZK_LV_HEADER, KeyNamesAreValidXmlNamesAndUniqueWithinAList)
{
    // A character not allowed in an XML name becomes "_". A leading digit, "-" or "." gets a "_"
    // prefix. Non-ASCII letters and the middle dot are kept, and an empty name becomes "_".
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"E-mail", L"E-mail"},
        {L"Phone (mobile)", L"Phone__mobile_"},
        {L"a:b&c", L"a_b_c"},
        {L"2nd line", L"_2nd_line"},
        {L"-x", L"_-x"},
        {L".x", L"_.x"},
        {L"T\u00e9l.\u00b7", L"T\u00e9l.\u00b7"},
        {L"tab\there<>\"'", L"tab_here____"},
        {L"", L"_"},
    };
    for (const auto& [display, key] : cases)
        EXPECT_EQ(ZK_LV_HEADER::MakeKeyName(display), key) << display;

    std::vector<ZK_LV_HEADER> headers(5);
    const wchar_t* names[] = {L"a b", L"a:b", L"a_b_2", L"a(b", L"c"};
    for (std::size_t i = 0; i < headers.size(); ++i)
        headers[i].keyName = ZK_LV_HEADER::MakeKeyName(names[i]);
    // The duplicates work out as follows. "a b" keeps a_b. "a:b" collides and takes a_b_2, so the
    // literal a_b_2 then becomes a_b_2_2. "a(b" finds a_b and a_b_2 taken and gets a_b_3.
    ZK_LV_HEADER::MakeKeyNamesUnique(headers);
    std::wstring keys;
    for (const ZK_LV_HEADER& header : headers)
        keys += header.keyName + L" ";
    EXPECT_EQ(keys, L"a_b a_b_2 a_b_2_2 a_b_3 c ");
}
