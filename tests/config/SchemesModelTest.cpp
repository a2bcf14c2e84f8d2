// The scheme editor's edits of its records: new names, the one-field flags,
// renaming a type its schemes use, and the stored column width.
#include "config/schemes/SchemesModel.h"

#include <gtest/gtest.h>

// Names are taken as the first free number, not as count plus one.
TEST(SchemesModelTest, NewSchemesAndTypesTakeTheFirstFreeName)
{
    SchemesModel model;
    EXPECT_EQ(model.NewSchemeAlias(L""), L"Custom 1");
    model.AddScheme(L"Custom 1");
    model.AddScheme(L"Custom 2");
    // "Custom 1" and "Custom 2" are taken, so the next free number is 3.
    EXPECT_EQ(model.NewSchemeAlias(L""), L"Custom 3");
    // A hint that is already taken falls back to the next free "Custom" name, while a free hint is
    // returned unchanged.
    EXPECT_EQ(model.NewSchemeAlias(L"Custom 2"), L"Custom 3");
    EXPECT_EQ(model.NewSchemeAlias(L"Mine"), L"Mine");
    // A scheme added through AddScheme starts out non-global.
    EXPECT_FALSE(model.schemes[1].global);
    EXPECT_EQ(model.schemes[1].name, L"Custom 2");

    model.AddResultType(L"A");
    model.AddResultType(L"B");
    // Renaming type 0's window frees "New result type (1)", so the next title reuses that number
    // rather than 3.
    model.types[0].window = L"Renamed";
    EXPECT_EQ(model.types[1].window, L"New result type (2)");
    EXPECT_EQ(model.NewResultTypeTitle(), L"New result type (1)");
    EXPECT_FALSE(model.types[1].global);
    EXPECT_TRUE(model.types[1].fields.empty());
}

TEST(SchemesModelTest, UniqueAndUrlAreEachOnOneFieldAndCaseOnlyOnTheUniqueOne)
{
    SchemesModel model;
    model.AddResultType(L"T");
    model.types[0].fields.resize(3);
    std::vector<RS_FIELD>& fields = model.types[0].fields;

    // Only one field may be unique, and case sensitivity only rides along with it: marking field 2
    // clears both flags on field 0.
    model.SetUniqueField(0, 0, true);
    fields[0].caseSensitive = true;
    model.SetUniqueField(0, 2, true);
    EXPECT_FALSE(fields[0].unique);
    EXPECT_FALSE(fields[0].caseSensitive);
    EXPECT_TRUE(fields[2].unique);
    fields[2].caseSensitive = true;
    model.SetUniqueField(0, 1, false); // clearing another field leaves the unique one
    EXPECT_TRUE(fields[2].unique && fields[2].caseSensitive);
    // Clearing the unique flag also clears case sensitivity on that field.
    model.SetUniqueField(0, 2, false);
    EXPECT_FALSE(fields[2].caseSensitive);

    // The URL flag moves the same way, and clearing it on its field leaves no URL field at all.
    model.SetUrlField(0, 1, true);
    model.SetUrlField(0, 0, true);
    EXPECT_TRUE(fields[0].isurl);
    EXPECT_FALSE(fields[1].isurl);
    model.SetUrlField(0, 0, false);
    EXPECT_FALSE(fields[0].isurl || fields[1].isurl || fields[2].isurl);

    // A stored width of zero or below becomes 10; any positive width is kept as it is.
    EXPECT_EQ(StoredColumnWidth(0), 10);
    EXPECT_EQ(StoredColumnWidth(-5), 10);
    EXPECT_EQ(StoredColumnWidth(1), 1);
}

TEST(SchemesModelTest, ATypeKnowsItsUsersAndTheyFollowARename)
{
    SchemesModel model;
    model.AddResultType(L"Hits");
    model.AddResultType(L"Other");
    for (const wchar_t* alias : {L"One", L"Two", L"Three"})
        model.schemes[model.AddScheme(alias)].result = L"Hits";
    model.schemes[1].result.clear();
    // Users are listed by alias in scheme order; "Two" is skipped because its result was cleared.
    EXPECT_EQ(model.SchemesUsingType(0), (std::vector<std::wstring>{L"One", L"Three"}));
    EXPECT_TRUE(model.SchemesUsingType(1).empty());

    // Renaming a type rewrites the result of every scheme that named the old alias, leaves empty
    // results empty, and keeps the type's users found under the new alias.
    model.RenameResultType(0, L"Found");
    EXPECT_EQ(model.schemes[0].result, L"Found");
    EXPECT_EQ(model.schemes[1].result, L"");
    EXPECT_EQ(model.SchemesUsingType(0), (std::vector<std::wstring>{L"One", L"Three"}));
}
