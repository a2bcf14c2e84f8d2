#include "platform/SecretService.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(SecretService, ASessionWithoutABusHasNoStore)
{
    // The test runs before anything asks, so the answer is for this session.
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
    EXPECT_FALSE(SecretServiceAvailable());
    EXPECT_FALSE(StoreSecret("id", "label", "secret"));
    EXPECT_FALSE(LookupSecret("id"));
}
