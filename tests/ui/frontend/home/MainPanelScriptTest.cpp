// The home screen: which buttons show, the free-video reward window, the
// special offers' countdown and expiry key, the leaving train's latch, and a
// refresh that survives a failing step.

#include "ui/frontend/home/MainPanelScript.h"

#include "ui/frontend/home/HomeServices.h"

#include "ads/AdManager.h"
#include "ads/LocalVideoAd.h"
#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "framework/storage/LocalStorage.h"
#include "framework/util/Util.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "profile/PlayerProfile.h"
#include "run/RunServices.h"
#include "run/controller/GameManager.h"
#include "support/EngineFixture.h"

#include "profile/GameElement.h"

#include "profile/ProfileServices.h"

#include "framework/storage/LocalStorageKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Orvel::Ads::AdManager;

// Each test calls Build itself, so it can first set the flags, services and storage that the panel
// should find when it wakes. The two clocks are plain members read through lambdas: a test moves
// time by adding to now or localNow, with no need to install the service again.
class MainPanelScriptTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        RunServices::Reset();
        HomeServices::Reset();
        AdManager::ResetForTests();
        RunUILinks::home.Reset();
        Orvel::Util::IsInternetReachable(true);
        Engine::AudioListener::pause = false;
        HomeServices::Get().utcNow = [this] { return now; };
        HomeServices::Get().localNow = [this] { return localNow; };
        // A player past the tutorial, unless a test says otherwise.
        PlayerProfile::SetLevelComplete(1);
    }
    // The service lambdas capture this fixture, so HomeServices is reset here, before the fixture
    // goes away. The raw instance pointers are cleared before the base class takes the engine
    // down, so that nothing is left pointing at an object of a finished test.
    void TearDown() override
    {
        GameManager::instance = nullptr;
        MainPanelScript::instance = nullptr;
        RunUILinks::home.Reset();
        AdManager::ResetForTests();
        HomeServices::Reset();
        RunServices::Reset();
        Engine::AudioListener::pause = false;
        EngineFixture::TearDown();
        PlayerProfile::ResetStaticState();
    }

    // Makes the manager on the first call and only flips its flag on later ones. A test that
    // resets the engine world must set manager to null first, or this would write to an object
    // that is gone.
    void Endless(bool value)
    {
        if (!manager) {
            Engine::GameObject* go = Engine::GameObject::Create("GameManager");
            // Never woken: the tests need its flags, not a run.
            go->SetActive(false);
            manager = go->AddComponent<GameManager>();
            GameManager::instance = manager;
        }
        manager->AllowInfiniteRun = value;
    }

    static void AllScreens()
    {
        HomeServices::Screens& s = HomeServices::Get().screens;
        s.store = s.wardrobe = s.leaderboard = s.missions = s.stations = s.facebookGift = s.dailyReward =
            s.calendar = s.offers = s.partner = true;
    }

    // Makes a child of the panel and files it under its name for Shown. panelObject must exist by
    // now, and a name used twice would keep only the later object in the map.
    Engine::GameObject* Object(const std::string& name, bool active = true)
    {
        Engine::GameObject* go = Engine::GameObject::Create(name, &panelObject->transform());
        go->SetActive(active);
        buttons[name] = go;
        return go;
    }

    // The panel as the scene has it, woken with its references in place.
    void Build()
    {
        panelObject = Engine::GameObject::Create("MainPanel");
        // The component is added while the object is off, which puts off its waking until
        // SetActive(true) below. Woken earlier, it would find its button references still null.
        panelObject->SetActive(false);
        home = panelObject->AddComponent<MainPanelScript>();
        home->StartButton = Object("Start");
        home->StoreButton = Object("Store");
        home->MeButton = Object("Me");
        home->SettingsButton = Object("Settings");
        home->LeaderboardButton = Object("Leaderboard");
        home->MissionsButton = Object("Missions");
        home->StationsButton = Object("Stations");
        home->FreeGiftButton = Object("FreeGift");
        home->DailyRewardButton = Object("DailyReward");
        home->FreeVideoButton = Object("FreeVideo");
        home->CalendarButton = Object("Calendar");
        home->FreeVideoButtonLabel = Object("FreeVideoLabel");
        home->FrisbeeOfferButton = Object("FrisbeeOffer");
        home->CharacterOfferButton = Object("CharacterOffer");
        frisbeeTimer = Object("FrisbeeTimer")->AddComponent<Engine::UILabel>();
        characterTimer = Object("CharacterTimer")->AddComponent<Engine::UILabel>();
        home->FrisbeeOfferButtonTimerLabel = frisbeeTimer;
        home->CharacterOfferButtonTimerLabel = characterTimer;
        // Both panels start hidden, so a test can tell a tap that opened one from a tap that was
        // ignored.
        home->SettingsPanel = Object("SettingsPanel", false);
        home->MissionPanel = Object("MissionPanel", false);
        panelObject->SetActive(true);
        // One frame lets the work of the panel's first frame finish before a test looks at it.
        Frames(1);
    }

    // Reads the object's own flag, not its parent's: a button can count as shown while the panel
    // itself is off. An unknown name throws from at() instead of passing for hidden.
    bool Shown(const std::string& name) const { return buttons.at(name)->activeSelf(); }

    static void LoadVideo()
    {
        AdManager::SetFill(true);
        AdManager::RefreshAds();
        // Seconds become frames at 60 a second. The extra 0.2 s adds about 12 frames, so the cast,
        // which drops the fraction, can't stop short of the load time.
        Frames(static_cast<int>((Orvel::Ads::LocalVideoAd::kLoadSeconds + 0.2f) * 60.0f));
    }
    // Plays one ad through to its end: load, tap, wait half a second past the video's length,
    // close, then two frames for the result to reach the panel. Sound must be off while the ad
    // runs and back on afterwards. The ASSERT leaves only this helper when it fails; the calling
    // test goes on.
    void WatchFreeVideo()
    {
        LoadVideo();
        ASSERT_TRUE(AdManager::IsReady());
        home->FreeVideoButtonTapped();
        EXPECT_TRUE(Engine::AudioListener::pause);
        Frames(static_cast<int>((Orvel::Ads::LocalVideoAd::kVideoSeconds + 0.5f) * 60.0f));
        AdManager::CloseAd();
        Frames(2);
        EXPECT_FALSE(Engine::AudioListener::pause);
    }

    // Sets the offer that the service hands out, as a fresh copy at each request. The type decides
    // which of the two offer buttons is meant, and validity is a length in seconds, not a point in
    // time.
    void Offer(std::string type, std::int64_t validity)
    {
        offer = HomeOffer{"offer7", std::move(type), "OfferArt", "frisbee_gold", validity};
        HomeServices::Get().currentOffer = [this] { return std::optional<HomeOffer>(offer); };
    }
    static std::optional<std::string> Stored(const std::string& key) { return LocalStorage::Instance().GetString(key); }

    std::int64_t now = 1'800'000'000;
    // One hour ahead of now, so that an offer's end worked out from the wrong clock would miss the
    // expected value by 3600 seconds.
    std::int64_t localNow = 1'800'003'600;
    GameManager* manager = nullptr;
    Engine::GameObject* panelObject = nullptr;
    MainPanelScript* home = nullptr;
    Engine::UILabel* frisbeeTimer = nullptr;
    Engine::UILabel* characterTimer = nullptr;
    std::map<std::string, Engine::GameObject*> buttons;
    HomeOffer offer;
};

}  // namespace

