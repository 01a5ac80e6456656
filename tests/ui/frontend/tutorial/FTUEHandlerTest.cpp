// The tutorial's hint driver on bare scene objects: which swipe completes a
// step, what the arrow and label show, the chain of steps on "//ftue/done"
// from step 8 on, and the double-tap and end steps running by themselves.

#include "ui/frontend/tutorial/FTUEHandler.h"

#include "ui/frontend/tutorial/support/TutorialFixture.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UILabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Engine::GameObject;
using Swipe = FTUEHandler::SwipeDirection;

constexpr float kFrame = 1.0f / 60.0f;

// The lessons of a whole tutorial: seven swipes started by the track's
// entry items, an eighth whose completion starts the chain, then the
// double tap and the end.
constexpr const char* kWholeTutorial =
    R"({"seq":1,"act":"swipe-right","text":"right"},{"seq":2,"act":"swipe-left","text":"left"},)"
    R"({"seq":3,"act":"swipe-up","text":"up"},{"seq":4,"act":"swipe-down","text":"down"},)"
    R"({"seq":5,"act":"swipe-right","text":"right"},{"seq":6,"act":"swipe-up","text":"up"},)"
    R"({"seq":7,"act":"swipe-left","text":"left"},{"seq":8,"act":"swipe-right","text":"right"},)"
    R"({"seq":9,"act":"dbltap","text":"tap twice"},{"seq":10,"act":"end","text":"done"})";

// Sets up a handler with an arrow, a label and a finger, all hidden, and counts the messages that
// report a completed step. The building is done in the constructor, so each test starts with the
// handler already subscribed.
class FTUEHandlerTest : public TestSupport::TutorialTest {
protected:
    FTUEHandlerTest()
    {
        // The root stays active while it is built. That works because the handler subscribes only
        // on its first frame, which is stepped at the end, after the references are set.
        GameObject* root = GameObject::Create("Hints");
        handler = root->AddComponent<FTUEHandler>();
        arrow = GameObject::Create("Arrow", &root->transform());
        arrowTween = arrow->AddComponent<Engine::TweenPosition>();
        arrow->SetActive(false);
        label = GameObject::Create("Label", &root->transform())->AddComponent<Engine::UILabel>();
        labelTween = label->gameObject()->AddComponent<Engine::TweenAlpha>();
        // Disabled so that a test can tell that showing the hint switched it on.
        labelTween->SetEnabled(false);
        label->gameObject()->SetActive(false);
        finger = GameObject::Create("Finger", &root->transform());
        fingerTween = finger->AddComponent<Engine::TweenScale>();
        finger->SetActive(false);
        handler->Arrow = arrow;
        handler->ArrowTween = arrowTween;
        handler->FTUETextLabel = label;
        handler->LabelTween = labelTween;
        handler->FingerTween = fingerTween;
        // Counts each message on the topic, whether a swipe completed the step or the step ran out
        // by itself.
        done = Orvel::MessageBroker::Subscribe(Orvel::Messages::FTUEDone,
                                               [this](std::string_view, const Orvel::MessageParameters*) { ++doneCount; });
        UseSteps(kWholeTutorial);
        Engine::StepFrames(1, kFrame);  // the handler subscribes on its first frame
    }

    // What an entry item on the track does (TutorialActivator).
    void Enter(int step)
    {
        // The cursor has to be set first, as ShowTutorial shows the step it stands on. The flag is
        // set by hand because on the track the entry item does it, not the handler.
        FTUEStepManager::Instance()->StartFromSequence(step);
        handler->ShowTutorial();
        handler->isShowingTutorial = true;
    }
    // Rounds to whole frames, so 3.9 s is 234 frames and 0.2 s is 12.
    void Wait(float seconds) { Engine::StepFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }

    bool ArrowShown() const { return arrow->activeSelf(); }
    bool LabelShown() const { return label->gameObject()->activeSelf(); }

    FTUEHandler* handler = nullptr;
    GameObject* arrow = nullptr;
    Engine::TweenPosition* arrowTween = nullptr;
    Engine::UILabel* label = nullptr;
    Engine::TweenAlpha* labelTween = nullptr;
    GameObject* finger = nullptr;
    Engine::TweenScale* fingerTween = nullptr;
    Orvel::Subscription done;
    int doneCount = 0;
};

