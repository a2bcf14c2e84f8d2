#pragma once
// The running program with its settings dialogs shown for real and driven
// by a UiScript; the engine's apply requests are counted instead of sent.
#include "config/CSettingsSheet.h"
#include "tests/app/AppRunner.h"
#include "tests/config/UiScript.h"

#include <gtest/gtest.h>

#include <string>

class SheetRig : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The Preferences sheet shown now; null when none is.
    static CSettingsSheet* Sheet();
    // Sends a button's click as the user's would.
    static void Press(wxWindow* dialog, int id);
    // The bytes of the application settings file; empty when there is none.
    std::string SettingsFileBytes() const;

    AppRunner runner;
    UiScript script;
    int applyRequests = 0;
};
