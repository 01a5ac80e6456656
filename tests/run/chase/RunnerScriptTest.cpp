/*
 * Runs a chaser against a player who moves on at a steady pace, and checks the distance between
 * them through a stumble, a retreat and a catch. A stumble brings the chaser up close, where it
 * stays or falls back depending on one flag. A catch sets the result at once and shows the
 * game-over screen a second later. The board, the jetpack, the tutorial and an inactive object
 * each change or block these moves. The last tests replace the outfit services to see which look
 * is loaded.
 */
#include "run/chase/RunnerScript.h"

#include "run/support/RunFixture.h"

#include "platform/engine/Templates.h"

#include <cmath>
#include <string>

using Engine::GameObject;
using Engine::Vector3;
using RunTestSupport::FakeUi;

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Negative because offsets are measured from the player and the chaser is behind.
constexpr float kFar = -12.0f;

// Registers itself in RunLinks as it wakes, so the chaser finds it the way it would find the real
// camera. It records the follow flag; the other calls do nothing.
class FakeCamera : public Engine::Component, public IFollowCamera {
public:
    void Awake() override { RunLinks::camera.Set(this, this); }
    void OnDestroy() override { RunLinks::camera.Clear(this); }
    void Reset() override {}
    void ResetCameraForRestart() override {}
    void SetShouldFollow(bool value) override { shouldFollow = value; }
    void SetTarget(Engine::Transform*) override {}
    void ActiveShake(bool) override {}
    bool shouldFollow = true;
};

class RunnerScriptTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        GameObject* root = GameObject::Create("Run");
        attributes = root->AddComponent<GameAttribute>();
        ui = GameObject::Create("UI")->AddComponent<FakeUi>(log);
        camera = GameObject::Create("Camera")->AddComponent<FakeCamera>();
        player = GameObject::Create("Hero");
        // The chaser finds its target by this tag, so the player is set up and placed before the
        // chaser is added.
        player->SetTag("Player");
        player->transform().SetPosition({2.0f, 0.5f, 100.0f});
        GameObject* obj = GameObject::Create("Chaser");
        chaser = obj->AddComponent<RunnerScript>();
        // Set before the first frame, so that the chaser's starting place is worked out from -12
        // and not from its default.
        chaser->farDistance = kFar;
        Frames(1);
    }

    // Negative while the chaser is behind the player.
    float Offset() const { return chaser->transform().position().z - player->transform().position().z; }
    // The player runs on at 10 units per second.
    void RunFor(float seconds)
    {
        // Adding 0.5 rounds to the nearest frame, so 0.1 seconds gives 6 frames even if the
        // division comes out slightly below 6.
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            player->transform().SetPosition(player->transform().position() + Vector3{0.0f, 0.0f, 10.0f * kDt});
            Frames(1, kDt);
        }
    }

    FakeUi* ui = nullptr;
    FakeCamera* camera = nullptr;
    GameObject* player = nullptr;
    RunnerScript* chaser = nullptr;
};

}  // namespace

TEST_F(RunnerScriptTest, WakesAsTheRunsChaserAndWaitsFarBehind)
{
    EXPECT_EQ(RunnerScript::instance, chaser);
    EXPECT_EQ(RunLinks::chaser.get(), chaser);
    EXPECT_EQ(chaser->target.get(), player);
    EXPECT_FLOAT_EQ(chaser->distanceFromTarget, kFar);
    // Reset stands it at 0.4 of the far offset, in the middle of the track.
    EXPECT_FLOAT_EQ(chaser->transform().position().z, 100.0f + 0.4f * kFar);
    EXPECT_FLOAT_EQ(chaser->transform().position().x, 0.0f);
    RunFor(1.0f);
    EXPECT_NEAR(Offset(), 0.4f * kFar - 10.0f, 0.01f) << "not moving before a stumble";
}

TEST_F(RunnerScriptTest, AStumbleBringsItUpCloseAndItStaysWhenAlwaysFollowing)
{
    chaser->ShowRunner();
    EXPECT_TRUE(chaser->isMoving);
    RunFor(0.1f);
    EXPECT_NEAR(Offset(), chaser->chaseDistance, 0.05f);
    EXPECT_NEAR(chaser->transform().position().x, 2.0f, 0.01f);
    // With shouldAlwaysFollow left on, it is not isFollowing that keeps the chaser close: the flag
    // is already false and the offset still holds for the next 8 seconds.
    EXPECT_FALSE(chaser->isFollowing) << "the window closes at once";
    RunFor(8.0f);
    EXPECT_NEAR(Offset(), -1.1f, 0.05f);
}

TEST_F(RunnerScriptTest, WithoutAlwaysFollowItFallsBackAfterTheWindow)
{
    // Now the window matters. It is still open at 4.9 seconds, and by 6.0 the chaser has been
    // falling back for about one.
    chaser->shouldAlwaysFollow = false;
    chaser->ShowRunner();
    RunFor(4.9f);
    EXPECT_TRUE(chaser->isFollowing);
    EXPECT_NEAR(Offset(), -1.1f, 0.05f);
    RunFor(1.1f);
    EXPECT_TRUE(chaser->isMovingBack);
    // Back at 3.5 units per second for about a second.
    EXPECT_NEAR(Offset(), -1.1f - 3.5f, 0.3f);
    // The whole way from -1.1 to -12 is 10.9 units, about 3.1 seconds at 3.5 a second, so four
    // seconds in all are enough to finish it.
    RunFor(3.0f);
    EXPECT_FALSE(chaser->isMovingBack);
    EXPECT_NEAR(Offset(), kFar, 0.05f);
}