// Pairs actions with swipes, without a scene. An action that is no swipe matches none, and the
// null swipe matches nothing, not even the empty action.
TEST(FTUEHandlerRules, ASwipeMatchesOnlyItsOwnGesture)
{
    const struct {
        const char* action;
        Swipe swipe;
        bool matches;
    } cases[] = {
        {"swipe-up", Swipe::Up, true},       {"swipe-down", Swipe::Down, true},
        {"swipe-left", Swipe::Left, true},   {"swipe-right", Swipe::Right, true},
        {"swipe-up", Swipe::Left, false},    {"swipe-left", Swipe::Right, false},
        {"swipe-down", Swipe::Up, false},    {"dbltap", Swipe::Up, false},
        {"end", Swipe::Down, false},         {"", Swipe::Null, false},
        {"swipe-up", Swipe::Null, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FTUEHandler::Matches(c.action, c.swipe), c.matches) << c.action << " " << static_cast<int>(c.swipe);
    }
}

// The arrow travels from its start to the centre: for a downward swipe it begins at y = 200 and
// moves down to 0. An angle of 0 points up and positive angles turn counter-clockwise, so left is
// 90 and right is -90.
TEST(FTUEHandlerRules, TheArrowStartsOppositeItsGestureAndTurnsToPointAlongIt)
{
    const struct {
        const char* action;
        Engine::Vector3 from;
        float degrees;
    } cases[] = {
        {"swipe-down", {0, 200, 0}, 180.0f},
        {"swipe-up", {0, -200, 0}, 0.0f},
        {"swipe-left", {100, 0, 0}, 90.0f},
        {"swipe-right", {-100, 0, 0}, -90.0f},
    };
    for (const auto& c : cases) {
        const auto pose = FTUEHandler::ArrowPoseFor(c.action);
        ASSERT_TRUE(pose) << c.action;
        EXPECT_EQ(pose->from, c.from) << c.action;
        EXPECT_FLOAT_EQ(pose->degrees, c.degrees) << c.action;
    }
    // An action without a direction yields no pose at all instead of a default one, which is how a
    // step comes to show no arrow.
    EXPECT_FALSE(FTUEHandler::ArrowPoseFor("dbltap"));
    EXPECT_FALSE(FTUEHandler::ArrowPoseFor(""));
}

TEST_F(FTUEHandlerTest, AnEntryShowsTheStepsArrowAndText)
{
    Enter(3);
    EXPECT_TRUE(ArrowShown());
    EXPECT_EQ(arrowTween->from, (Engine::Vector3{0, -200, 0}));
    EXPECT_EQ(arrowTween->to, (Engine::Vector3{0, 0, 0}));
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(label->text(), "up");
    EXPECT_TRUE(labelTween->enabled());
}

// Arrow and label depend on separate fields, so either can be missing without the other. The
// second entry also has to hide the label that the first one left on screen.
TEST_F(FTUEHandlerTest, AStepWithoutGestureShowsNoArrowAndOneWithoutTextNoLabel)
{
    // Replaces the ten lessons loaded by the constructor.
    UseSteps(R"({"seq":1,"act":"","text":"just read this"},{"seq":2,"act":"swipe-left","text":""})");
    Enter(1);
    EXPECT_FALSE(ArrowShown());
    EXPECT_TRUE(LabelShown());
    Enter(2);
    EXPECT_TRUE(ArrowShown());
    EXPECT_FALSE(LabelShown());
}

TEST_F(FTUEHandlerTest, AWrongSwipeHidesTheHintWithoutCompletingTheStep)
{
    Enter(3);
    handler->UpdateTutorialOnInput(Swipe::Left);
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(LabelShown());
    EXPECT_FALSE(handler->isShowingTutorial);
    EXPECT_EQ(doneCount, 0);
    // The cursor stays on step 3, so the same lesson can be shown again.
    EXPECT_EQ(FTUEStepManager::CurrentStepIndex(), 3);
}

TEST_F(FTUEHandlerTest, TheMatchingSwipeCompletesTheStepButEarlyStepsWaitForTheirEntry)
{
    Enter(3);
    handler->UpdateTutorialOnInput(Swipe::Up);
    // The completion is announced even though the cursor stays put; only from step 8 on does the
    // message also lead to the next step.
    EXPECT_EQ(doneCount, 1);
    EXPECT_FALSE(handler->isShowingTutorial);
    // Below step 8 only the next entry item on the track moves the cursor.
    EXPECT_EQ(FTUEStepManager::CurrentStepIndex(), 3);
    EXPECT_FALSE(handler->HasFinishedLaneTutorial);
}

TEST_F(FTUEHandlerTest, SwipesCountForNothingWhenTheTutorialIsOff)
{
    Enter(3);
    PlayerProfile::SetShouldShowTutorial(false);
    handler->UpdateTutorialOnInput(Swipe::Up);
    EXPECT_EQ(doneCount, 0);
    // The arrow is still up, while a wrong swipe would have hidden it: with the tutorial off, a
    // swipe changes nothing at all.
    EXPECT_TRUE(ArrowShown());
}

