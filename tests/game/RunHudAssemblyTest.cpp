// The in-run interface as the boot scene builds it: the transition that
// covers a run's start and every revive clears away over its two seconds
// rather than dimming the run they open.

#include "game/support/BootedGame.h"
#include "ui/run/RunUIManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UIWidget.h"

#include <gtest/gtest.h>

namespace {

class RunHudAssemblyTest : public GameTestSupport::BootedGameTest {
protected:
    void TearDown() override { Engine::Time::timeScale = 1.0f; }
};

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