// The result and the camera change inside the call, while the screen waits for the move to end. 58
// frames are 0.97 seconds and 61 are 1.02, so the two counts lie on either side of one second.
TEST_F(RunnerScriptTest, TheCatchMoveEndsTheRunAfterOneSecond)
{
    chaser->ShowRunner();
    RunFor(0.5f);
    chaser->ImmediatelyCatchTarget();
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Caught);
    EXPECT_FALSE(camera->shouldFollow);
    EXPECT_TRUE(chaser->shouldCatch);
    const Vector3 at = player->transform().position();
    Frames(58, kDt);
    EXPECT_EQ(log.Count("ui.ShowGameOver"), 0);
    Frames(3, kDt);
    EXPECT_EQ(log.Count("ui.ShowGameOver"), 1);
    EXPECT_TRUE(ui->showSumGUI);
    EXPECT_TRUE(ui->showSaveMe);
    EXPECT_FALSE(chaser->shouldCatch);
    // It lands two units behind the player at the run's start height.
    const Vector3 p = chaser->transform().position();
    EXPECT_NEAR(p.z, at.z - 2.0f, 0.01f);
    EXPECT_NEAR(p.x, at.x, 0.01f);
    // Another second shows that the finished catch does not report itself again.
    Frames(60, kDt);
    EXPECT_EQ(log.Count("ui.ShowGameOver"), 1);
}

TEST_F(RunnerScriptTest, AHitThatCallsForACatchCatchesAtOnceUnlessABoardIsRidden)
{
    attributes->ShouldCatch = true;
    attributes->isBoardOn = true;
    chaser->ShowRunner();
    EXPECT_FALSE(chaser->shouldCatch);
    EXPECT_TRUE(chaser->isMoving) << "a board turns it into a stumble";
    attributes->isBoardOn = false;
    chaser->ShowRunner();
    EXPECT_TRUE(chaser->shouldCatch);
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Caught);
}

// A catch in the tutorial must not end the run, so the result stays Null and no catch move begins.
TEST_F(RunnerScriptTest, DuringTheTutorialACatchRestartsTheStep)
{
    PlayerProfile::SetShouldShowTutorial(true);
    chaser->CatchTarget();
    EXPECT_EQ(log.Count("ui.RestartTutorial"), 1);
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Null);
    EXPECT_FALSE(chaser->shouldCatch);
}

TEST_F(RunnerScriptTest, TheJetpackKeepsItBackAndSendsItFarAtOnce)
{
    chaser->ShowRunner();
    RunFor(0.2f);
    ASSERT_NEAR(Offset(), -1.1f, 0.05f);
    // No frame is stepped, so the chaser is put at -12 directly and does not take the slow way
    // back used after a stumble.
    chaser->StopFollowing();
    EXPECT_FLOAT_EQ(Offset(), kFar);
    chaser->ResetValues();
    // Set after the reset, so the jetpack is the one thing left that can stop ShowRunner from
    // starting the chase.
    attributes->isJetPackOn = true;
    chaser->ShowRunner();
    EXPECT_FALSE(chaser->isMoving);
}

// Both entry points have to check for this themselves, since calling a method on an inactive
// object still runs it.
TEST_F(RunnerScriptTest, NothingMovesWhileItsObjectIsInactive)
{
    chaser->gameObject()->SetActive(false);
    chaser->ShowRunner();
    chaser->ImmediatelyCatchTarget();
    EXPECT_FALSE(chaser->isMoving);
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Null);
}

TEST_F(RunnerScriptTest, TheMissionsEnemyChoosesTheLookAndItsOffset)
{
    std::vector<std::string> asked;
    // Records each id that is asked for, which shows the choice of outfit without real outfit
    // data. The lambda refers to a local variable, so it is of use only during this test.
    RunServices::Get().outfitById = [&](std::string_view id) -> RunServices::Record {
        asked.emplace_back(id);
        return RunTestSupport::Outfit(std::string(id));
    };
    RunServices::Get().outfitGameScale = [](const RunServices::Record&) { return 1.5f; };
    RunServices::Get().followerTemplate = [](const RunServices::Record&) { return std::string("TestFollower"); };
    Engine::Templates::Register("TestFollower", [] { return GameObject::Create("Follower"); });

    struct Case {
        const char* enemy;
        const char* outfit;
        Vector3 offset;
    };
    // DOG has its own outfit and offset, and the other two cases share one pair. The same chaser
    // loads all three in turn, so each load also has to replace the look before it.
    for (const Case& c : {Case{"DOG", "IGC-011", {0.0f, -0.38f, 0.0f}}, Case{"CAT", "IGC-010", {-0.5f, 0.63f, -1.29f}},
                          Case{"", "IGC-010", {-0.5f, 0.63f, -1.29f}}}) {
        SCOPED_TRACE(c.enemy);
        asked.clear();
        chaser->LoadEnemy(c.enemy);
        // The list is emptied before each load, so this also checks that one load asks for exactly
        // one outfit.
        ASSERT_EQ(asked, std::vector<std::string>{c.outfit});
        GameObject* look = chaser->runnerOutfit.get();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->transform().parent(), &chaser->transform());
        EXPECT_EQ(look->transform().localPosition(), c.offset);
        EXPECT_EQ(look->transform().localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    }
}

// An empty record ends the load before any look is created, and the handle stays null.
TEST_F(RunnerScriptTest, AnEnemyWithoutAnOutfitLeavesTheLookAlone)
{
    RunServices::Get().outfitById = [](std::string_view) { return RunServices::Record(); };
    chaser->LoadEnemy("DOG");
    EXPECT_EQ(chaser->runnerOutfit.get(), nullptr);
}
