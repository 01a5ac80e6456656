// The in-run interface as the boot scene builds it: the transition that
// covers a run's start and every revive clears away over its two seconds
// rather than dimming the run they open; a pause taken while a tutorial hint
// holds the run shows its panel over the hint; the power buttons fill and
// blink with the power's time left and stand, with the toasts, inside a
// notched screen's safe area; toast frames grow with their text; the
// set-complete toast names its reward.

#include "game/support/BootedGame.h"
#include "missions/level/MissionCompletedNotification.h"
#include "ui/frontend/tutorial/FTUEHandler.h"
#include "ui/run/GameHUDPanel.h"
#include "ui/run/NotificationToastScript.h"
#include "ui/run/PowerButtonScript.h"
#include "ui/run/RunUIManager.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UISlider.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UIWidget.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameAttribute.h"
#include "run/player/PlayerControllerScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

class RunHudAssemblyTest : public GameTestSupport::BootedGameTest {
protected:
    void TearDown() override { Engine::Time::timeScale = 1.0f; }
};

// The lowest and highest depth among the widgets under an object, shown or not.
std::pair<int, int> DepthsUnder(Engine::GameObject& root)
{
    int low = std::numeric_limits<int>::max();
    int high = std::numeric_limits<int>::min();
    for (const Engine::UIWidget* w : root.GetComponentsInChildren<Engine::UIWidget>(true)) {
        low = std::min(low, w->depth());
        high = std::max(high, w->depth());
    }
    return {low, high};
}

}  // namespace

TEST_F(RunHudAssemblyTest, TheTransitionClearsAwayOverItsTwoSecondsInsteadOfDimmingThem)
{
    RunUIManager* ui = RunUIManager::instance;
    ASSERT_NE(ui, nullptr);
    Engine::GameObject* cover = ui->TransitionEffect.get();
    ASSERT_NE(cover, nullptr);
    const auto* widget = cover->GetComponent<Engine::UIWidget>();
    ASSERT_NE(widget, nullptr);

    // On real time: a revive's countdown holds the game still behind it.
    Engine::Time::timeScale = 0.0f;
    ui->ShowTransitionEffect();
    Frames(1);
    const float start = widget->alpha();
    EXPECT_GT(start, 0.4f) << "it covers the switch at first";
    Seconds(1.0f);
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_LT(widget->alpha(), start * 0.6f);
    Seconds(0.6f);
    EXPECT_LT(widget->alpha(), start * 0.25f) << "the run plays under a dim cover";
    Seconds(0.5f);
    EXPECT_FALSE(cover->activeSelf());

    // Each showing starts covered again.
    ui->ShowTransitionEffect();
    Frames(1);
    EXPECT_GT(widget->alpha(), start * 0.9f);
}

TEST_F(RunHudAssemblyTest, ThePausePanelDrawsOverATutorialHintThatHoldsTheRun)
{
    RunUIManager* ui = RunUIManager::instance;
    ASSERT_NE(ui, nullptr);
    Engine::GameObject* pause = nullptr;
    for (const auto& panel : ui->GamePanels) {
        if (panel && panel->HudPanelType == PanelType::PausePanel) {
            pause = panel->gameObject();
        }
    }
    ASSERT_NE(pause, nullptr);
    FTUEHandler* hints = FTUEHandler::Instance;
    ASSERT_NE(hints, nullptr);
    ASSERT_TRUE(hints->Arrow && hints->FTUETextLabel);
    const int pauseLowest = DepthsUnder(*pause).first;
    EXPECT_GT(pauseLowest, DepthsUnder(*hints->Arrow.get()).second) << "the arrow draws over the pause panel";
    EXPECT_GT(pauseLowest, DepthsUnder(*hints->FTUETextLabel->gameObject()).second)
        << "the hint's text draws over the pause panel";
}

