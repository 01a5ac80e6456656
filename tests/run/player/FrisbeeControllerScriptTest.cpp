/*
 * Checks how calls on the board script show up in its animator, both in the parameters and in the
 * state reached. The fake run view says whether the board is ridden and whether a jetpack flight
 * is on, and these two flags decide if turns, jumps, rolls and the start get through. Parameters
 * are read right after a call, while states are read after some frames, since the animator needs
 * updates to make a transition.
 */
#include "run/player/FrisbeeControllerScript.h"

#include "run/support/FakeRunView.h"
#include "support/EngineFixture.h"

using Engine::Animator;
using Engine::GameObject;

namespace {

class FrisbeeControllerScriptTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The ride is on by default so that calls reach the animator; tests of the opposite clear
        // it.
        run.boardOn = true;
        board = GameObject::Create("Board");
        GameObject::Create("Deck", &board->transform());
        animator = board->AddComponent<Animator>();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with an animator that has no controller.
        ASSERT_TRUE(animator->LoadController("Board"));
        frisbee = board->AddComponent<FrisbeeControllerScript>();
        frisbee->animator = animator;
    }
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }
    // Makes the calls that a missing ride or a flight must hold back, one after another, so a
    // single one getting through changes the outcome.
    void DoEverything()
    {
        frisbee->TurnLeft();
        frisbee->Jump(1.1f);
        frisbee->Roll();
        frisbee->StartFrisbee();
    }

    FakeRunView run;
    GameObject* board = nullptr;
    Animator* animator = nullptr;
    FrisbeeControllerScript* frisbee = nullptr;
};

}  // namespace

TEST_F(FrisbeeControllerScriptTest, TurnsFollowTheCharacter)
{
    frisbee->TurnLeft();
    EXPECT_TRUE(animator->GetBool("MoveLeft"));
    EXPECT_FALSE(animator->GetBool("MoveRight"));
    Frames(5);
    EXPECT_TRUE(In("TurnLeft"));
    // No StopTurning in between: a turn has to clear the opposite flag itself.
    frisbee->TurnRight();
    EXPECT_TRUE(animator->GetBool("MoveRight"));
    EXPECT_FALSE(animator->GetBool("MoveLeft"));
    frisbee->StopTurning();
    EXPECT_FALSE(animator->GetBool("MoveRight"));
    EXPECT_FALSE(animator->GetBool("MoveLeft"));
}

TEST_F(FrisbeeControllerScriptTest, TheSpecialJumpIsOneAndAPlainJumpZero)
{
    struct Case {
        float jumpValue;
        int board;
        const char* state;
    };
    // 1.1 and 1.0 both end up as the integer 1 and lead to "Flip"; 0.0 gives 0 and leads to
    // "Jump".
    for (const Case& c : {Case{1.1f, 1, "Flip"}, Case{0.0f, 0, "Jump"}, Case{1.0f, 1, "Flip"}}) {
        // Each round builds a fresh board, on top of the framework's own SetUp and TearDown around
        // the whole test, so the fixture has to bear being set up and torn down repeatedly.
        SetUp();
        frisbee->Jump(c.jumpValue);
        EXPECT_EQ(animator->GetInteger("JumpValue"), c.board) << c.jumpValue;
        Frames(5);
        EXPECT_TRUE(In(c.state)) << c.jumpValue;
        TearDown();
    }
}

TEST_F(FrisbeeControllerScriptTest, NoRideOrAFlightLeavesTheBoardAlone)
{
    // One flag drives both fields: false means no ride and no flight, true means a ride during a
    // flight, so each round has just one reason to refuse.
    for (bool flying : {false, true}) {
        SetUp();
        run.boardOn = flying;
        run.jetPackOn = flying;
        DoEverything();
        EXPECT_FALSE(animator->GetBool("MoveLeft")) << flying;
        EXPECT_EQ(animator->GetInteger("JumpValue"), 0) << flying;
        Frames(5);
        EXPECT_TRUE(In("Ride")) << flying;
        TearDown();
    }
}

TEST_F(FrisbeeControllerScriptTest, LandingIsReportedEvenInFlight)
{
    run.jetPackOn = true;
    frisbee->UpdateIsGrounded(false);
    EXPECT_FALSE(animator->GetBool("isGrounded"));
    // With the ride over, the report of true below is ignored and the value stays false: this call
    // depends on the ride, not on the flight.
    run.boardOn = false;
    frisbee->UpdateIsGrounded(true);
    EXPECT_FALSE(animator->GetBool("isGrounded"));
}

TEST_F(FrisbeeControllerScriptTest, StorePreviewNeedsNoRide)
{
    run.boardOn = false;
    frisbee->ShowStoreAnimation(true, 3);
    EXPECT_TRUE(animator->GetBool("IsInStore"));
    EXPECT_TRUE(animator->GetBool("IsFrisbee"));
    Frames(8);
    EXPECT_TRUE(In("Store"));
    frisbee->ShowStoreAnimation(false, 0);
    Frames(20);
    EXPECT_TRUE(In("Ride"));
}

TEST_F(FrisbeeControllerScriptTest, AnInactiveBoardDoesNotStart)
{
    animator->SetKeepAnimatorStateOnDisable(true);  // so a trigger set while away would show
    board->SetActive(false);
    frisbee->StartFrisbee();
    board->SetActive(true);
    Frames(5);
    EXPECT_TRUE(In("Ride"));
    // The same call on the active board does start it, which shows that the earlier one was
    // dropped because the board was inactive.
    frisbee->StartFrisbee();
    Frames(5);
    EXPECT_TRUE(In("Start"));
}
