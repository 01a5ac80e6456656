// The boosts panel in a real run on the game's boot scene: offered at the
// run's start to a player who holds boosts, its buttons hand a head start
// (the hero flies) and a score boost (the multiplier rises) to the run; and
// the board the board button rides shows under the hero.

#include "economy/boards/BoosterButtonScript.h"
#include "economy/boards/BoostsPanelScript.h"
#include "game/support/BootedGame.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameAttribute.h"
#include "run/player/FrisbeeControllerScript.h"
#include "run/player/PlayerControllerScript.h"
#include "ui/run/PowerButtonScript.h"
#include "ui/run/RunUIManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"

#include <gtest/gtest.h>

namespace {

class BoostsPanelRunTest : public GameTestSupport::BootedGameTest {
protected:
    void SetUp() override
    {
        Engine::Time::timeScale = 1.0f;
        RunUIManager::launchOffersRevives = false;
        BootedGameTest::SetUp();
        PlayerProfile::SetHeadStarts(3);
        PlayerProfile::SetScoreBoosters(2);
        run = GameAttribute::instance;
        ASSERT_NE(run, nullptr);
        for (int i = 0; i < 600 && !run->isPlaying; ++i) {
            Frames(1);
        }
        ASSERT_TRUE(run->isPlaying);
        panel = dynamic_cast<BoostsPanelScript*>(RunUILinks::boosts.owner());
        ASSERT_NE(panel, nullptr) << "the run HUD carries the panel";
    }
    void TearDown() override { RunUIManager::launchOffersRevives = true; }

    static void Tap(BoosterButtonScript* button)
    {
        ASSERT_NE(button, nullptr);
        auto* clickable = button->gameObject()->GetComponent<Engine::UIButton>();
        ASSERT_NE(clickable, nullptr);
        Engine::EventDelegate::Execute(clickable->onClick);
    }

    GameAttribute* run = nullptr;
    BoostsPanelScript* panel = nullptr;
};

}  // namespace

TEST_F(BoostsPanelRunTest, TheButtonsStartAHeadStartAndRaiseTheMultiplier)
{
    ASSERT_TRUE(panel->isShowing) << "offered as the run starts";
    const float multiplier = run->MultiplierValue;

    // The boost adds to the multiplier rather than doubling it, and the
    // button says no more than that.
    const auto* caption = panel->ScoreBooster->transform().Find("ScoreBoosterButtonLabel");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->gameObject()->GetComponent<Engine::UILabel>()->text(), "SCORE BOOST");
    Tap(panel->ScoreBooster.get());
    Frames(2);
    EXPECT_FLOAT_EQ(run->MultiplierValue, multiplier + 2.0f);
    EXPECT_EQ(PlayerProfile::ScoreBoosters(), 1);

    Tap(panel->HeadStart.get());
    Frames(2);
    EXPECT_TRUE(run->isHeadStartOn);
    EXPECT_TRUE(run->isJetPackOn) << "the hero flies";
    EXPECT_EQ(PlayerProfile::HeadStarts(), 2);
}

// The board rides under the hero: the board button shows the avatar's board
// for the ride, its ride driver is the one that moves.
TEST_F(BoostsPanelRunTest, ARideShowsTheBoardUnderTheHero)
{
    PlayerProfile::SetFrisbees(2);
    Engine::GameObject* hero = PlayerControllerScript::instance ? PlayerControllerScript::instance->gameObject() : nullptr;
    ASSERT_NE(hero, nullptr);
    auto* board = hero->GetComponentInChildren<FrisbeeControllerScript>(true);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->gameObject()->activeSelf()) << "hidden until a ride";

    for (int i = 0; i < 300 && !PowerButtonScript::UseBoard(nullptr); ++i) {
        Frames(1);
    }
    Frames(2);
    ASSERT_TRUE(run->isBoardOn);
    EXPECT_TRUE(board->gameObject()->activeSelf()) << "the board shows for the ride";
    EXPECT_EQ(PlayerProfile::Frisbees(), 1);
}