// Follows the chain from the last lane lesson to the end. One swipe completes step 8; after that
// only time passes, and each step that runs out starts the next.
TEST_F(FTUEHandlerTest, AfterTheLastSwipeTheDoubleTapAndEndStepsRunByThemselvesAndEndTheTutorial)
{
    Enter(8);
    handler->UpdateTutorialOnInput(Swipe::Right);
    EXPECT_EQ(FTUEStepManager::CurrentStepIndex(), 9);
    EXPECT_TRUE(handler->HasFinishedLaneTutorial);
    EXPECT_TRUE(handler->ShouldShowPointer);
    EXPECT_TRUE(finger->activeSelf());
    EXPECT_FALSE(ArrowShown());
    EXPECT_EQ(label->text(), "tap twice");
    // Swipes no longer count once the lane lessons are over.
    handler->UpdateTutorialOnInput(Swipe::Right);
    EXPECT_EQ(FTUEStepManager::CurrentStepIndex(), 9);

    // The double-tap step lasts about 4 s, so it is checked on both sides: at 3.9 s it still runs,
    // at 4.1 s the end step has taken over.
    Wait(3.9f);
    EXPECT_EQ(FTUEStepManager::CurrentStepIndex(), 9);
    Wait(0.2f);
    EXPECT_EQ(FTUEStepManager::CurrentStepIndex(), 10);
    EXPECT_FALSE(handler->ShouldShowPointer);
    EXPECT_FALSE(finger->activeSelf());
    EXPECT_EQ(label->text(), "done");
    // Reaching the end step is not enough to finish the tutorial; the profile changes only when
    // that step has run out.
    EXPECT_TRUE(PlayerProfile::ShouldShowTutorial());

    Wait(2.1f);
    EXPECT_FALSE(PlayerProfile::ShouldShowTutorial());
    EXPECT_TRUE(PlayerProfile::HasDoneTutorial());
    // Compared with the count at this moment instead of a fixed number, so the check is only about
    // what happens after the end.
    const int doneAtEnd = doneCount;
    // The end step does not come round again once the tutorial is over.
    Wait(5.0f);
    EXPECT_EQ(doneCount, doneAtEnd);
}

TEST_F(FTUEHandlerTest, TheFingerRestsAndComesBackWhileTheDoubleTapStepLasts)
{
    Enter(8);
    handler->UpdateTutorialOnInput(Swipe::Right);
    // Called by hand in place of the tween's callback. The step itself goes on, so the finger has
    // to return by itself.
    handler->HideFinger();  // the finger's tween has ended
    EXPECT_FALSE(finger->activeSelf());
    // Well under the 4 s of the step, so the finger comes back during the step and not through a
    // change of step.
    Wait(0.9f);
    EXPECT_TRUE(finger->activeSelf());
}

// Restarts in the middle of the double-tap step, when the finger, the label and a pending
// completion all have to be dropped.
TEST_F(FTUEHandlerTest, RestartingClearsTheHintsAndStartsTheStepsAgainAtOne)
{
    Enter(8);
    handler->UpdateTutorialOnInput(Swipe::Right);
    handler->RestartTutorial();
    EXPECT_FALSE(handler->HasFinishedLaneTutorial);
    EXPECT_FALSE(handler->ShouldShowPointer);
    EXPECT_FALSE(finger->activeSelf());
    EXPECT_FALSE(LabelShown());
    // The pending double-tap completion went with the restart.
    Wait(5.0f);
    // Five seconds exceed the step's 4 s, so a completion that was still pending would have moved
    // the cursor to 10. The restart leaves the cursor at 9; the next ShowTutorial takes it back to
    // 1.
    EXPECT_EQ(FTUEStepManager::CurrentStepIndex(), 9);
    handler->ShowTutorial();
    EXPECT_EQ(handler->CurrentStep->Sequence(), 1);
    EXPECT_EQ(FTUEStepManager::CurrentStepIndex(), 1);
}

TEST_F(FTUEHandlerTest, AnApproachingObstacleShowsOnlyTheHintThatFitsIt)
{
    Enter(3);
    // Hides the hint but leaves the cursor on step 3, a swipe up, so an obstacle can bring the
    // hint back without a new entry.
    handler->HideTutorial();
    // A roll obstacle does not fit a lesson about swiping up, so nothing appears; the plain
    // obstacle that follows does fit.
    handler->CheckObstacle(FTUEHandler::ItemType::Roll_Obstacle);
    EXPECT_FALSE(handler->isShowingTutorial);
    handler->CheckObstacle(FTUEHandler::ItemType::Obstacle);
    EXPECT_TRUE(handler->isShowingTutorial);
    EXPECT_TRUE(ArrowShown());
    EXPECT_EQ(handler->type, FTUEHandler::ItemType::Obstacle);
}

}  // namespace
