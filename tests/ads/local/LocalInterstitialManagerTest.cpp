// The result screen's local interstitials (ads/local/LocalInterstitialManager
// and LocalInterstitial): the display rule at its boundaries, the cards'
// countdown, the self-playing popup on real time, and what a watched ad pays.

#include "ads/local/LocalInterstitial.h"
#include "ads/local/LocalInterstitialManager.h"

#include "ads/support/AdsFixture.h"

#include "framework/util/Util.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "profile/GameSettingsManager.h"
#include "profile/PlayerProfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using AdsSupport::AdsTest;
using Orvel::Ads::AdManager;
using Orvel::Ads::LocalInterstitial;
using Orvel::Ads::LocalInterstitialManager;
using Orvel::Ads::LocalInterstitialType;
using Orvel::Ads::LocalVideoAd;

// The manager's outside needs are replaced by members of this fixture, so a test sets whether a
// run exists and what the wall clock says, and counts the boxes opened. The ads themselves still
// go through the facade.
class LocalInterstitialManagerTest : public AdsTest {
protected:
    LocalInterstitialManagerTest()
    {
        UseEntry(Item("Video", "iron", 1, 1), false, 1);
        auto& s = LocalInterstitialManager::services();
        s.runControllerExists = [this] { return runController; };
        s.openCommonMysteryBox = [this] { ++boxes; };
        // Ignores its argument and returns picked; with the default of 1 the manager chooses the
        // Dalmi card.
        s.pick = [this](int) { return picked; };
        LocalInterstitial::clock = [this] { return wall; };
        Orvel::Util::IsInternetReachable(true);
        GameObject* host = GameObject::Create("Local");
        panel = GameObject::Create("Panel", &host->transform());
        manager = host->AddComponent<LocalInterstitialManager>();
        manager->InterstitialPanel = panel;
        manager->PresentingPopup = Popup("Presenting", LocalInterstitialType::Presenting);
        manager->DalmiInterstitial = Popup("Dalmi", LocalInterstitialType::Dalmi);
        manager->FeskInterstitial = Popup("Fesk", LocalInterstitialType::Fesk);
        panel->SetActive(false);
    }
    ~LocalInterstitialManagerTest() override
    {
        // The services and the clock are static and their lambdas hold this fixture, so they must
        // be dropped before it is gone.
        LocalInterstitialManager::services() = {};
        LocalInterstitial::clock = nullptr;
        std::error_code ec;
        // Uses the error code form because the file may not exist, and an exception leaving a
        // destructor would end the program.
        std::filesystem::remove(Settings(), ec);
        GameSettingsManager::Instance()->Clear();
        Engine::AudioListener::pause = false;
        Engine::Time::timeScale = 1.0f;
    }
    using GameObject = Engine::GameObject;

    LocalInterstitial* Popup(const char* name, LocalInterstitialType type)
    {
        GameObject* go = GameObject::Create(name, &panel->transform());
        // Off from the start, so Shown() finds no popup until the manager puts one up.
        go->SetActive(false);
        auto* popup = go->AddComponent<LocalInterstitial>();
        popup->type = type;
        popup->timerDisplay = GameObject::Create("Time", &go->transform())->AddComponent<Engine::UILabel>();
        popup->actionButton = GameObject::Create("Watch", &go->transform())->AddComponent<Engine::UIButton>();
        return popup;
    }
    static std::filesystem::path Settings() { return TestSupport::Persistent() / "jsons" / "gamesettings"; }
    static void GameSettings(const std::string& document)
    {
        TestSupport::WriteFile(Settings(), document);
        // Drops what was read earlier, so that the next read takes the document just written.
        GameSettingsManager::Instance()->Clear();
    }
    void VideoReady()
    {
        AdManager::RefreshAds();
        Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
        ASSERT_TRUE(AdManager::IsReady());
    }
    // Goes by each popup's own active flag and not by the panel's, and gives null when all three
    // are off.
    LocalInterstitial* Shown() const
    {
        for (LocalInterstitial* p : {manager->PresentingPopup.get(), manager->DalmiInterstitial.get(),
                                     manager->FeskInterstitial.get()}) {
            if (p->gameObject()->activeSelf()) {
                return p;
            }
        }
        return nullptr;
    }

    GameObject* panel = nullptr;
    LocalInterstitialManager* manager = nullptr;
    bool runController = true;
    int boxes = 0;
    int picked = 1;
    // In seconds, and moved only by the tests; stepping frames does not change it.
    std::int64_t wall = 5'000'000;
};

