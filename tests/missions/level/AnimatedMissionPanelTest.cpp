// The missions panel before a replay: the bar and marks start from what was
// done before, the marks done in the last run pop in, a completed set raises
// the multiplier and turns to the next set, and play always shows.

#include "missions/support/MissionFixture.h"

#include "missions/daily/CheckMarkRow.h"
#include "missions/level/AnimatedMissionPanel.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/TweenSlider.h"

#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UISprite.h"

#include <gtest/gtest.h>

using namespace MissionTestSupport;

namespace {

using Engine::GameObject;
using Engine::UILabel;

UILabel* MakeLabel(const std::string& name, GameObject* parent)
{
    GameObject* object = GameObject::Create(name);
    object->transform().SetParent(&parent->transform(), false);
    return object->AddComponent<UILabel>();
}

GameObject* MakeButton(const std::string& name, GameObject* parent)
{
    GameObject* object = GameObject::Create(name);
    object->transform().SetParent(&parent->transform(), false);
    object->AddComponent<Engine::UISprite>();
    object->AddComponent<Engine::UIButton>();
    return object;
}

// Adds an animation that stays switched off, so what moves in a test was started by the panel or
// the row, not by the setup.
template <class T>
T* MakeTween(GameObject* on, float seconds)
{
    T* tween = on->AddComponent<T>();
    tween->duration = seconds;
    tween->SetEnabled(false);
    return tween;
}

// Builds a closed panel by hand over two mission sets, S1 with A1 to A3 and S2 with B1 to B3.
// Tests open it with SetMissionList, let time pass with Seconds and read the labels, marks and
// buttons.
class AnimatedMissionPanelTest : public MissionTest {
protected:
    // The profile services are wired before the documents are put in place, and the destructor
    // resets them because they are shared beyond this test.
    AnimatedMissionPanelTest()
    {
        M::WireProfileServices();
        UseDocuments(Engine::Json::array({Set("S1", 1, Missions("A")), Set("S2", 2, Missions("B"))}));
        MakeMissionRun();
    }
    ~AnimatedMissionPanelTest() override { ProfileServices::Reset(); }

    static Engine::Json Missions(const std::string& prefix)
    {
        return Engine::Json::array({StatMission(prefix + "1", 1, "jumps_in_run", 1),
                                    StatMission(prefix + "2", 2, "jumps_in_run", 2),
                                    StatMission(prefix + "3", 3, "jumps_in_run", 3)});
    }

    // Both tweens sit on the mark's own object and last 0.3 seconds. Without the scale tween the
    // row does not report the mark's end, which is how a test gets a row that keeps the panel
    // waiting.
    M::CheckMarkRow* MakeRow(const std::string& name, GameObject* parent, bool withScaleTween = true)
    {
        GameObject* object = GameObject::Create(name);
        object->transform().SetParent(&parent->transform(), false);
        auto* row = object->AddComponent<M::CheckMarkRow>();
        row->IndexLabel = MakeLabel(name + "Index", object);
        row->RowLabel = MakeLabel(name + "Text", object);
        UILabel* mark = MakeLabel(name + "Check", object);
        row->CheckMark = mark;
        auto* alpha = MakeTween<Engine::TweenAlpha>(mark->gameObject(), 0.3f);
        alpha->from = 0.0f;
        row->tweenAlpha = alpha;
        if (withScaleTween) {
            row->tweenScale = MakeTween<Engine::TweenScale>(mark->gameObject(), 0.3f);
        }
        return row;
    }

    // The panel as the game builds it, closed; `markEnds` false gives the
    // second row a mark whose animation never reports its end.
    M::AnimatedMissionPanel* MakePanel(bool markEnds = true)
    {
        GameObject* object = GameObject::Create("AnimatedMissionPanel");
        // Hidden before the parts are added, so a panel seen as showing was opened by
        // SetMissionList and not by its creation.
        object->SetActive(false);
        auto* panel = object->AddComponent<M::AnimatedMissionPanel>();
        panel->HeaderLabel = MakeLabel("Header", object);
        panel->ProgressLabel = MakeLabel("ProgressLabel", object);
        GameObject* track = GameObject::Create("Track");
        track->transform().SetParent(&object->transform(), false);
        panel->ProgressSlider = track->AddComponent<Engine::UIProgressBar>();
        panel->ProgressBar = MakeTween<TweenSlider>(track, 0.5f);
        GameObject* badge = GameObject::Create("Badge");
        badge->transform().SetParent(&object->transform(), false);
        panel->MultiplierWidget = badge->AddComponent<Engine::UISprite>();
        panel->MultiplierScaleTween = MakeTween<Engine::TweenScale>(badge, 0.4f);
        panel->MultiplierAlphaTween = MakeTween<Engine::TweenAlpha>(badge, 0.4f);
        // The number and the box are children of the badge, so hiding or scaling the badge carries
        // both along.
        panel->Multiplier = MakeLabel("Multiplier", badge);
        panel->Mysterybox = MakeLabel("Mysterybox", badge)->gameObject();
        panel->Mission1 = MakeRow("Mission1", object);
        panel->Mission2 = MakeRow("Mission2", object, markEnds);
        panel->Mission3 = MakeRow("Mission3", object);
        panel->PlayButton = MakeButton("PlayButton", object);
        panel->CloseButton = MakeButton("CloseButton", object);
        return panel;
    }