namespace {

// A phone with a notch on the left of its landscape edge and a home bar at
// the bottom, as the platform reports it in pixels.
constexpr float kLeftInset = 60.0f;
constexpr float kRightInset = 30.0f;
constexpr float kBottomInset = 50.0f;
constexpr float kTopInset = 90.0f;

class RunHudInsetTest : public RunHudAssemblyTest {
protected:
    void SetUp() override
    {
        Engine::UIRoot::SetSafeInsets(kLeftInset, kRightInset, kBottomInset, kTopInset);
        RunHudAssemblyTest::SetUp();
    }
    void TearDown() override
    {
        Engine::UIRoot::SetSafeInsets(0, 0, 0, 0);
        RunHudAssemblyTest::TearDown();
    }

    // Steps until the booted game's run is in play.
    static bool PlayUntilRunning()
    {
        for (int i = 0; i < 1200; ++i) {
            const GameAttribute* run = GameAttribute::instance;
            if (run && run->isPlaying && PlayerControllerScript::instance) {
                return true;
            }
            Frames(1);
        }
        return false;
    }
};

::testing::AssertionResult Inside(const Engine::UIWidget& w, const Engine::Rect& area)
{
    const Engine::Rect r = w.worldRect();
    constexpr float kSlack = 0.5f;
    if (r.xMin() >= area.xMin() - kSlack && r.xMax() <= area.xMax() + kSlack && r.yMin() >= area.yMin() - kSlack &&
        r.yMax() <= area.yMax() + kSlack) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << w.gameObject()->name() << " spans x " << r.xMin() << ".." << r.xMax()
                                         << ", y " << r.yMin() << ".." << r.yMax() << " outside x " << area.xMin()
                                         << ".." << area.xMax() << ", y " << area.yMin() << ".." << area.yMax();
}

}  // namespace

TEST_F(RunHudInsetTest, TheHudAndItsPowersStayInsideTheSafeArea)
{
    RunUIManager* ui = RunUIManager::instance;
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(PlayUntilRunning());
    PlayerControllerScript* player = PlayerControllerScript::instance;
    player->StartMagnet(10.0f);
    player->StartJetPack(10.0f);
    Frames(3);

    const Engine::Rect safe = Engine::UIRoot::safeArea();
    std::vector<const Engine::UIWidget*> checked;
    for (const Engine::ObjectRef<PowerButtonScript>& power : ui->PowerButtons) {
        if (power && power->gameObject()->activeInHierarchy()) {
            checked.push_back(power->gameObject()->GetComponent<Engine::UIWidget>());
        }
    }
    ASSERT_EQ(checked.size(), 3u) << "the board, the magnet and the jetpack";
    checked.push_back(ui->ScorePanel->GetComponent<Engine::UIWidget>());
    for (const Engine::UIWidget* w : checked) {
        EXPECT_TRUE(Inside(*w, safe));
    }
    // The two powers stand one above the other, neither over the board.
    const Engine::Rect board = ui->BoardButton->GetComponent<Engine::UIWidget>()->worldRect();
    const Engine::Rect first = checked[1]->worldRect();
    const Engine::Rect second = checked[2]->worldRect();
    EXPECT_FALSE(first.Overlaps(second));
    EXPECT_FALSE(first.Overlaps(board));
    EXPECT_FALSE(second.Overlaps(board));

    // A toast slides in to a place inside the safe area.
    NotificationToastScript* toast = ui->MsgToast.get();
    ASSERT_NE(toast, nullptr);
    ui->ShowMsgToast("Coins collected: 12 of 60");
    Frames(30);
    EXPECT_TRUE(Inside(*toast->TweenContainer, safe));
}

