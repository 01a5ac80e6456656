// The home's small widgets: the wallet counter's count-up, the countdown
// label's formats and its one-shot done callback, and the title character's
// idle loop.

#include "ui/frontend/home/HUDScript.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/home/MainPanelScript.h"
#include "ui/frontend/home/TimerDisplay.h"
#include "ui/frontend/home/TitleCharacter.h"

#include "framework/storage/LocalStorage.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationClip.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the home's small widgets against a clean wallet, empty storage and a clock the test moves
// by hand. Wallet changes reach the counter through the profile, while countdowns compare an
// absolute end time with the fixture's clock, so moving that clock needs no waiting. Tweens and
// clips advance with frames of 1/60 s instead. The clock callback points into the fixture and the
// game manager pointer is static, so TearDown drops both before the objects are taken down.
class HomeWidgetsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        HomeServices::Reset();
        HomeServices::Get().utcNow = [this] { return now; };
    }
    void TearDown() override
    {
        GameManager::instance = nullptr;
        HomeServices::Reset();
        EngineFixture::TearDown();
        PlayerProfile::ResetStaticState();
    }

    // Builds a counter that is inactive until its label, type and tween are set, because what it
    // finds on waking decides whether it follows the wallet. Without a tween the fixture's tween
    // pointer stays null.
    HUDScript* Counter(HUDType type, bool withTween = true)
    {
        Engine::GameObject* go = Engine::GameObject::Create("Counter");
        go->SetActive(false);
        label = Engine::GameObject::Create("Amount", &go->transform())->AddComponent<Engine::UILabel>();
        auto* hud = go->AddComponent<HUDScript>();
        hud->HUDLabel = label;
        hud->hudType = type;
        if (withTween) {
            tween = label->gameObject()->AddComponent<TweenLabelCounter>();
            tween->SetEnabled(false);
            hud->tweenCounter = tween;
        }
        go->SetActive(true);
        return hud;
    }

    // Puts the label on the timer's own object and gives it a completion text that no formatted
    // time could be mistaken for.
    TimerDisplay* Timer()
    {
        auto* timer = Engine::GameObject::Create("Timer")->AddComponent<TimerDisplay>();
        label = timer->gameObject()->AddComponent<Engine::UILabel>();
        timer->displayLabel = label;
        timer->dispOnTimeComplete = "DONE";
        return timer;
    }

    // The time in seconds that the widgets are given. Adding to it is how a test lets a countdown
    // run.
    std::int64_t now = 1'800'000'000;
    Engine::UILabel* label = nullptr;
    TweenLabelCounter* tween = nullptr;
};

}  // namespace

TEST_F(HomeWidgetsTest, TheCoinCounterCountsUpFromTheOldBalanceToTheNewInASecond)
{
    HUDScript* hud = Counter(HUDType::Coin);
    // Sets the balance outright, and UpdateHUD then shows it at once. UpdateCoins below adds to
    // it, which is what starts the count.
    PlayerProfile::SetCoins(100);
    hud->UpdateHUD();
    EXPECT_EQ(label->text(), "100");

    PlayerProfile::UpdateCoins(50);
    // Half a second into a one-second count. The check accepts anything strictly between the two
    // balances instead of one exact number.
    Frames(30);
    const int halfway = std::stoi(label->text());
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 150);
    Frames(40);
    EXPECT_EQ(label->text(), "150");
    // The finish switches the tween off until the next change.
    EXPECT_FALSE(tween->enabled());
}

TEST_F(HomeWidgetsTest, TheMirselCounterCountsFromWhatItShowsToTheWallet)
{
    HUDScript* hud = Counter(HUDType::Mirsel);
    // Given a number, UpdateHUD shows that number without asking the wallet, which sets the point
    // the count starts from.
    hud->UpdateHUD(7);
    PlayerProfile::SetMirsels(7);
    PlayerProfile::UpdateMirsels(3);
    Frames(70);
    EXPECT_EQ(label->text(), "10");
}

TEST_F(HomeWidgetsTest, ACounterWithoutATweenFollowsNothingAndShowsWhatItIsTold)
{
    HUDScript* hud = Counter(HUDType::Coin, false);
    hud->UpdateHUD(42);
    // The wallet changes, but with no tween to play the label keeps the 42 it was told.
    PlayerProfile::UpdateCoins(5);
    Frames(70);
    EXPECT_EQ(label->text(), "42");
}

