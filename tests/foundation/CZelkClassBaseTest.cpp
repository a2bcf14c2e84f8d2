/*
 * Checks that Release, called through a base pointer, runs the derived destructor (seen through a
 * flag the derived class sets) and that GetName returns the name given to the base.
 */
#include "foundation/CZelkClassBase.h"

#include <gtest/gtest.h>

namespace {
struct Derived : CZelkClassBase
{
    explicit Derived(bool& destroyed) : CZelkClassBase(L"obj"), destroyed(destroyed) {}
    ~Derived() override { destroyed = true; }
    bool& destroyed;
};
} // namespace

TEST(CZelkClassBase, ReleaseRunsTheDerivedDestructor)
{
    bool destroyed = false;
    CZelkClassBase* object = new Derived(destroyed);
    EXPECT_EQ(object->GetName(), L"obj");
    object->Release();
    EXPECT_TRUE(destroyed);
}
