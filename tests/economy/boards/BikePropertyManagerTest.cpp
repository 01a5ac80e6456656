// Which copy of the board properties is read: the server's, where the sync
// leaves it, before the built-in one.

#include "economy/boards/BikePropertyManager.h"

#include "economy/boards/support/BoardCatalogueFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Runs on the shipped catalogue and removes the synced file after each test, because a copy left
// behind would be read in place of the built-in sets by later tests.
class BikePropertyManagerTest : public TestSupport::ShippedCatalogueTest {
protected:
    ~BikePropertyManagerTest() override
    {
        std::error_code ec;
        std::filesystem::remove(SyncedCopy(), ec);
    }
    static std::filesystem::path SyncedCopy() { return TestSupport::Persistent() / "jsons" / "bprops"; }
};

}  // namespace

TEST_F(BikePropertyManagerTest, TheServersCopyIsTheOneRead)
{
    TestSupport::WriteFile(SyncedCopy(), R"({"bprops":[{"Id":"IGF-009","bdur":30,"bspd":2}]})");
    // Clearing comes after the write, so the lookup below has to load again and finds the new
    // file.
    BikePropertyManager::Instance()->Clear();
    const auto set = BikePropertyManager::GetPropertySetForBike("IGF-009");
    ASSERT_TRUE(set);
    EXPECT_FLOAT_EQ(set->BaseDuration(), 30.0f);
    // The built-in sets do have IGF-001, as the next test shows, so its absence proves that the
    // two sources are not mixed.
    EXPECT_FALSE(BikePropertyManager::GetPropertySetForBike("IGF-001")) << "the copy replaces, it does not merge";
}

TEST_F(BikePropertyManagerTest, AnUnusableServerCopyLeavesTheBuiltInSetsInForce)
{
    // This is valid JSON, but its list is under "props" instead of "bprops", so it holds no usable
    // sets.
    TestSupport::WriteFile(SyncedCopy(), R"({"props":[]})");
    // The capture starts before the reload so that the manager's message falls within it.
    TestSupport::LogCapture log;
    BikePropertyManager::Instance()->Clear();
    EXPECT_TRUE(BikePropertyManager::GetPropertySetForBike("IGF-001"));
    EXPECT_TRUE(log.Contains("[BikePropertyManager]")) << log.All();
    EXPECT_TRUE(std::filesystem::exists(SyncedCopy())) << "the sync's file is left for the next sync to replace";
}
