// The in-run interface as the boot scene builds it: the transition that
// covers a run's start and every revive clears away over its two seconds
// rather than dimming the run they open; a pause taken while a tutorial hint
// holds the run shows its panel over the hint.

#include "game/support/BootedGame.h"
#include "ui/frontend/tutorial/FTUEHandler.h"
#include "ui/run/GameHUDPanel.h"
#include "ui/run/RunUIManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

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