TEST_F(LocalInterstitialManagerTest, TheDisplayRuleHoldsFromTheFrequencyOnAndNeverAtZeroGameOvers)
{
    struct Case {
        const char* name;
        const char* settings;  // null: no game settings at all
        int interCheck;
        bool network;
        bool runner;
        bool shown;
    };
    // The count must reach the frequency and must also be above zero: 3 of 3 shows, 2 of 3 does
    // not, 1 of 0 shows, 0 of 0 does not. With no settings entry the frequency is 3. Being offline
    // or having no run controller stops the display even at 5 of 1.
    const Case cases[] = {
        {"at the frequency", R"({"gamesettings":[{"inter_disp":3}]})", 3, true, true, true},
        {"one short", R"({"gamesettings":[{"inter_disp":3}]})", 2, true, true, false},
        {"zero of zero", R"({"gamesettings":[{"inter_disp":0}]})", 0, true, true, false},
        {"one of zero", R"({"gamesettings":[{"inter_disp":0}]})", 1, true, true, true},
        {"no settings: three", R"({"gamesettings":[]})", 3, true, true, true},
        {"no settings: two is short", R"({"gamesettings":[]})", 2, true, true, false},
        {"offline", R"({"gamesettings":[{"inter_disp":1}]})", 5, false, true, false},
        {"no run controller", R"({"gamesettings":[{"inter_disp":1}]})", 5, true, false, false},
    };
    // One load serves all the rows, since cards are shown and hidden here but no ad is watched.
    VideoReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSettings(c.settings);
        PlayerProfile::SetInterCheck(c.interCheck);
        Orvel::Util::IsInternetReachable(c.network);
        runController = c.runner;
        // Without arguments the display rule decides. The other tests pass true and a type, which
        // puts up that popup directly.
        manager->ShowInterstitial();
        EXPECT_EQ(manager->showing(), c.shown);
        // When nothing shows, Shown() is null and the comparison is false, so one line covers both
        // outcomes.
        EXPECT_EQ(Shown() == manager->DalmiInterstitial.get(), c.shown);
        // Only one popup can be up at a time, so one left open would spoil the next row.
        manager->HideInterstitial();
    }
}

TEST_F(LocalInterstitialManagerTest, ACardCountsDownFifteenSecondsAndThenCloses)
{
    VideoReady();
    manager->ShowInterstitial(true, LocalInterstitialType::Fesk);
    LocalInterstitial* card = manager->FeskInterstitial.get();
    EXPECT_EQ(card->timerDisplay->text(), "00:00:15");
    manager->ShowInterstitial(true, LocalInterstitialType::Dalmi);
    EXPECT_EQ(Shown(), card) << "one at a time";
    // The countdown follows the wall clock, and the short step merely lets the card read it: 15
    // less 14 leaves 00:00:01, and one more second closes it.
    wall += 14;
    Seconds(0.1f);
    EXPECT_EQ(card->timerDisplay->text(), "00:00:01");
    EXPECT_TRUE(manager->showing());
    wall += 1;
    Seconds(0.1f);
    EXPECT_FALSE(manager->showing());
}

TEST_F(LocalInterstitialManagerTest, TheSelfPlayingPopupPlaysOnRealTimeAndOnlyResetsTheCount)
{
    VideoReady();
    PlayerProfile::SetInterCheck(4);
    Engine::Time::timeScale = 0.0f;
    manager->ShowInterstitial(true, LocalInterstitialType::Presenting);
    // Stops 0.3 seconds short of the start, and the next 0.5 lead 0.2 past it, so the start is
    // pinned down from both sides.
    Seconds(LocalInterstitial::kSelfPlaySeconds - 0.3f);
    EXPECT_FALSE(AdManager::IsShowingVideo());
    Seconds(0.5f);
    EXPECT_TRUE(AdManager::IsShowingVideo());
    EXPECT_TRUE(Engine::AudioListener::pause);
    Seconds(LocalVideoAd::kVideoSeconds + 0.5f);
    EXPECT_FALSE(manager->showing());
    // Watching to the end takes the count from 4 to 0 but opens no box; the box belongs to the
    // cards.
    EXPECT_EQ(PlayerProfile::InterCheck(), 0);
    EXPECT_EQ(boxes, 0);
    EXPECT_FALSE(Engine::AudioListener::pause);
}

TEST_F(LocalInterstitialManagerTest, ACardsWatchedAdOpensOneBoxAndAFailedOneNone)
{
    struct Case {
        const char* name;
        bool closeEarly;
        int boxes;
        int interCheck;
    };
    // A watched ad opens one box and sets the count to 0; one closed early opens none and leaves
    // the count at 4, so the display rule can still be met.
    for (const Case& c : {Case{"watched", false, 1, 0}, Case{"closed early", true, 0, 4}}) {
        SCOPED_TRACE(c.name);
        boxes = 0;
        // Loaded again for each case, because the show in the first one uses up its video.
        VideoReady();
        PlayerProfile::SetInterCheck(4);
        manager->ShowInterstitial(true, LocalInterstitialType::Dalmi);
        Seconds(0.1f);  // the card starts and binds its button
        manager->DalmiInterstitial->actionButton->OnClick();
        if (c.closeEarly) {
            Seconds(1.0f);
            AdManager::CloseAd();
        }
        // The full length is waited out in the closed case as well, so a late reward would still
        // be caught.
        Seconds(LocalVideoAd::kVideoSeconds + 0.5f);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(PlayerProfile::InterCheck(), c.interCheck);
        EXPECT_FALSE(manager->showing());
    }
}

TEST_F(LocalInterstitialManagerTest, NothingToWatchClosesTheCardAndLeavesTheSoundOn)
{
    manager->ShowInterstitial(true, LocalInterstitialType::Dalmi);
    AdManager::SetFill(false);
    // Called directly and not through the button, because no frame has run in which the card could
    // bind it.
    manager->DalmiInterstitial->WatchAd();
    EXPECT_FALSE(manager->showing());
    // The show is answered at once here, so the sound must not be left paused for an ad that never
    // started.
    EXPECT_FALSE(Engine::AudioListener::pause);
}

}  // namespace