TEST_F(RunHudAssemblyTest, APowersBarFillsAsItRunsOutAndTheButtonBlinksNearTheEnd)
{
    RunUIManager* ui = RunUIManager::instance;
    ASSERT_NE(ui, nullptr);
    for (int i = 0; i < 1200 && !(GameAttribute::instance && GameAttribute::instance->isPlaying &&
                                   PlayerControllerScript::instance);
         ++i) {
        Frames(1);
    }
    PlayerControllerScript* player = PlayerControllerScript::instance;
    ASSERT_NE(player, nullptr);
    PowerButtonScript* magnet = nullptr;
    for (const auto& power : ui->PowerButtons) {
        if (power && power->itemType == TrackItem::ItemType::Magnet) {
            magnet = power.get();
        }
    }
    ASSERT_NE(magnet, nullptr);
    ASSERT_NE(magnet->ProgressBar.get(), nullptr);
    EXPECT_FALSE(magnet->gameObject()->activeSelf());

    // Up and away from the obstacles for the whole check.
    player->StartJetPack(10.0f);
    player->StartMagnet(5.0f);
    Seconds(1.0f);
    ASSERT_TRUE(magnet->gameObject()->activeInHierarchy());
    EXPECT_NEAR(magnet->ProgressBar->value(), 0.2f, 0.03f);
    EXPECT_FALSE(magnet->isBlinking());
    Seconds(3.2f);
    EXPECT_NEAR(magnet->ProgressBar->value(), 0.84f, 0.03f);
    EXPECT_TRUE(magnet->isBlinking()) << "a second before its end";
    Seconds(1.5f);
    EXPECT_FALSE(magnet->gameObject()->activeSelf()) << "gone with the power";
}

TEST_F(RunHudAssemblyTest, AToastsFrameGrowsWithItsTextAndStillHidesOnTime)
{
    RunUIManager* ui = RunUIManager::instance;
    ASSERT_NE(ui, nullptr);
    NotificationToastScript* toast = ui->MsgToast.get();
    ASSERT_NE(toast, nullptr);
    Engine::UILabel* text = toast->ToastLabel.get();
    Engine::UIWidget* strip = toast->TweenContainer.get();
    ASSERT_TRUE(text && strip);
    const auto* frame = strip->gameObject()->GetComponentInChildren<Engine::UISprite>();
    ASSERT_NE(frame, nullptr);

    ui->ShowMsgToast("Well run!");
    Frames(1);
    const int oneLine = frame->height();
    EXPECT_GE(oneLine, text->height());
    Frames(30);
    ui->ShowMsgToast("Collect 500 coins in a single run without using a board and without being caught once");
    Frames(1);
    EXPECT_GT(frame->height(), oneLine + text->fontSize()) << "the frame grows a line at a time";
    const Engine::Rect outer = frame->worldRect();
    const Engine::Rect inner = text->worldRect();
    EXPECT_TRUE(outer.xMin() <= inner.xMin() && outer.xMax() >= inner.xMax() && outer.yMin() <= inner.yMin() &&
                outer.yMax() >= inner.yMax())
        << "the text runs out of its frame";

    // The resize does not lose the automatic hide of the toast it resized.
    EXPECT_GT(toast->hideTimeLeft(), 0.0f);
    Seconds(toast->tweenPosition->duration + toast->HideDelay + 0.5f);
    EXPECT_LT(strip->worldRect().xMax(), Engine::UIRoot::screenRect().xMin()) << "hidden past the left edge";
}

TEST_F(RunHudAssemblyTest, TheSetCompleteToastShowsTheNextMultiplierOrPastTheLastOneAMysteryBox)
{
    RunUIManager* ui = RunUIManager::instance;
    ASSERT_NE(ui, nullptr);
    auto* toast = dynamic_cast<Orvel::QuormKodran::Missions::MissionCompletedNotification*>(
        ui->MissionSetCompletedToast.get());
    ASSERT_NE(toast, nullptr);
    ASSERT_TRUE(toast->RewardLabel && toast->GiftBox);
    struct Case {
        int setNumber;
        bool gift;
        const char* reward;
    };
    for (const Case& c : {Case{12, false, "x 12"}, Case{31, true, "x 30"}, Case{30, false, "x 30"}}) {
        SCOPED_TRACE(c.setNumber);
        PlayerProfile::SetCurrentMissionSetNum(c.setNumber);
        Orvel::MessageBroker::Publish(Orvel::Messages::MissionSetCompleted);
        EXPECT_EQ(toast->GiftBox->activeSelf(), c.gift);
        EXPECT_EQ(toast->RewardLabel->gameObject()->activeSelf(), !c.gift);
        if (!c.gift) {
            EXPECT_EQ(toast->RewardLabel->text(), c.reward);
        }
        EXPECT_GT(toast->hideTimeLeft(), 0.0f) << "it slides in and hides on its own";
    }
}