// Builds the panel anew for each case and compares every listed button with the expected set, so a
// button that shows when it should not fails as well. The first case has endless mode and all
// screens on and still expects two buttons: a pending tutorial outranks both.
TEST_F(MainPanelScriptTest, TheButtonsShowByTutorialEndlessModeAndWhichScreensExist)
{
    struct Case {
        const char* name;
        bool tutorialPending;
        bool endless;
        bool screens;
        std::vector<std::string> shown;
    };
    const std::vector<std::string> all = {"Start", "Store", "Me", "Settings", "Leaderboard", "Missions",
                                          "Stations", "FreeGift", "DailyReward", "FreeVideo", "Calendar"};
    const Case cases[] = {
        {"first-time player", true, true, true, {"Start", "Settings"}},
        // Outside endless mode the video button shows without asking the ads.
        {"levels only", false, false, true, {"Start", "Settings", "Store", "Me", "DailyReward", "Calendar", "FreeVideo"}},
        // In endless mode it shows only with an ad ready, and none is.
        {"endless",
         false,
         true,
         true,
         {"Start", "Settings", "Store", "Me", "DailyReward", "Calendar", "Leaderboard", "Missions", "Stations",
          "FreeGift"}},
        {"no later screens yet", false, true, false, {"Start", "Settings"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset drops the objects of the previous case. The map and the manager pointer refer
        // to them, so both are cleared before Endless and Build fill them again.
        Engine::ResetWorld();
        buttons.clear();
        manager = nullptr;
        HomeServices::Get().screens = {};
        if (c.screens) {
            AllScreens();
        }
        Endless(c.endless);
        // The two tutorial flags below are the same in every case, so the completed level alone
        // makes the tutorial pending: 0 for the first-time player, 1 for the rest.
        PlayerProfile::SetLevelComplete(c.tutorialPending ? 0 : 1);
        PlayerProfile::SetHasDoneTutorial(false);
        PlayerProfile::SetShouldShowTutorial(true);
        Build();
        home->ReloadMainMenu();
        for (const std::string& name : all) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), name) != c.shown.end();
            EXPECT_EQ(Shown(name), expected) << name;
        }
        // Hiding must cover Start and Settings too, which every case above expects to show.
        home->ShowAllButtons(false);
        for (const std::string& name : all) {
            EXPECT_FALSE(Shown(name)) << name << " after ShowAllButtons(false)";
        }
    }
}

