/*
 * Checks how upgrade entries are found by id and which values they report when fields are missing,
 * malformed or doubled. The first tests read the data as it stands, later ones write a copy into
 * the persistent folder, and the last runs over an empty data root. The catalogue is one shared
 * instance that keeps what it has loaded, so a test that changes the data must clear it before the
 * next lookup.
 */
#include "economy/boards/UpgradeConfigManager.h"

#include "framework/support/FrameworkFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using TestSupport::LogCapture;

class UpgradeConfigManagerTest : public ::testing::Test {
protected:
    UpgradeConfigManagerTest() { UpgradeConfigManager::Instance()->Clear(); }
    ~UpgradeConfigManagerTest() override
    {
        std::error_code ec;
        // The error_code form does not throw, which matters in a destructor; the copy goes before
        // the clear so that a later load cannot pick it up.
        std::filesystem::remove(Copy(), ec);
        UpgradeConfigManager::Instance()->Clear();
    }
    static std::filesystem::path Copy() { return TestSupport::Persistent() / "jsons" / "upgradeconfig"; }
};

TEST_F(UpgradeConfigManagerTest, EveryPowerUpLevelLastsLongerThanTheOneBelow)
{
    struct Case {
        const char* pickup;
        float base;
    };
    for (const Case c : {Case{"IGU-006", 8.0f}, Case{"IGU-012", 10.0f}, Case{"IGU-018", 10.0f}}) {
        SCOPED_TRACE(c.pickup);
        float previous = 0.0f;
        for (int level = 0; level <= 5; ++level) {
            const auto config = UpgradeConfigManager::GetConfig(std::string(c.pickup) + "-" + std::to_string(level));
            ASSERT_TRUE(config) << "level " << level;
            if (level == 0) {
                EXPECT_FLOAT_EQ(config->Duration(), c.base);
            } else {
                // Each step adds 1 to 2 seconds, so a base of 8 ends between 13 and 18 at level 5.
                EXPECT_GE(config->Duration() - previous, 1.0f);
                EXPECT_LE(config->Duration() - previous, 2.0f);
            }
            previous = config->Duration();
        }
    }
}

TEST_F(UpgradeConfigManagerTest, AnUnknownIdHasNoEntry)
{
    EXPECT_FALSE(UpgradeConfigManager::GetConfig("IGU-006-9"));
    EXPECT_FALSE(UpgradeConfigManager::GetConfig(""));
    EXPECT_FALSE(UpgradeConfigManager::GetConfig("IGU-006-00")) << "the power-up's own id is not a level";
}

TEST_F(UpgradeConfigManagerTest, TheServerCopyWinsAndAnEntryWithoutDurationLastsNothing)
{
    // The first entry has a text where a number belongs and reads as 0 seconds.
    TestSupport::WriteFile(Copy(), R"({"upgradeconfig":[{"id":"IGU-012-0","use_duration":"x"},
                                                         {"id":"IGU-012-1","use_duration":31.5,"use_count":2}]})");
    UpgradeConfigManager::Instance()->Clear();
    EXPECT_FLOAT_EQ(UpgradeConfigManager::GetConfig("IGU-012-1")->Duration(), 31.5f);
    EXPECT_EQ(UpgradeConfigManager::GetConfig("IGU-012-1")->UseLimit(), 2);
    EXPECT_EQ(UpgradeConfigManager::GetConfig("IGU-012-0")->Duration(), 0.0f);
    // The copy replaces the whole document and is not merged with it: an id it lacks is not found.
    EXPECT_FALSE(UpgradeConfigManager::GetConfig("IGU-006-0"));
}

TEST_F(UpgradeConfigManagerTest, TheFirstOfTwoEntriesWithOneIdIsUsedAndAMissingAddIsNothing)
{
    TestSupport::WriteFile(Copy(), R"({"upgradeconfig":[{"id":"IGU-004","use_duration":6,"use_count":3},
                                                         {"id":"IGU-004","use_duration":9,"upgrade_add":4}]})");
    UpgradeConfigManager::Instance()->Clear();
    const auto config = UpgradeConfigManager::GetConfig("IGU-004");
    ASSERT_TRUE(config);
    EXPECT_FLOAT_EQ(config->Duration(), 6.0f);
    // The second entry's upgrade_add of 4 must not leak into the first, although both stay in
    // AllConfigs.
    EXPECT_EQ(config->UpgradeAdd(), 0);
    EXPECT_FALSE(config->IsStoreVisible());
    EXPECT_EQ(UpgradeConfigManager::AllConfigs().size(), 2u);
    EXPECT_EQ(UpgradeConfigManager::GetConfig("IGU-404"), nullptr);
}

TEST_F(UpgradeConfigManagerTest, WithoutAnyDocumentNothingIsFoundAndTheLackIsLogged)
{
    TestSupport::TempDataRoot empty;
    // The capture starts before the clear and the lookup, so a message from either is caught.
    LogCapture log;
    UpgradeConfigManager::Instance()->Clear();
    EXPECT_FALSE(UpgradeConfigManager::GetConfig("IGU-006-0"));
    EXPECT_TRUE(log.Contains("[UpgradeConfigManager]")) << log.All();
}

}  // namespace
