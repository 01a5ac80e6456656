// RunUIManagerForwards.cpp: the effects restart when shown, each forward
// reaches its home page (or logs when there is no home), and the Facebook
// reminder's rule of prime run counts.

#include "ui/run/RunUIManager.h"
#include "ui/run/RunUILinks.h"

#include "profile/PlayerProfile.h"
#include "run/support/RunFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Writes each call down by name in the order it arrives, so one comparison covers which pages
// opened, in what order, and that nothing else was called.
class RecordingHome : public Engine::Component, public IRunHome {
public:
    void Awake() override { RunUILinks::home.Set(this, this); }
    void OnDestroy() override { RunUILinks::home.Clear(this); }
    // Always showing, which leads ShowMissionMap down the path that hides the home's buttons
    // before the map opens.
    bool IsShowing() const override { return true; }
    void Show() override { calls.push_back("Show"); }
    void GoToMap(bool) override { calls.push_back("GoToMap"); }
    void ReloadMainMenu() override { calls.push_back("ReloadMainMenu"); }
    // The argument decides the recorded name, so hiding and showing can be told apart in the list.
    void ShowAllButtons(bool value) override { calls.push_back(value ? "ShowAllButtons" : "HideAllButtons"); }
    void StartButtonTapped() override { calls.push_back("StartButtonTapped"); }
    // The id is recorded with the call, to prove that the forward passes it on unchanged.
    void ShowStoreItem(std::string_view id) override { calls.push_back("ShowStoreItem " + std::string(id)); }
    void ShowOffers() override { calls.push_back("ShowOffers"); }
    void ShowMissions() override { calls.push_back("ShowMissions"); }
    void ShowFacebookGift() override { calls.push_back("ShowFacebookGift"); }
    void ShowSpecials() override { calls.push_back("ShowSpecials"); }
    void ShowCoinStore() override { calls.push_back("ShowCoinStore"); }
    std::vector<std::string> calls;
};

// Counts how often it is enabled: what an effect's restart looks like.
struct EnableCounter : Engine::Component {
    // Runs when the component becomes active in the scene, so switching an effect off and on again
    // adds one.
    void OnEnable() override { ++enables; }
    std::string TypeName() const override { return "EnableCounter"; }
    int enables = 0;
};

// Starts with a bare manager: no home is linked and no panel or effect is assigned. Tests add what
// they need, and one test relies on having none of it.
class RunUIManagerForwardsTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        ui = Engine::GameObject::Create("RunUI")->AddComponent<RunUIManager>();
        Frames(1);
    }
    // The hooks are static and capture a test's counters by reference, so they must be emptied
    // before those counters are out of reach of a later test.
    void TearDown() override { RunUIManager::facebookHooks = {}; }
    RunUIManager* ui = nullptr;
};

}  // namespace

TEST_F(RunUIManagerForwardsTest, EachForwardOpensItsHomePage)
{
    auto* home = Engine::GameObject::Create("Home")->AddComponent<RecordingHome>();
    ui->GoToStoreItem("IGC-004");
    ui->ShowSpecialOfferScreen();
    ui->ShowMissions();
    ui->ShowFBGift();
    ui->ShowSpecials();
    ui->ShowCoinStore();
    ui->ReloadMainMenuButtons();
    ui->MainMenuPlayTapped();
    // The list must match in full, so a forward that opened its page twice or called a second page
    // would fail as well.
    EXPECT_EQ(home->calls, (std::vector<std::string>{"ShowStoreItem IGC-004", "ShowOffers", "ShowMissions",
                                                     "ShowFacebookGift", "ShowSpecials", "ShowCoinStore",
                                                     "ReloadMainMenu", "StartButtonTapped"}));
    // The map over a showing home hides the home's buttons first.
    Engine::GameObject* menu = Engine::GameObject::Create("MainMenu");
    Engine::GameObject* map = Engine::GameObject::Create("Map");
    // The map begins hidden, so that its active state afterwards proves that the forward opened
    // it.
    map->SetActive(false);
    ui->MainMenu = menu;
    ui->MapScreen = map;
    home->calls.clear();
    ui->ShowMissionMap();
    // GoToMap is absent from the list: with both panels assigned, the manager opens the map screen
    // itself and asks the home just to hide its buttons.
    EXPECT_EQ(home->calls, (std::vector<std::string>{"HideAllButtons"}));
    EXPECT_TRUE(map->activeSelf());
}

