// The pre-run boosts panel: its 5 s showing, the use limits, and what it
// hands to the run (BoostsPanelScript with its two BoosterButtonScripts).

#include "economy/boards/BoostsPanelScript.h"

#include "economy/boards/BoosterButtonScript.h"
#include "profile/PlayerProfile.h"

#include "economy/boards/support/BoardCatalogueFixture.h"

#include "framework/messaging/Messages.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UILabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::GameObject;

// Runs the boosts panel with two hand-built buttons in a stepped engine world and watches what it
// does to the button positions, the held counts and the run. A test sets the held boosters, calls
// ShowBoosters, taps through BoosterTapped and steps frames to let slides and timers pass. What
// the panel asks of the run goes through the BoostsPanelScript::Run() hooks, which the fixture
// replaces with recorders. These two x positions are the ends of a button's slide.
constexpr float kHiddenX = -200.0f;
constexpr float kShownX = 90.0f;

// The use limits are 2 for the score booster and 3 for the head start. Tests hold more or fewer
// than that to tell the limit apart from running out.
class BoostsPanelScriptTest : public TestSupport::OwnCatalogueTest {
protected:
    BoostsPanelScriptTest()
    {
        Resource("Boosters", R"({"Boosters":[{"Id":"IGU-003","SortId":1,"Type":"scorebooster"},
                                             {"Id":"IGU-004","SortId":2,"Type":"headstart"}]})");
        Resource("jsons/upgradeconfig", R"({"upgradeconfig":[
            {"id":"IGU-003","isv":true,"use_count":2,"use_duration":2,"upgrade_add":1},
            {"id":"IGU-004","isv":true,"use_count":3,"use_duration":6,"upgrade_add":3}]})");
    }
    void SetUp() override
    {
        // The world is reset before objects are made and again after the test, so panels and
        // buttons from one test do not reach the next.
        Engine::ResetWorld();
        Engine::MainThread::Adopt();
        // The hooks write to calls in order, with a "+" for an extension, so one comparison shows
        // both what was started and what was added to it.
        auto& run = BoostsPanelScript::Run();
        run.startScoreBoost = [this](float v) { calls.push_back("score " + Number(v)); };
        run.updateScoreBoostBy = [this](float v) { calls.push_back("score+ " + Number(v)); };
        run.startHeadStart = [this](float v) { calls.push_back("fly " + Number(v)); };
        run.updateHeadStart = [this](float v) { calls.push_back("fly+ " + Number(v)); };
        run.headStartsUsed = [this](int n) { headStartsCounted += n; };

        GameObject* root = GameObject::Create("BoostsPanel");
        score = Button(root, "Score", TrackItem::ItemType::ScoreBooster, -50.0f);
        head = Button(root, "Head", TrackItem::ItemType::HeadStart, 80.0f);
        panel = root->AddComponent<BoostsPanelScript>();
        panel->ScoreBooster = score;
        panel->HeadStart = head;
        // Lets the panel start up before a test calls it.
        Frames(1);  // the panel's first frame
    }
    void TearDown() override
    {
        // The hooks capture this fixture, so they must be dropped before it is destroyed.
        BoostsPanelScript::Run() = {};
        Engine::ResetWorld();
    }

    static void Frames(int n) { Engine::StepFrames(n, 1.0f / 60.0f); }
    // Rounds to whole frames at 60 per second: 2.1 s gives 126 frames. The added 0.5 guards
    // against a product that falls just under a whole number.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Cuts off the fraction, which loses nothing with the whole-number durations used here.
    static std::string Number(float v) { return std::to_string(static_cast<int>(v)); }
    static float X(const BoosterButtonScript* b) { return b->transform().localPosition().x; }
    static std::string Count(const BoosterButtonScript* b) { return std::string(b->PowerCountLabel->text()); }

    // Builds a button parked at the hidden position, with its slide wired but switched off so that
    // it does not move until the panel starts it. The slide takes 0.3 s, so the tests' waits of
    // 0.5 s see it finished.
    static BoosterButtonScript* Button(GameObject* root, const std::string& name, TrackItem::ItemType kind, float y)
    {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&root->transform(), false);
        auto* slide = go->AddComponent<Engine::TweenPosition>();
        slide->from = {kHiddenX, y, 0.0f};
        slide->to = {kShownX, y, 0.0f};
        slide->duration = 0.3f;
        slide->SetEnabled(false);
        go->transform().SetLocalPosition(slide->from);
        GameObject* label = GameObject::Create(name + "Count");
        label->transform().SetParent(&go->transform(), false);
        auto* button = go->AddComponent<BoosterButtonScript>();
        button->itemType = kind;
        button->tweenPosition = slide;
        button->startPosition = slide->from;
        button->PowerCountLabel = label->AddComponent<Engine::UILabel>();
        return button;
    }

    // Borrowed pointers; the objects belong to the engine world and go with its reset.
    BoostsPanelScript* panel = nullptr;
    BoosterButtonScript* score = nullptr;
    BoosterButtonScript* head = nullptr;
    std::vector<std::string> calls;
    int headStartsCounted = 0;
};

}  // namespace

