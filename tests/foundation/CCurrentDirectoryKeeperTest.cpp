/*
 * Checks that a CCurrentDirectoryKeeper puts the working directory back when it leaves scope.
 */
#include "foundation/CCurrentDirectoryKeeper.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

TEST(CCurrentDirectoryKeeper, PutsTheFolderBack)
{
    // In a child process, so this process's current directory never moves.
    const fs::path before = fs::current_path();
    // Exit code 2 means chdir itself failed and 1 means the folder was not restored, so only 0
    // passes.
    EXPECT_EXIT(
        {
            {
                CCurrentDirectoryKeeper keeper;
                if (::chdir("/") != 0)
                    std::_Exit(2);
            }
            std::_Exit(fs::current_path() == before ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
