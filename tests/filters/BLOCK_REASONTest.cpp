/*
 * Tests the display text of block-reason flags and how a loader of translated texts overrides the
 * built-in ones.
 */
#include "filters/BLOCK_REASON.h"

#include <gtest/gtest.h>

TEST(BLOCK_REASON, TextOfOneFlagInTheUsersLanguage)
{
    EXPECT_EQ(GetBlockReasonText(kReasonPreprocessing), L"Preprocessing filter");
    // Only a single flag has text; a combination of flags, or 0, gets none.
    EXPECT_FALSE(GetBlockReasonText(kReasonServer | kReasonUserRequest))
        << "combinations have none";
    EXPECT_FALSE(GetBlockReasonText(0));

    // The loader answers one id only; flags whose id it does not answer keep their built-in text.
    LoadBlockReasonTexts([](std::uint32_t id) -> std::optional<std::wstring> {
        if (id == 224)
            return L"Filtered by pre-processing filter";
        return std::nullopt;
    });
    EXPECT_EQ(GetBlockReasonText(kReasonPreprocessing), L"Filtered by pre-processing filter");
    EXPECT_EQ(GetBlockReasonText(kReasonServer), L"Server settings") << "the loader lacks 183";

    // An empty loader brings back the built-in texts.
    LoadBlockReasonTexts({});
    EXPECT_EQ(GetBlockReasonText(kReasonPreprocessing), L"Preprocessing filter");
}