TEST_F(HomeWidgetsTest, TheCountdownShowsAllItsHoursAndTheCompletionText)
{
    struct Case {
        std::int64_t left;
        const char* text;
    };
    // Seconds left and the text they give. 3661 s is one hour, one minute and one second; hours
    // run past 24 and may take three digits; zero and less both show the completion text.
    const Case cases[] = {
        {59, "00:00:59"},
        {3600 + 61, "01:01:01"},
        {26 * 3600, "26:00:00"},
        {123 * 3600 + 4, "123:00:04"},
        {0, "DONE"},
        {-5, "DONE"},
    };
    TimerDisplay* timer = Timer();
    for (const Case& c : cases) {
        // Takes the end time, not the time left, and redraws the label at once, so no frame is
        // needed here.
        timer->UpdateTime(now + c.left);
        EXPECT_EQ(label->text(), c.text) << c.left;
    }
}

TEST_F(HomeWidgetsTest, TheDoneCallbackFiresOncePerEndAndALaterEndRearmsIt)
{
    TimerDisplay* timer = Timer();
    int done = 0;
    timer->OnTimeDone = [&] { ++done; };
    timer->UpdateTime(now + 2);
    // Lands exactly on the end, which already counts as done. Five frames then pass so that a
    // repeated callback would show.
    now += 2;
    Frames(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(label->text(), "DONE");

    // A later end puts the label back to a time and allows the callback to fire once more.
    timer->UpdateTime(now + 10);
    EXPECT_EQ(label->text(), "00:00:10");
    now += 11;
    Frames(3);
    EXPECT_EQ(done, 2);
}

TEST_F(HomeWidgetsTest, DuringPlayOnlyTheInterstitialsCountdownRedraws)
{
    Engine::GameObject* go = Engine::GameObject::Create("GameManager");
    // The manager is needed just for its state, so its object is left inactive and does not wake.
    go->SetActive(false);
    GameManager::instance = go->AddComponent<GameManager>();
    GameManager::instance->m_GameState = GameState::GamePlay;

    TimerDisplay* timer = Timer();
    timer->UpdateTime(now + 100);
    now += 10;
    Frames(1);
    // Still 100 s, the text written by UpdateTime, although the clock has moved on by 10 s. Once
    // the timer is marked as an interstitial's, the next frame draws the 90 s that remain.
    EXPECT_EQ(label->text(), "00:01:40");
    timer->isInterstitial = true;
    Frames(1);
    EXPECT_EQ(label->text(), "00:01:30");
}

// A day's offer just begun must not read as run out: the hours count the days too.
TEST_F(HomeWidgetsTest, TheOffersTimeLeftCountsWholeDaysInItsHours)
{
    // A full day is 86400 s. If whole days were taken out of the hours, it would read 00:00:00.
    EXPECT_EQ(MainPanelScript::TimeLeftText(86400), "24:00:00");
    EXPECT_EQ(MainPanelScript::TimeLeftText(25 * 3600 + 5 * 60), "25:05:00");
    EXPECT_EQ(MainPanelScript::TimeLeftText(59), "00:00:59");
}

TEST_F(HomeWidgetsTest, TheTitleCharacterReplaysItsIdleAfterAFiveSecondRest)
{
    Engine::GameObject* go = Engine::GameObject::Create("TitleCharacter");
    auto* clips = go->AddComponent<Engine::Animation>();
    // Keeps the clip from starting by itself, so the play seen below comes from ShowIdle.
    clips->SetPlayAutomatically(false);
    auto idle = std::make_shared<Engine::AnimationClip>("Idle");
    idle->SetLength(1.0f);
    clips->AddClip(idle);
    auto* character = go->AddComponent<TitleCharacter>();
    character->idle.animation = idle;

    character->ShowIdle();
    ASSERT_TRUE(clips->IsPlaying("Idle"));
    // The clip ends, and stays still for the rest.
    Frames(70);
    EXPECT_FALSE(clips->IsPlaying("Idle"));
    // 310 frames are 5.2 s: the clip took 1 s and the rest of 5 s is not over yet.
    Frames(60 * 4);
    EXPECT_FALSE(clips->IsPlaying("Idle"));
    // 370 frames are 6.2 s, just past the 1 + 5 = 6 s after which the idle plays again.
    Frames(60);
    EXPECT_TRUE(clips->IsPlaying("Idle"));
}