TEST_F(RunUIManagerForwardsTest, WithoutAHomeOrAPanelAForwardDoesNothing)
{
    // These calls meet an unlinked home, unassigned panels and a null effect. Getting past them
    // without a crash is the main check.
    ui->GoToStoreItem("IGC-004");
    ui->ShowLeaderboard();
    ui->ShowMissionMap();
    ui->ShowCoconutFX(true);
    ui->ShowUnlockFX();
    ui->ShowParticleEffect(nullptr, true);
    ui->CloseGame();
    EXPECT_FALSE(ui->isCoconutShowing());
}

TEST_F(RunUIManagerForwardsTest, EffectsStartOverEachTimeTheyAreShown)
{
    Engine::GameObject* coconut = Engine::GameObject::Create("CoconutFX");
    // Hidden before the counter is added below it, so the count starts at 0 and not with an enable
    // from the set-up.
    coconut->SetActive(false);
    auto* burst = Engine::GameObject::Create("Burst", &coconut->transform())->AddComponent<EnableCounter>();
    ui->CoconutFX = coconut;
    ui->ShowCoconutFX(true);
    ui->ShowCoconutFX(true);
    EXPECT_TRUE(ui->isCoconutShowing());
    // The first call enables the effect and then restarts it, which makes 2. The second finds it
    // showing and just restarts it, which makes 3.
    EXPECT_EQ(burst->enables, 3) << "shown, then restarted twice";
    ui->ShowCoconutFX(false);
    EXPECT_FALSE(coconut->activeSelf());

    // The unlock effect shows its hidden parent first, and plays once that shows.
    Engine::GameObject* parent = Engine::GameObject::Create("Showcase");
    parent->SetActive(false);
    // The effect is active itself but lies under a hidden parent, so its counter is not enabled
    // yet. Showing the parent starts it once, and a restart on top of that would give 2.
    Engine::GameObject* purchase = Engine::GameObject::Create("PurchaseFX", &parent->transform());
    auto* sparkle = purchase->AddComponent<EnableCounter>();
    ui->PurchaseFX = purchase;
    ui->ShowUnlockFX();
    EXPECT_TRUE(parent->activeSelf());
    EXPECT_EQ(sparkle->enables, 1);
    // The parent is showing now and no longer starts the effect, so this call has to restart it.
    ui->ShowUnlockFX();
    EXPECT_EQ(sparkle->enables, 2);
}

TEST_F(RunUIManagerForwardsTest, TheFacebookReminderComesOnPrimeRunCountsOnly)
{
    int gifts = 0;
    int rates = 0;
    int straight = 0;
    RunUIManager::facebookHooks.outfitUnlockableWithFB = [] { return true; };
    // The callback handed to the hook is dropped here and in the next hook. So straight rises only
    // if the manager runs the caller's callback itself.
    RunUIManager::facebookHooks.showFacebookGift = [&](std::function<void()>) { ++gifts; };
    RunUIManager::facebookHooks.showRateUs = [&](std::function<void()>) { ++rates; };
    struct Case {
        int runs;
        int gifts, rates, straight;
    };
    // 4 is not prime; 5, 7 and 11 are: two gifts, then rate-us, as the game is unrated.
    for (const Case c : {Case{4, 0, 0, 0}, Case{5, 1, 0, 0}, Case{7, 2, 0, 0}, Case{11, 2, 1, 0}}) {
        // UpdateRuns adds to the total, so the difference is passed: going from 7 to 11 runs adds
        // 4.
        PlayerProfile::UpdateRuns(c.runs - PlayerProfile::RunsTotal());
        ui->ShowFBConnectPopup([&] { ++straight; });
        EXPECT_EQ(gifts, c.gifts) << c.runs;
        EXPECT_EQ(rates, c.rates) << c.runs;
        // Stays 0 in all four rows. On the count of 4 no popup comes and the callback is not run
        // either.
        EXPECT_EQ(straight, c.straight) << c.runs;
    }
    EXPECT_EQ(PlayerProfile::FBGiftShownCount(), 0) << "rate-us starts the gifts' count again";
    PlayerProfile::SetIsAppRated(true);
    RunUIManager::facebookHooks.outfitUnlockableWithFB = [] { return false; };
    // 13 is prime, so a reminder is due, but there is no outfit to unlock and the game is already
    // rated. With nothing to show, the callback runs directly and straight becomes 1.
    PlayerProfile::UpdateRuns(13 - PlayerProfile::RunsTotal());
    ui->ShowFBConnectPopup([&] { ++straight; });
    EXPECT_EQ(straight, 1);
}
