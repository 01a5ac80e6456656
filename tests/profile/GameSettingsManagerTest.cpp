/*
 * Feeds settings documents to the manager and checks what its static readers make of them, from
 * the built-in document through empty lists and badly typed members to the switching of the debug
 * log. A test writes JSON to the cached copy and clears the singleton, so the next read has to
 * load again. The readers then answer from the first settings object in the list, or from fixed
 * defaults when there is none. The manager and the log switch are shared by the whole process,
 * which is why the fixture resets both when a test ends.
 */
#include "profile/GameSettingsManager.h"

#include "framework/support/FrameworkFixtures.h"
#include "framework/util/Util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using Orvel::Util;
using TestSupport::LogCapture;

namespace {

// Each test hands the manager its own copy of the document, as a server
// sync would leave it in the persistent folder.
class GameSettingsManagerTest : public ::testing::Test {
protected:
    // Clearing without writing a copy leaves a test that never calls Use() with the built-in
    // document, whatever an earlier suite had loaded.
    GameSettingsManagerTest() { Reload(); }
    ~GameSettingsManagerTest() override
    {
        // The error_code overload reports failure without throwing. An exception leaving a
        // destructor would end the whole test run.
        std::error_code ec;
        std::filesystem::remove(CachedCopy(), ec);
        // Cleared after the file is gone, so the next read cannot pick up this test's document
        // again.
        GameSettingsManager::Instance()->Clear();
        // An empty switch replaces the one InstallLogSwitch() may have left, so later tests do not
        // log according to these settings.
        Util::SetLogSwitch({});
    }

    static std::filesystem::path CachedCopy() { return TestSupport::Persistent() / "jsons" / "gamesettings"; }
    static void Reload() { GameSettingsManager::Instance()->Clear(); }
    static void Use(const std::string& document)
    {
        // The write has to come before the clear: a read between the two in the other order would
        // load the old copy and keep it.
        TestSupport::WriteFile(CachedCopy(), document);
        Reload();
    }
    // A document whose one settings object holds these members.
    static void UseItem(const std::string& members) { Use(R"({"gamesettings":[{)" + members + "}]}"); }
};

TEST_F(GameSettingsManagerTest, TheBuiltInDocumentCarriesEveryMemberWithLoggingOff)
{
    // Opened before the first read, so that complaints made while the document loads are caught by
    // the checks at the end.
    LogCapture log;
    const auto c = GameSettingsManager::ConfigDetails();
    ASSERT_TRUE(c);
    const char* ints[] = {"inter_disp", "inter_ad_disp", "inter_ad_lvl", "adonstrt", "drwd",
                          "grp1",       "grp2",          "grp3",         "vgrp1",    "vgrp2"};
    for (const char* key : ints) {
        SCOPED_TRACE(key);
        // Presence is asserted apart from conversion, so a failure tells a missing member from one
        // that holds the wrong type.
        ASSERT_NE(c->Item(key), nullptr);
        EXPECT_TRUE(c->TryGetInt(key).ok());
    }
    for (const char* key : {"lcl", "log", "shwi"}) {
        SCOPED_TRACE(key);
        ASSERT_NE(c->Item(key), nullptr);
        EXPECT_TRUE(c->TryGetBool(key).ok());
    }
    EXPECT_TRUE(c->HouseAdUnit());
    EXPECT_TRUE(c->ThirdPartyAdUnit());
    EXPECT_FALSE(c->IsLogEnabled());
    EXPECT_FALSE(GameSettingsManager::IsLoggingOn());
    EXPECT_TRUE(GameSettingsManager::ShowsAdOnAppStart());
    EXPECT_TRUE(GameSettingsManager::SchedulesLocalNotifications());
    EXPECT_GT(GameSettingsManager::FreeGiftInterval(), 0);

    const auto& days = c->DRew();
    ASSERT_FALSE(days.empty());
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Day numbers must run from 1 without gaps: the entry at index 0 has d = 1, the one at
        // index 6 would have d = 7.
        EXPECT_EQ(days[i]->GetInt("d"), static_cast<int>(i) + 1);
        EXPECT_GT(days[i]->GetInt("qty"), 0);
    }
    ASSERT_FALSE(c->HouseAds().empty());
    EXPECT_TRUE(c->HouseAds().front()->GetString("pkg"));
    EXPECT_FALSE(log.Contains("[BaseModel]"));
    EXPECT_FALSE(log.Contains("[Util]"));
}

