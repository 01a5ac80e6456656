// The result screen's chase tableau (GameOverPanelScriptChase.cpp): who
// plays whom by the mission's enemy, both walking in on real time, and the
// lone hero's walk left as it was without a chase.

#include "ui/run/GameOverPanelScript.h"

#include "run/support/FakeRunMission.h"
#include "run/support/RunFixture.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "profile/PlayerProfile.h"
#include "run/chase/PlayerAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Result = GameAttribute::Result;

// Opens the result screen with a chase set up and checks which figures stand on it, what they
// wear, how large they are and where they walk. SetUp gives the panel start and end positions,
// plus hooks that pick the "Hero" or "Chaser" template and log each dressing. End then sets the
// run's result and opens the panel, which stages a second figure for a caught run. The mission's
// enemy decides the roles, so it has to be chosen before SetUp builds the mission.
class GameOverPanelScriptChaseTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        Engine::Time::timeScale = 1.0f;
        MakeRun();
        for (const char* name : {"Hero", "Chaser"}) {
            // The template is a factory: each use builds a new figure with its own Animator and
            // PlayerAnimation, so two stagings do not share one object.
            Engine::Templates::Register(name, [name] {
                Engine::GameObject* figure = Engine::GameObject::Create(name);
                figure->AddComponent<Engine::Animator>();
                figure->AddComponent<PlayerAnimation>();
                return figure;
            });
        }
        PlayerProfile::SetCurrentOutfitId("IGC-001");
        Engine::GameObject* root = Engine::GameObject::Create("GameOverScreen");
        // The screen stays inactive while its fields are filled in, so nothing is staged before
        // End opens it.
        root->SetActive(false);
        panel = root->AddComponent<GameOverPanelScript>();
        panel->characterTemplate = "Hero";
        panel->showChase = true;
        panel->ChaseStartPos = {0.0f, 0.0f, 6.0f};
        panel->CharacterEndPos = {0.0f, 0.0f, 0.0f};
        panel->DerrinStartPos = {2.0f, 0.0f, 12.0f};
        panel->DerrinEndPos = {2.0f, 0.0f, 1.0f};
        holder = Engine::GameObject::Create("Derrin", &root->transform());
        holder->SetActive(false);
        panel->Derrin = holder;
        panel->characterTemplateFor = [](std::string_view) { return std::string("Hero"); };
        panel->followerTemplateFor = [](std::string_view) { return std::string("Chaser"); };
        // Logs the model's name and outfit id in call order. Comparing the whole list therefore
        // also catches an extra dressing or a changed order.
        panel->dressInOutfit = [this](Engine::GameObject& model, std::string_view id) {
            dressed.push_back(model.name() + " " + std::string(id));
        };
        auto mission = std::make_shared<RunTestSupport::FakeRunMission>();
        mission->enemy = enemy;
        manager->CurrentMission = mission;
    }
    void TearDown() override
    {
        Engine::Time::timeScale = 1.0f;
        Engine::Templates::Clear();
    }
    void End(Result result)
    {
        // The result goes in first, because ShowGameOver chooses between the chase and the lone
        // hero by it.
        attributes->GameResult = result;
        panel->ShowGameOver();
    }

    // SetUp copies this into the mission, so a change made in a test body would come too late.
    std::string enemy = "DOG";
    GameOverPanelScript* panel = nullptr;
    Engine::GameObject* holder = nullptr;
    std::vector<std::string> dressed;
};

// Sets the enemy before calling the base SetUp, which reads it while building the mission.
class GameOverPanelScriptChaseFollowTest : public GameOverPanelScriptChaseTest {
protected:
    void SetUp() override
    {
        enemy = "follow";
        GameOverPanelScriptChaseTest::SetUp();
    }
};

}  // namespace

TEST_F(GameOverPanelScriptChaseTest, ACaughtRunStagesTheChaserBehindTheHeroAndBothArriveOnRealTime)
{
    // With the game's clock stopped, any movement seen below must come from real time.
    Engine::Time::timeScale = 0.0f;
    End(Result::Caught);
    ASSERT_NE(panel->character(), nullptr);
    ASSERT_NE(panel->runner(), nullptr);
    EXPECT_TRUE(holder->activeSelf());
    // The runner hangs under the holder, so the walk is measured on the holder and the runner's
    // own scale can be checked apart from it.
    EXPECT_EQ(panel->runner()->transform().parent(), &holder->transform());
    EXPECT_FLOAT_EQ(panel->runner()->transform().localScale().x, 0.45f);
    // The worn outfit runs from the chaser's look.
    EXPECT_EQ(dressed, (std::vector<std::string>{"Chaser IGC-010"}));
    EXPECT_EQ(panel->character()->transform().localPosition(), panel->ChaseStartPos);
    const float chaserStart = holder->transform().localPosition().z;
    // Twenty frames catch both figures on the way: the hero has left z 6 for 0, and the chaser has
    // left its start for z 1.
    Frames(20);
    EXPECT_LT(panel->character()->transform().localPosition().z, 6.0f);
    EXPECT_LT(holder->transform().localPosition().z, chaserStart) << "the chaser closes in";
    Frames(60 * 4);
    EXPECT_LE((panel->character()->transform().localPosition() - panel->CharacterEndPos).magnitude(), 0.1f);
    EXPECT_LE((holder->transform().localPosition() - panel->DerrinEndPos).magnitude(), 0.1f);
    EXPECT_TRUE(panel->staged());
    EXPECT_TRUE(panel->hudShown());
    // Closing the screen takes the chaser off the stage with the hero.
    panel->gameObject()->SetActive(false);
    EXPECT_FALSE(holder->activeSelf());
}

TEST_F(GameOverPanelScriptChaseFollowTest, AFollowingEnemySwapsTheRolesAtFullSize)
{
    End(Result::Caught);
    ASSERT_NE(panel->runner(), nullptr);
    EXPECT_FLOAT_EQ(panel->runner()->transform().localScale().x, 1.0f);
    // Here the chaser wears the player's current outfit, IGC-001, and the hero is dressed in
    // IGC-011. In the default chase the chaser alone is dressed.
    EXPECT_EQ(dressed, (std::vector<std::string>{"Chaser IGC-001", "Hero IGC-011"}));
}

TEST_F(GameOverPanelScriptChaseTest, ALostOrWonRunStagesTheLoneHeroAndACatchAgainMakesOneRunner)
{
    for (Result result : {Result::Win, Result::Lose}) {
        SCOPED_TRACE(static_cast<int>(result));
        End(result);
        EXPECT_EQ(panel->runner(), nullptr);
        EXPECT_FALSE(holder->activeSelf());
        panel->ResetGameOverScreen();
    }
    // Two catches in a row: a runner already in this look is made afresh,
    // and the old one does not linger on the stage.
    End(Result::Caught);
    // An ObjectRef turns false once its object is destroyed, so the old runner can be tested later
    // without touching a dead pointer.
    const Engine::ObjectRef<Engine::GameObject> first = panel->runner();
    ASSERT_TRUE(first);
    panel->ResetGameOverScreen();
    panel->gameObject()->SetActive(false);
    End(Result::Caught);
    // Lets a frame pass before checking that the old runner is gone and that the holder has a
    // single child.
    Frames(1);
    EXPECT_FALSE(first);
    ASSERT_NE(panel->runner(), nullptr);
    EXPECT_EQ(holder->transform().children().size(), 1u);
}
