/*
 * Tests how the settings store hands passwords to a secret keeper. FakeStore builds a keeper whose
 * store and find callbacks use an in-memory map, and whose open flag imitates a desktop with no
 * secret store. Saving puts the password in the map and only a reference id in the saved text;
 * loading looks that id up again. The tests cover entry reuse, a store that refuses or cannot
 * answer, and moving a plain password from an older file into the store.
 */
#include "foundation/CZelkSettings.h"
#include "foundation/SettingsSecretKeeper.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A secret store in memory; `open` false is a desktop without one.
struct FakeStore
{
    // Maps reference ids to passwords; the tests count entries to see when a new one is made.
    std::map<std::string, std::wstring> kept;
    bool open = true;

    // The callbacks capture this, so the FakeStore must outlive every keeper it hands out.
    std::shared_ptr<SettingsSecretKeeper> Keeper()
    {
        auto keeper = std::make_shared<SettingsSecretKeeper>();
        // Only this setting is handed to the keeper.
        keeper->keys = {L"AuthBasicPassword"};
        // Returns false when closed, and the settings then save no password at all.
        keeper->store = [this](const std::string& id, const std::wstring& value) {
            if (open)
                kept[id] = value;
            return open;
        };
        // Answers nothing when closed or when the id is unknown.
        keeper->find = [this](const std::string& id) -> std::optional<std::wstring> {
            const auto at = kept.find(id);
            if (!open || at == kept.end())
                return std::nullopt;
            return at->second;
        };
        return keeper;
    }
};

void FillProject(CZelkSettings& store, const std::wstring& password)
{
    store.SetString(L"AuthBasicLogin", L"ann");
    store.SetString(L"AuthBasicPassword", password);
    store.SetNumber(L"MaxThreads", 5);
}

std::string Saved(const CZelkSettings& store)
{
    std::string document;
    EXPECT_TRUE(store.SaveToString(document));
    return document;
}

} // namespace

TEST(SettingsSecrets, TheFileHoldsAReferenceAndTheStoreThePassword)
{
    FakeStore desktop;
    CZelkSettings project;
    project.SetSecretKeeper(desktop.Keeper());
    FillProject(project, L"s3cr\u00e9t");
    const std::string document = Saved(project);
    // No part of the password may appear in the saved text.
    EXPECT_EQ(document.find("s3cr"), std::string::npos) << document;
    ASSERT_EQ(desktop.kept.size(), 1u);
    // The id the store received appears in the text, serving as the reference.
    EXPECT_NE(document.find(desktop.kept.begin()->first), std::string::npos);
    // The store in memory keeps its password.
    EXPECT_EQ(project.GetString(L"AuthBasicPassword"), L"s3cr\u00e9t");

    CZelkSettings reopened;
    reopened.SetSecretKeeper(desktop.Keeper());
    ASSERT_TRUE(reopened.LoadFromString(std::string_view(document)));
    EXPECT_EQ(reopened.GetString(L"AuthBasicPassword"), L"s3cr\u00e9t");
    // The reference is not kept as a setting after loading.
    EXPECT_FALSE(reopened.FindItem(L"AuthBasicPasswordRef")) << "the reference stays in files";
    EXPECT_EQ(reopened.GetNumber(L"MaxThreads"), 5);

    // Saving again reuses the entry; a new password gets an entry of its own,
    // so another project's file that names the old one still finds it.
    Saved(reopened);
    EXPECT_EQ(desktop.kept.size(), 1u);
    reopened.SetString(L"AuthBasicPassword", L"other");
    Saved(reopened);
    EXPECT_EQ(desktop.kept.size(), 2u);
    CZelkSettings first;
    first.SetSecretKeeper(desktop.Keeper());
    ASSERT_TRUE(first.LoadFromString(std::string_view(document)));
    EXPECT_EQ(first.GetString(L"AuthBasicPassword"), L"s3cr\u00e9t");
}

TEST(SettingsSecrets, WithoutASecretStoreFilesCarryNoPassword)
{
    FakeStore desktop;
    desktop.open = false;
    CZelkSettings project;
    project.SetSecretKeeper(desktop.Keeper());
    FillProject(project, L"s3cret");
    const std::string document = Saved(project);
    EXPECT_EQ(document.find("s3cret"), std::string::npos);
    EXPECT_EQ(document.find("AuthBasicPasswordRef"), std::string::npos);

    // A reference the store cannot answer (another computer) reads as empty.
    desktop.open = true;
    CZelkSettings saved;
    saved.SetSecretKeeper(desktop.Keeper());
    FillProject(saved, L"s3cret");
    const std::string withRef = Saved(saved);
    // Emptying the map leaves the saved reference unknown.
    desktop.kept.clear();
    CZelkSettings elsewhere;
    elsewhere.SetSecretKeeper(desktop.Keeper());
    ASSERT_TRUE(elsewhere.LoadFromString(std::string_view(withRef)));
    EXPECT_EQ(elsewhere.GetString(L"AuthBasicPassword"), L"");
}

TEST(SettingsSecrets, APasswordInAnOlderFileMovesIntoTheStore)
{
    CZelkSettings plain;
    FillProject(plain, L"old-pass");
    const std::string older = Saved(plain);
    // Without a keeper the password is saved in plain text, giving an older-style file.
    ASSERT_NE(older.find("old-pass"), std::string::npos) << "no keeper, no change";

    FakeStore desktop;
    CZelkSettings project;
    project.SetSecretKeeper(desktop.Keeper());
    ASSERT_TRUE(project.LoadFromString(std::string_view(older)));
    EXPECT_EQ(project.GetString(L"AuthBasicPassword"), L"old-pass");
    // Saving with a keeper moves the password into the store and leaves it out of the text.
    EXPECT_EQ(Saved(project).find("old-pass"), std::string::npos);
    ASSERT_EQ(desktop.kept.size(), 1u);
    EXPECT_EQ(desktop.kept.begin()->second, L"old-pass");
}