    // Checks that the button can be seen before running its onClick, so a test cannot press play
    // while the panel still holds it back.
    static void Tap(GameObject* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy()) << button->name() << " is hidden";
        Engine::EventDelegate::Execute(button->GetComponent<Engine::UIButton>()->onClick);
    }

    static bool Shown(const Engine::ObjectRef<GameObject>& object) { return object && object->activeInHierarchy(); }
    static bool MarkShown(const M::CheckMarkRow& row) { return row.CheckMark->gameObject()->activeSelf(); }

    GameStats& Totals() { return *manager->TotalStats; }

    int played = 0;
};

}  // namespace

TEST_F(AnimatedMissionPanelTest, TheBarStartsAtWhatWasDoneAndGrowsAsTheNewMarksPopIn)
{
    // The first flag of a row means done before, the second to be animated now. The waiting time
    // grows with the number of new marks, since play stays hidden until they have reported.
    struct Case {
        const char* name;
        std::vector<AnimatedMissionEntry> rows;
        const char* before;
        const char* after;
        float playAfterSeconds;
    };
    // With two of three done, 66.7 percent reads as 66, and one of three as 33: the fraction is
    // cut off, not rounded.
    const Case cases[] = {
        {"two before, one now", {{"a", true, false}, {"b", true, false}, {"c", false, true}}, "66 % Complete",
         "100 % Complete", 2.5f},
        {"one before, two now", {{"a", true, false}, {"b", false, true}, {"c", false, true}}, "33 % Complete",
         "100 % Complete", 3.0f},
        {"nothing new", {{"a", true, false}, {"b", false, false}, {"c", false, false}}, "33 % Complete",
         "33 % Complete", 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        M::AnimatedMissionPanel* panel = MakePanel();
        played = 0;
        panel->SetMissionList(c.rows, "2X", false, [this] { ++played; });
        EXPECT_TRUE(panel->IsShowing());
        EXPECT_EQ(panel->ProgressLabel->text(), c.before);
        EXPECT_EQ(panel->HeaderLabel->text(), M::AnimatedMissionPanel::kMultiplierHeader);
        EXPECT_EQ(panel->Multiplier->text(), "2X");
        EXPECT_FALSE(Shown(panel->PlayButton));
        // A done row shows its mark and hides its number; the others wait.
        EXPECT_TRUE(MarkShown(*panel->Mission1));
        EXPECT_FALSE(panel->Mission1->IndexLabel->gameObject()->activeSelf());
        EXPECT_FALSE(MarkShown(*panel->Mission3));
        EXPECT_EQ(panel->Mission3->IndexLabel->text(), "3");

        Seconds(c.playAfterSeconds);
        EXPECT_TRUE(Shown(panel->PlayButton));
        EXPECT_EQ(panel->ProgressLabel->text(), c.after);
        // The third mark has to be visible only where its row animates; in the last case the check
        // passes either way.
        EXPECT_TRUE(MarkShown(*panel->Mission3) || !c.rows[2].animate);
        EXPECT_EQ(played, 0);
        Tap(panel->PlayButton.get());
        EXPECT_EQ(played, 1);
        EXPECT_FALSE(panel->IsShowing());
        Engine::Destroy(panel->gameObject());
        Frames(1);
    }
}

TEST_F(AnimatedMissionPanelTest, ACompletedSetRaisesTheMultiplierAndTurnsToTheNextSet)
{
    // The last run did A3 and completed the set, which the claim moved on to S2.
    for (const char* id : {"A1", "A2", "A3"}) {
        // All three have to be recorded, or the claim below would be refused and S1 would stay
        // active.
        PlayerProfile::AddMissionToCompletedList(id, "c");
    }
    ASSERT_TRUE(M::MissionManager::ClaimActiveMission());
    ASSERT_EQ(M::MissionManager::ActiveMissionSet()->Id(), "S2");
    // These totals repeat the rows passed below: A1 and A2 from before, A3 from the last run.
    // Tapping play has to wipe them, which the end of the test checks.
    Totals().AddToAlreadyDone("A1");
    Totals().AddToAlreadyDone("A2");
    Totals().AddToRecentDone("A3");
    Totals().DidLevelUp = true;

    M::AnimatedMissionPanel* panel = MakePanel();
    panel->SetMissionList({{"a", true, false}, {"b", true, false}, {"c", false, true}}, "2X", true, [this] { ++played; });
    // At 1.7 seconds the badge still has its old number; one second later, at 2.7, the change has
    // to be complete.
    Seconds(1.7f);
    EXPECT_EQ(panel->Multiplier->text(), "2X");
    EXPECT_FALSE(Shown(panel->PlayButton));
    Seconds(1.0f);
    // After the marks the badge rises to the next set's number, the rows
    // become S2's, none done yet, and play shows.
    EXPECT_EQ(panel->Multiplier->text(), "3X");
    EXPECT_EQ(panel->Mission1->RowLabel->text(), M::MissionManager::ActiveMissionSet()->Missions()[0]->UpdateText());
    EXPECT_FALSE(MarkShown(*panel->Mission1));
    EXPECT_EQ(panel->ProgressLabel->text(), "0 % Complete");
    EXPECT_TRUE(Shown(panel->PlayButton));

    Tap(panel->PlayButton.get());
    EXPECT_EQ(played, 1);
    // Play clears the level-up flag and both lists of done missions, so they do not carry over
    // into what is shown next.
    EXPECT_FALSE(Totals().DidLevelUp);
    EXPECT_FALSE(Totals().HasRecentlyDoneMission());
    EXPECT_FALSE(Totals().IsAlreadyDone("A1"));
}

TEST_F(AnimatedMissionPanelTest, PastTheLastMultiplierTheBoxIsTheReward)
{
    // At set number 31 the panel hides the number label, whatever text was passed, and shows the
    // box under its own header; the badge itself stays visible, as the box is its child.
    PlayerProfile::SetCurrentMissionSetNum(31);
    M::AnimatedMissionPanel* panel = MakePanel();
    panel->SetMissionList({{"a", false, false}, {"b", false, false}, {"c", false, false}}, "30X", false, {});
    EXPECT_EQ(panel->HeaderLabel->text(), M::AnimatedMissionPanel::kMysteryBoxHeader);
    EXPECT_TRUE(Shown(panel->Mysterybox));
    EXPECT_FALSE(panel->Multiplier->gameObject()->activeSelf());
}

TEST_F(AnimatedMissionPanelTest, PlayShowsEvenWhenAMarkNeverReportsItsEnd)
{
    M::AnimatedMissionPanel* panel = MakePanel(false);
    panel->SetMissionList({{"a", false, true}, {"b", false, true}, {"c", false, false}}, "2X", false,
                          [this] { ++played; });
    Seconds(4.0f);
    EXPECT_FALSE(Shown(panel->PlayButton)) << "one mark is still to report";
    // Together with the 4 seconds above this lands half a second past the fallback, counted from
    // the opening: 4.0 + kPlayFallbackSeconds - 3.5.
    Seconds(M::AnimatedMissionPanel::kPlayFallbackSeconds - 3.5f);
    ASSERT_TRUE(Shown(panel->PlayButton));
    Tap(panel->PlayButton.get());
    EXPECT_EQ(played, 1);
}

TEST_F(AnimatedMissionPanelTest, TheRegistryOpensThePanelOnceAndClosingRunsNoCallback)
{
    GameObject* root = GameObject::Create("Popups");
    auto* popups = root->AddComponent<PopupManager>();
    EXPECT_FALSE(popups->HasAnimatedMissions());
    M::AnimatedMissionPanel* panel = MakePanel();
    popups->AnimatedMissionsPanel.Set(panel, panel);
    EXPECT_TRUE(popups->HasAnimatedMissions());

    popups->ShowAnimatedMissions({{"first", false, true}}, "2X", false, [this] { ++played; });
    ASSERT_TRUE(panel->IsShowing());
    // A second request while the panel is open is dropped: row text and number stay those of the
    // first. The callback adds 10 instead of 1, so a count would tell which of the two ran.
    popups->ShowAnimatedMissions({{"second", false, false}}, "5X", false, [this] { played += 10; });
    EXPECT_EQ(panel->Mission1->RowLabel->text(), "first");
    EXPECT_EQ(panel->Multiplier->text(), "2X");

    panel->CloseButtonTapped();
    EXPECT_FALSE(panel->IsShowing());
    // Closing also stops the mark's tween, which would otherwise go on and report its end to a
    // closed panel.
    EXPECT_FALSE(panel->Mission1->tweenScale->enabled());
    // Time passes on after the closing, so a callback that was still waiting would be counted
    // here.
    Seconds(7.0f);
    EXPECT_EQ(played, 0);
}

TEST_F(AnimatedMissionPanelTest, ARowMarkedDoneAndToAnimateShowsAtOnceAndStillAnimates)
{
    GameObject* holder = GameObject::Create("Holder");
    M::CheckMarkRow* row = MakeRow("Row", holder);
    int done = 0;
    row->OnAnimationDone = [&done] { ++done; };
    row->SetRow("text", "1", true, true);
    // Done shows the mark at full alpha at once, although the tween starts from 0; the later
    // animation still reports its end exactly once.
    EXPECT_TRUE(MarkShown(*row));
    EXPECT_FLOAT_EQ(row->CheckMark->alpha(), 1.0f);
    row->AnimateCheckmark(0.0f);
    Seconds(0.5f);
    EXPECT_EQ(done, 1);

    // Not to animate: the call changes nothing.
    row->SetRow("text", "2", false, false);
    row->AnimateCheckmark(0.0f);
    Seconds(0.5f);
    EXPECT_FALSE(MarkShown(*row));
    // The row is used again for an open mission: the mark is gone, the number is back and the
    // count stays at 1.
    EXPECT_TRUE(row->IndexLabel->gameObject()->activeSelf());
    EXPECT_EQ(done, 1);
}