TEST_F(GameSettingsManagerTest, WithoutASettingsObjectEveryReaderFallsBack)
{
    // A copy without the list, or with something else in its place, is not
    // used at all: the built-in document serves instead (see BaseConfigTest).
    const char* documents[] = {
        R"({"gamesettings":[]})",
        R"({"gamesettings":[1,"log",null]})",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        Use(document);
        // An empty list and a list of a number, a string and a null come to the same thing: no
        // object, hence no details and the defaults below.
        EXPECT_FALSE(GameSettingsManager::ConfigDetails());
        EXPECT_EQ(GameSettingsManager::LocalInterstitialFrequency(), 3);
        EXPECT_EQ(GameSettingsManager::InterAdFrequency(), 2);
        EXPECT_EQ(GameSettingsManager::InterAdMinLevel(), 5);
        EXPECT_TRUE(GameSettingsManager::ShowsAdOnAppStart());
        EXPECT_TRUE(GameSettingsManager::SchedulesLocalNotifications());
        EXPECT_FALSE(GameSettingsManager::IsLoggingOn());
        EXPECT_EQ(GameSettingsManager::MoPubLogLevel(), 70);
        EXPECT_EQ(GameSettingsManager::FreeGiftInterval(), 86'400);
        EXPECT_TRUE(GameSettingsManager::CalendarRewards().empty());
    }
}

TEST_F(GameSettingsManagerTest, OnlyTheFirstObjectIsRead)
{
    // The leading string is passed over, not taken as a failed first entry. The values must then
    // be 4 and false; 8 or true would mean the last object had won.
    Use(R"({"gamesettings":["skipped",{"inter_ad_disp":4,"log":false},{"inter_ad_disp":8,"log":true}]})");
    EXPECT_EQ(GameSettingsManager::InterAdFrequency(), 4);
    EXPECT_FALSE(GameSettingsManager::IsLoggingOn());
}

// Both members get the same text, but their defaults differ (2 and 5), which separates a fallback
// from a converted value. For 2.5 the frequency alone proves nothing, as cutting it to 2 gives the
// same number; the level of 5 shows that it was refused. Quoted digits are converted, while
// 3000000000 does not fit an int and falls back.
TEST_F(GameSettingsManagerTest, TheRunsInterstitialTakesNothingAtOrBelowZeroAsASetting)
{
    struct Case {
        const char* value;  // JSON text of both members, or nullptr for missing
        int frequency;
        int level;
    };
    const Case cases[] = {
        {"1", 1, 1},         {"7", 7, 7},     {"0", 2, 5},          {"-1", 2, 5},
        {nullptr, 2, 5},     {"\"4\"", 4, 4}, {"\"abc\"", 2, 5},    {"2.5", 2, 5},
        {"3000000000", 2, 5}, {"true", 2, 5}, {"2147483647", 2147483647, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "missing");
        if (c.value) {
            UseItem(std::string(R"("inter_ad_disp":)") + c.value + R"(,"inter_ad_lvl":)" + c.value);
        } else {
            // The object must still exist here, just without the two members. An empty list would
            // test the other fallback path.
            UseItem(R"("log":false)");
        }
        EXPECT_EQ(GameSettingsManager::InterAdFrequency(), c.frequency);
        EXPECT_EQ(GameSettingsManager::InterAdMinLevel(), c.level);
    }
}

// With a settings object, the other members mean what they say, missing
// ones included: only a document without settings falls back.
TEST_F(GameSettingsManagerTest, AnExistingObjectIsReadAsItStands)
{
    struct Case {
        const char* members;
        int localFrequency;
        bool adOnStart;
        bool localNotifications;
        int freeGift;
    };
    // Start-up ads need the integer 1, plain or quoted: 2 and true both read as off. For lcl the
    // quoted "true" counts and the number 1 does not. Whatever is missing or unreadable becomes 0
    // or false here, so a missing drwd gives 0 and not 86400.
    const Case cases[] = {
        {R"("inter_disp":4,"adonstrt":1,"lcl":true,"drwd":3600)", 4, true, true, 3600},
        {R"("inter_disp":0,"adonstrt":0,"lcl":false,"drwd":0)", 0, false, false, 0},
        {R"("grp1":50)", 0, false, false, 0},
        {R"("adonstrt":2)", 0, false, false, 0},
        {R"("adonstrt":"1","lcl":"true","inter_disp":"5")", 5, true, false, 0},
        {R"("adonstrt":true,"lcl":1,"drwd":"day")", 0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        UseItem(c.members);
        EXPECT_EQ(GameSettingsManager::LocalInterstitialFrequency(), c.localFrequency);
        EXPECT_EQ(GameSettingsManager::ShowsAdOnAppStart(), c.adOnStart);
        EXPECT_EQ(GameSettingsManager::SchedulesLocalNotifications(), c.localNotifications);
        EXPECT_EQ(GameSettingsManager::FreeGiftInterval(), c.freeGift);
    }
}

// Stricter than lcl, which takes the quoted "true": here text, numbers and null all leave logging
// off. The ad log level follows the same answer, 20 when on and 70 when off.
TEST_F(GameSettingsManagerTest, LoggingIsOnOnlyForATrueBoolean)
{
    struct Case {
        const char* members;
        bool on;
    };
    const Case cases[] = {
        {R"("log":true)", true}, {R"("log":false)", false}, {R"("lcl":true)", false},
        {R"("log":"true")", false}, {R"("log":1)", false}, {R"("log":null)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        UseItem(c.members);
        LogCapture log;
        EXPECT_EQ(GameSettingsManager::IsLoggingOn(), c.on);
        EXPECT_EQ(GameSettingsManager::MoPubLogLevel(), c.on ? 20 : 70);
        // Asked before every switched message, so a bad member stays quiet.
        EXPECT_FALSE(log.Contains("[BaseModel]"));
    }
}

TEST_F(GameSettingsManagerTest, TheLogMemberSwitchesTheDebugLog)
{
    // Installed once, ahead of all the steps. The switch therefore has to look at the current
    // settings for each message and may not remember the answer it had at installation.
    GameSettingsManager::InstallLogSwitch();
    struct Step {
        const char* members;
        bool written;
    };
    // The second step has no log member and follows one that was on, so it fails if the old state
    // is carried over. The last step shows that logging can come back.
    const Step steps[] = {{R"("log":true)", true}, {R"("inter_disp":3)", false}, {R"("log":false)", false},
                          {R"("log":true)", true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.members);
        UseItem(step.members);
        LogCapture log;
        Util::LogDebugMsg("[AdManager] fetch");
        Util::Log("[AdManager] shown", nullptr);
        EXPECT_EQ(log.Contains("[AdManager] fetch"), step.written);
        EXPECT_EQ(log.Contains("[AdManager] shown"), step.written);
    }

    // With no settings object at all the switch must answer off as well.
    Use(R"({"gamesettings":[]})");
    LogCapture log;
    Util::LogDebugMsg("[AdManager] fetch");
    EXPECT_FALSE(log.Contains("[AdManager] fetch"));
}

TEST_F(GameSettingsManagerTest, TheListsFollowTheirArraysAndAreKept)
{
    // The 7 between the two objects is dropped, so the rare reward moves up to index 1. The text
    // in place of the hadlist array gives an empty list.
    UseItem(R"("dr":[{"d":1,"qty":2,"it":"IAC-001"},7,{"d":2,"r":"rare","qty":1}],"hadlist":"none")");
    const auto c = GameSettingsManager::ConfigDetails();
    ASSERT_TRUE(c);
    const auto& days = c->DRew();
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0]->GetString("it"), "IAC-001");
    EXPECT_EQ(days[1]->GetString("r"), "rare");
    // Comparing addresses shows that the list is built once and kept; a list rebuilt on each call
    // could not keep references such as days valid.
    EXPECT_EQ(&c->DRew(), &days);
    EXPECT_EQ(c->DRew()[0], days[0]);
    EXPECT_EQ(GameSettingsManager::CalendarRewards(), days);
    EXPECT_TRUE(c->HouseAds().empty());
}

}  // namespace