TEST_F(BoostsPanelScriptTest, TheFirstScoreBoosterStartsTheBoostAndLaterOnesAddUpToTheLimit)
{
    PlayerProfile::SetScoreBoosters(5);
    panel->ShowBoosters();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(score), kShownX);
    EXPECT_EQ(Count(score), "5");

    panel->BoosterTapped(score);
    EXPECT_EQ(Count(score), "4");
    panel->BoosterTapped(score);
    panel->BoosterTapped(score);
    // Three taps but two calls: the first starts the boost with its duration of 2, the second adds
    // the increment of 1, and the third is over the limit. It costs nothing either, so 5 - 2 = 3
    // are left.
    EXPECT_EQ(calls, (std::vector<std::string>{"score 2", "score+ 1"}));
    EXPECT_EQ(PlayerProfile::ScoreBoosters(), 3);
    EXPECT_EQ(Count(score), "3");
    EXPECT_EQ(headStartsCounted, 0) << "score boosters are not counted in the run's statistics";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(score), kHiddenX) << "the limit reached slides the button out";
}

TEST_F(BoostsPanelScriptTest, TheOnlyHeadStartStartsTheFlightAndSlidesItsButtonOut)
{
    // One held against a limit of 3, so here the button leaves because the stock is used up.
    PlayerProfile::SetHeadStarts(1);
    panel->ShowBoosters();
    Seconds(0.5f);
    panel->BoosterTapped(head);
    EXPECT_EQ(calls, (std::vector<std::string>{"fly 6"}));
    EXPECT_EQ(PlayerProfile::HeadStarts(), 0);
    EXPECT_EQ(headStartsCounted, 1);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(head), kHiddenX);
    // A tap on the button after it has gone must not start a second flight.
    panel->BoosterTapped(head);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(BoostsPanelScriptTest, FurtherHeadStartsLengthenTheFlight)
{
    PlayerProfile::SetHeadStarts(5);
    panel->ShowBoosters();
    // Four taps against a limit of 3: 6 to start, 3 more twice, and the last is ignored, leaving 5
    // - 3 = 2. No frames pass between taps, so the count must be kept at the tap itself.
    for (int i = 0; i < 4; ++i) {
        panel->BoosterTapped(head);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"fly 6", "fly+ 3", "fly+ 3"}));
    EXPECT_EQ(PlayerProfile::HeadStarts(), 2);
    EXPECT_EQ(headStartsCounted, 3);
}

TEST_F(BoostsPanelScriptTest, TheFlightsEndHidesThePanelAtOnce)
{
    PlayerProfile::SetHeadStarts(2);
    panel->ShowBoosters();
    panel->BoosterTapped(head);
    // Published the way the run reports the end of the flight; the panel must react without
    // waiting for a frame or for its five seconds.
    Orvel::MessageBroker::Publish(Orvel::Messages::InGameHeadStartDone);
    EXPECT_FALSE(panel->isShowing);
    panel->BoosterTapped(head);
    EXPECT_EQ(PlayerProfile::HeadStarts(), 1) << "a tap after the showing spends nothing";
}

TEST_F(BoostsPanelScriptTest, ASecondOfferWhileShowingDoesNotRestartTheFiveSeconds)
{
    PlayerProfile::SetScoreBoosters(1);
    panel->ShowBoosters();
    Seconds(3.0f);
    panel->ShowBoosters();
    // 3.0 + 2.1 s is just past five seconds from the first call. Had the second call restarted the
    // time, the panel would stay until 8 s.
    Seconds(2.1f);
    EXPECT_FALSE(panel->isShowing);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(score), kHiddenX);
}

TEST_F(BoostsPanelScriptTest, OnlyTheKindHeldIsOfferedAndNothingHeldOffersNothing)
{
    // With nothing held, the call must leave the panel closed rather than open it empty.
    panel->ShowBoosters();
    EXPECT_FALSE(panel->isShowing);

    PlayerProfile::SetHeadStarts(3);
    panel->ShowBoosters();
    EXPECT_TRUE(panel->isShowing);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(score), kHiddenX);
    EXPECT_FLOAT_EQ(X(head), kShownX);
    EXPECT_EQ(Count(head), "3");
    // The score button was not offered, so a tap on it starts nothing even while the panel is
    // showing.
    panel->BoosterTapped(score);
    EXPECT_TRUE(calls.empty());
}

TEST_F(BoostsPanelScriptTest, GoingHomeTakesThePanelAway)
{
    PlayerProfile::SetScoreBoosters(2);
    // Goes through the link the rest of the run's interface uses, which also checks that the panel
    // registered itself there.
    RunUILinks::boosts->ShowBoosters();
    EXPECT_TRUE(panel->isShowing);
    RunUILinks::boosts->HideBoosters();
    EXPECT_FALSE(panel->isShowing);
    // The showing ends at once, but the button still needs its slide time to get back out.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(score), kHiddenX);
}