// Pins the edge of the 24-hour window, which is 86,400 seconds. At 86,399 seconds the collected
// flag stays; one second later the check clears it.
TEST_F(MainPanelScriptTest, TheRewardWindowResetsOnlyAfterMoreThanADayLess1Second)
{
    struct Case {
        const char* name;
        std::int64_t storedAgo;  // -1: nothing stored yet
        bool collectedAfter;
    };
    const Case cases[] = {
        {"just collected", 0, true},
        {"last second of the window", 86'399, true},
        {"window over", 86'400, false},
        {"never stored", -1, false},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerProfile::SetIsVideoRewardCollected(true);
        // The profile keeps the time in 32 bits; 1,800,000,000 still fits below the limit of
        // 2,147,483,647. A stored 0 stands for no time at all, and the check then clears the flag
        // even though it was set just above.
        PlayerProfile::SetVideoRewardTime(c.storedAgo < 0 ? 0 : static_cast<std::int32_t>(now - c.storedAgo));
        home->CheckVideoRewardTime();
        EXPECT_EQ(PlayerProfile::IsVideoRewardCollected(), c.collectedAfter);
        if (c.storedAgo < 0) {
            // The first check starts the clock at now.
            EXPECT_EQ(PlayerProfile::VideoRewardTime(), now);
        }
    }
}

// Three videos at 0, 86,399 and 86,400 seconds. The first pays 2 and opens the window, the second
// falls inside it and gives a box, the third pays 2 again. The last step also shows that the box
// does not restart the window: counted from the second video, only one second would have passed.
TEST_F(MainPanelScriptTest, TheFirstVideoOfAWindowGivesMirselsTheNextABoxAndANewWindowMirselsAgain)
{
    Endless(true);
    Build();
    PlayerProfile::SetMirsels(0);
    // Boxes are compared with the count at the start, so the test does not depend on how many a
    // fresh profile holds.
    const int boxes = PlayerProfile::MysteryBox();

    WatchFreeVideo();
    EXPECT_EQ(PlayerProfile::Mirsels(), 2);
    EXPECT_TRUE(PlayerProfile::IsVideoRewardCollected());
    EXPECT_EQ(PlayerProfile::VideoRewardTime(), now);
    EXPECT_FALSE(Shown("FreeVideo"));

    now += 86'399;
    home->ShowFreeVideoButton();
    WatchFreeVideo();
    EXPECT_EQ(PlayerProfile::Mirsels(), 2);
    EXPECT_EQ(PlayerProfile::MysteryBox(), boxes + 1);

    now += 1;
    home->ShowFreeVideoButton();
    WatchFreeVideo();
    EXPECT_EQ(PlayerProfile::Mirsels(), 4);
}

// The ad is closed after 30 frames, half a second in. The collected flag must stay false, or the
// next video watched to its end would be paid as the second of the window.
TEST_F(MainPanelScriptTest, AVideoClosedBeforeItsEndGrantsNothingAndLeavesTheButton)
{
    Endless(true);
    Build();
    PlayerProfile::SetMirsels(0);
    // In endless mode the button shows only with an ad ready, so the ad is loaded before the
    // button is asked to show.
    LoadVideo();
    home->ShowFreeVideoButton();
    ASSERT_TRUE(Shown("FreeVideo"));
    home->FreeVideoButtonTapped();
    Frames(30);
    AdManager::CloseAd();
    Frames(2);
    EXPECT_EQ(PlayerProfile::Mirsels(), 0);
    EXPECT_FALSE(PlayerProfile::IsVideoRewardCollected());
    EXPECT_TRUE(Shown("FreeVideo"));
    EXPECT_FALSE(Engine::AudioListener::pause);
}

TEST_F(MainPanelScriptTest, AnOfferShowsFromTheThirdDeathWithItsCountdownAndStoresItsEnd)
{
    AllScreens();
    Build();
    // 25 h 5 min: the whole day counts in the hours.
    Offer("frisbee", 25 * 3600 + 5 * 60);
    PlayerProfile::SetDeathsTotal(2);
    Orvel::MessageBroker::Publish(Orvel::Messages::AppSpecialOfferRefreshed);
    EXPECT_FALSE(Shown("FrisbeeOffer"));
    // No end is stored while the offer is held back, so its time does not run before the player
    // can see it.
    EXPECT_FALSE(Stored("Exp:offer7"));

    PlayerProfile::SetDeathsTotal(3);
    Orvel::MessageBroker::Publish(Orvel::Messages::AppSpecialOfferRefreshed);
    EXPECT_TRUE(Shown("FrisbeeOffer"));
    EXPECT_FALSE(Shown("CharacterOffer"));
    EXPECT_EQ(frisbeeTimer->text(), "25:05:00");
    // The end on the local wall clock, as whole seconds in text.
    EXPECT_EQ(Stored("Exp:offer7"), std::to_string(localNow + 25 * 3600 + 5 * 60));

    // 90,300 seconds less 61 leaves 90,239, which is 25 hours, 3 minutes and 59 seconds. No
    // refresh is published here: a single frame has to bring the label up to date.
    localNow += 61;
    Frames(1);
    EXPECT_EQ(frisbeeTimer->text(), "25:03:59");
}

// An end equal to the present second already counts as past. The offer still claims 3600 seconds
// of validity, but the stored end wins, so loading an offer again does not prolong it.
TEST_F(MainPanelScriptTest, AnOfferPastItsStoredEndIsHiddenAndItsKeyDeleted)
{
    AllScreens();
    Build();
    PlayerProfile::SetDeathsTotal(5);
    Offer("character", 3600);
    LocalStorage::Instance().SetString("Exp:offer7", std::to_string(localNow));
    home->LoadSpecialOffers();
    EXPECT_FALSE(Shown("CharacterOffer"));
    EXPECT_FALSE(home->showTimerCountdown);
    EXPECT_FALSE(LocalStorage::Instance().HasKey("Exp:offer7"));

    // A character offer whose outfit has not downloaded yet stays hidden, key untouched.
    HomeServices::Get().isOutfitDownloaded = [](std::string_view) { return false; };
    // The key was deleted just above, and showing an offer writes a new one. That it is still
    // absent means the download is checked before the offer's clock starts.
    home->LoadSpecialOffers();
    EXPECT_FALSE(Shown("CharacterOffer"));
    EXPECT_FALSE(LocalStorage::Instance().HasKey("Exp:offer7"));
}

// StartButtonTapped raises ShouldMoveOutTrain, and until it drops, taps and ShowMissions are
// ignored. The second Start tap matters most: plays must end at 1, not 2.
TEST_F(MainPanelScriptTest, WhileTheTrainLeavesEveryButtonAndDeepLinkDoesNothing)
{
    AllScreens();
    int plays = 0;
    HomeServices::Get().playRequested = [&] { ++plays; };
    Build();
    home->StartButtonTapped();
    ASSERT_TRUE(home->ShouldMoveOutTrain);

    home->SettingsButtonTapped();
    home->MissionsButtonTapped();
    home->ShowMissions();
    home->StartButtonTapped();
    EXPECT_FALSE(buttons["SettingsPanel"]->activeSelf());
    EXPECT_FALSE(buttons["MissionPanel"]->activeSelf());
    EXPECT_EQ(plays, 0);

    // Half a second of train, then the run and the panel off.
    Frames(20);
    EXPECT_TRUE(panelObject->activeSelf());
    Frames(20);
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_FALSE(home->ShouldMoveOutTrain);

    // Back home: the panel refreshes, and its buttons answer again.
    home->Show();
    home->SettingsButtonTapped();
    EXPECT_TRUE(buttons["SettingsPanel"]->activeSelf());
}

// With showMap set, play leads to the map instead of the leaving train. Two taps must open one
// map. The latch then stays up until MissionSelect arrives, which drops it and switches the panel
// off within the publish itself, with no frame in between.
TEST_F(MainPanelScriptTest, WithAMapPlayShowsItAndTheMapsChoiceTakesThePanelAway)
{
    int maps = 0;
    HomeServices::Get().showMap = [&](bool) { ++maps; };
    Build();
    home->StartButtonTapped();
    home->StartButtonTapped();
    EXPECT_EQ(maps, 1);
    EXPECT_FALSE(Shown("Start"));
    EXPECT_TRUE(home->ShouldMoveOutTrain);

    Orvel::MessageBroker::Publish(Orvel::Messages::MissionSelect);
    EXPECT_FALSE(home->ShouldMoveOutTrain);
    EXPECT_FALSE(panelObject->activeSelf());
}

TEST_F(MainPanelScriptTest, AnOfferLeavesWithTheHomeForTheMapAndComesBackWithIt)
{
    HomeServices::Get().showMap = [](bool) {};
    AllScreens();
    Build();
    PlayerProfile::SetDeathsTotal(3);
    Offer("frisbee", 3600);
    Orvel::MessageBroker::Publish(Orvel::Messages::AppSpecialOfferRefreshed);
    ASSERT_TRUE(Shown("FrisbeeOffer"));

    home->StartButtonTapped();
    home->StartButtonTapped();
    EXPECT_FALSE(Shown("FrisbeeOffer")) << "the offer stays over the map";
    // A refresh while the map shows keeps it away too.
    Orvel::MessageBroker::Publish(Orvel::Messages::AppSpecialOfferRefreshed);
    EXPECT_FALSE(Shown("FrisbeeOffer"));

    home->ShouldMoveOutTrain = false;
    home->ReloadMainMenu();
    Frames(2);
    EXPECT_TRUE(Shown("FrisbeeOffer"));
}

TEST_F(MainPanelScriptTest, ARefreshLogsAFailingStepAndStillRunsTheStepsAfterIt)
{
    AllScreens();
    Build();
    PlayerProfile::SetDeathsTotal(3);
    Offer("frisbee", 3600);
    Orvel::MessageBroker::Publish(Orvel::Messages::AppSpecialOfferRefreshed);
    ASSERT_TRUE(Shown("FrisbeeOffer"));
    // Puts the panel in the state a refresh has to undo. With the buttons already visible and the
    // latch down, the checks at the end would pass even if the refresh had stopped at the failing
    // step.
    home->ShowAllButtons(false);
    home->ShouldMoveOutTrain = true;

    RunServices::Get().syncData = [] { throw std::runtime_error("sync down"); };
    std::vector<std::string> errors;
    Engine::Debug::Sink previous = Engine::Debug::SetSink([&](Engine::LogLevel level, std::string_view message) {
        if (level == Engine::LogLevel::Error) {
            errors.emplace_back(message);
        }
    });
    home->ReloadMainMenu();
    // The sink refers to the local errors vector, so the previous one goes back before any check.
    // A failing ASSERT returns at once and would otherwise leave a sink that writes to a dead
    // vector.
    Engine::Debug::SetSink(previous);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sync down"), std::string::npos);
    // Everything after the sync still happened: buttons back, latch off, offers loaded again.
    EXPECT_TRUE(Shown("Start"));
    EXPECT_TRUE(Shown("Store"));
    EXPECT_FALSE(home->ShouldMoveOutTrain);
    EXPECT_TRUE(Shown("FrisbeeOffer"));
}

// The link to the home must empty itself when the panel is destroyed, so that the run's code finds
// null there and not a stale pointer. The frame after Destroy lets the removal take effect.
TEST_F(MainPanelScriptTest, ThePanelIsTheRunsHomeWhileItLives)
{
    Build();
    EXPECT_EQ(RunUILinks::home.get(), home);
    EXPECT_TRUE(RunUILinks::home->IsShowing());
    Engine::Destroy(panelObject);
    Frames(1);
    EXPECT_EQ(RunUILinks::home.get(), nullptr);
}

// A rental that ran out while the panel was away ends when it shows, on its
// first frame and on every showing after, so the player never plays it on.
TEST_F(MainPanelScriptTest, ARentalThatRanOutEndsWheneverTheHomeShows)
{
    using Keys = LocalStorageKeys;
    // SetUp and TearDown of this fixture do not touch ProfileServices, so the clock is set back to
    // null by hand at the end of the test. Left in place, it would read now from a fixture that no
    // longer exists.
    ProfileServices::Get().deviceUtcNow = [this] { return now; };
    // Writes the rental straight into storage, which allows an expiry that already lies in the
    // past.
    auto rent = [this](std::int64_t until) {
        LocalStorage::Instance().SetString(Keys::RENTED_CHARACTER_ID, "IGC-020");
        LocalStorage::Instance().SetLong(Keys::RENTED_CHARACTER_EXPIRY, until);
    };
    rent(now - 1);
    Build();
    EXPECT_EQ(GameElement::RentedCharacterId(), "");
    // Ran out while the player was in a run: gone when the home is back.
    rent(now - 60);
    panelObject->SetActive(false);
    // Reading the id does not end an expired rental; it is still there while the panel is off.
    // Only the showing on the next line clears it, with no frame needed.
    EXPECT_EQ(GameElement::RentedCharacterId(), "IGC-020");
    panelObject->SetActive(true);
    EXPECT_EQ(GameElement::RentedCharacterId(), "");
    ProfileServices::Get().deviceUtcNow = nullptr;
}

// With no card to show first, the call goes straight to raising the latch, as a tap on Start does.
TEST_F(MainPanelScriptTest, WithNoMissionCardDuePlayFromTheSceneStartsAtOnce)
{
    Build();
    home->DispPopupOrStart();
    EXPECT_TRUE(home->ShouldMoveOutTrain);
}

// A live event is in force only on the day the server last vouched for, so
// every showing of the home asks the time again and redraws the event button.
TEST_F(MainPanelScriptTest, EveryShowingAsksTheServerTimeAndRunsTheEventCountdown)
{
    Endless(false);
    int askedTime = 0;
    int countdowns = 0;
    // Answers within the call, so the countdown that follows the reply is already counted when the
    // checks run.
    RunServices::Get().getServerTime = [&](RunServices::Done done) {
        ++askedTime;
        done(true);
    };
    HomeServices::Get().showEventTimeLeft = [&] { ++countdowns; };
    Build();
    // Exactly one request, although Build both wakes the panel and runs its first frame: the two
    // must not each ask. Switching the panel off and on adds one more of each, again without a
    // frame.
    EXPECT_EQ(askedTime, 1);
    EXPECT_EQ(countdowns, 1);
    panelObject->SetActive(false);
    panelObject->SetActive(true);
    EXPECT_EQ(askedTime, 2);
    EXPECT_EQ(countdowns, 2);
}
