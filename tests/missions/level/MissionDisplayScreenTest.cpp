// The mission card: its task, its replay button and its play, which plays a
// mission's opening on the first visit only.

#include "missions/support/MissionFixture.h"

#include "missions/level/MissionDisplayScreen.h"
#include "run/cutscene/TimeLineController.h"

#include "platform/engine/Templates.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UISprite.h"

#include <gtest/gtest.h>

using namespace MissionTestSupport;

namespace {

using Engine::GameObject;

GameObject* MakeButton(const std::string& name, GameObject* parent)
{
    GameObject* object = GameObject::Create(name);
    object->transform().SetParent(&parent->transform(), false);
    object->AddComponent<Engine::UISprite>();
    object->AddComponent<Engine::UIButton>();
    return object;
}

// Sets up a card with two missions, one that opens with a cutscene and one that does not. The sign
// that a run may start is a "//timeline/end" message: play publishes it at once when there is no
// opening to wait for, and loads the opening otherwise.
class MissionDisplayScreenTest : public MissionTest {
protected:
    MissionDisplayScreenTest()
    {
        M::WireProfileServices();
        // MIS1 opens with a cutscene; M-2 has none.
        UseDocuments(Engine::Json::array({Set("S1", 1,
                                              Engine::Json::array({StatMission("MIS1", 1, "jumps_in_run", 1),
                                                                   StatMission("M-2", 2, "jumps_in_run", 2)}))}),
                     Engine::Json::array({{{"mi", "MIS1"}, {"et", "DOG"}, {"ct", "CHASE"}, {"mt", "A"}, {"cut", true}},
                                          {{"mi", "M-2"}, {"et", "DOG"}, {"ct", "CHASE"}, {"mt", "B"}, {"cut", false}}}));
        MakeMissionRun();
        timelines = GameObject::Create("TimeLines")->AddComponent<TimeLineController>();
        // The opening is loaded from this path, and an empty object is enough to count as loaded.
        Engine::Templates::Register(std::string(TimeLineController::kPathPrefix) + "CutScene_A",
                                    [] { return GameObject::Create("CutScene_A"); });
        Frames(1);
        sub = Record("//timeline/end");

        GameObject* object = GameObject::Create("MissionDisplayScreen");
        object->SetActive(false);
        screen = object->AddComponent<M::MissionDisplayScreen>();
        screen->PlayButton = MakeButton("PlayButton", object);
        screen->MapButton = MakeButton("MapButton", object);
        screen->VideoButton = MakeButton("VideoButton", object);
        GameObject* label = GameObject::Create("MissionLabel");
        label->transform().SetParent(&object->transform(), false);
        screen->MissionLabel = label->AddComponent<Engine::UILabel>();
    }
    ~MissionDisplayScreenTest() override
    {
        // Services and templates are shared beyond this test, so both are emptied for the next
        // one.
        ProfileServices::Reset();
        Engine::Templates::Clear();
    }

    void Choose(const std::string& id)
    {
        manager->CurrentMission = M::MissionManager::Instance()->GetMissionById(id)->AsRunMission();
        // The level has to agree with the mission chosen: 1 for MIS1 and 2 for M-2, the same
        // numbers they are listed with.
        manager->Level = id == "MIS1" ? 1 : 2;
    }

    static void Tap(GameObject* button)
    {
        ASSERT_TRUE(button->activeInHierarchy()) << button->name() << " is hidden";
        Engine::EventDelegate::Execute(button->GetComponent<Engine::UIButton>()->onClick);
    }

    bool OpeningLoaded() const { return timelines->loadedTimeLine.get() != nullptr; }

    TimeLineController* timelines = nullptr;
    M::MissionDisplayScreen* screen = nullptr;
    Orvel::Subscription sub;
};

}  // namespace

TEST_F(MissionDisplayScreenTest, AFirstVisitPlaysTheOpeningAndLaterVisitsStartAtOnce)
{
    Choose("MIS1");
    screen->Show();
    EXPECT_TRUE(screen->IsShowing());
    // MIS1 shows the fixed tutorial text in place of a task such as "Reach 2 jumps_in_run".
    EXPECT_EQ(screen->MissionLabel->text(), M::MissionDisplayScreen::kTutorialText);
    EXPECT_FALSE(screen->VideoButton->activeSelf()) << "nothing to watch again yet";
    EXPECT_EQ(manager->m_GameState, GameState::Mission);
    Tap(screen->PlayButton.get());
    EXPECT_TRUE(OpeningLoaded());
    EXPECT_TRUE(published.empty()) << "the run waits for the opening's end";
    EXPECT_FALSE(screen->IsShowing());

    // The loaded opening is removed first, or the check that the next play loads none would fail.
    // The record of MIS1 is what makes the next visit a later one.
    timelines->UnloadTimeLine();
    PlayerProfile::AddMissionToCompletedList("MIS1", "c");
    screen->Show();
    EXPECT_TRUE(screen->VideoButton->activeSelf());
    Tap(screen->PlayButton.get());
    EXPECT_FALSE(OpeningLoaded());
    // One message in total: the first play had published nothing.
    ASSERT_EQ(published.size(), 1u);
    // The fallback of -1 keeps a missing "tt" from passing as 0.
    EXPECT_EQ(published[0].parameters.value("tt", -1), 0);

    // The replay button plays the opening again.
    screen->Show();
    Tap(screen->VideoButton.get());
    EXPECT_TRUE(OpeningLoaded());
    EXPECT_FALSE(screen->IsShowing());
}

TEST_F(MissionDisplayScreenTest, AMissionWithoutAnOpeningShowsItsTaskAndStartsAtOnce)
{
    Choose("M-2");
    screen->Show();
    EXPECT_EQ(screen->MissionLabel->text(), "Reach 2 jumps_in_run");
    // The replay button shows although M-2 is not recorded as done, unlike the one of MIS1 before
    // its first completion.
    EXPECT_TRUE(screen->VideoButton->activeSelf());
    Tap(screen->PlayButton.get());
    ASSERT_EQ(published.size(), 1u);
    EXPECT_FALSE(OpeningLoaded());
}

TEST_F(MissionDisplayScreenTest, TheButtonsShownStayCentredAsTheReplayButtonComesAndGoes)
{
    // The buttons in a row of their own, as the card lays them out.
    GameObject* row = GameObject::Create("ButtonRow");
    row->transform().SetParent(&screen->gameObject()->transform(), false);
    auto* grid = row->AddComponent<Engine::UIGrid>();
    grid->pivot = Engine::Pivot::Center;
    // With cells 140 wide, two centred buttons stand at -70 and 70, three at -140, 0 and 140. A
    // hidden replay button that kept its cell would leave map at -140 and play at 0, and their sum
    // would be -140 instead of 0.
    grid->cellWidth = 140.0f;
    for (GameObject* button : {screen->MapButton.get(), screen->PlayButton.get(), screen->VideoButton.get()}) {
        button->transform().SetParent(&row->transform(), false);
    }
    // The card gets the grid after its buttons have moved into it; showing the card then has to
    // lay out the buttons in view.
    screen->ButtonGrid = grid;
    const auto x = [](const Engine::ObjectRef<GameObject>& button) { return button->transform().localPosition().x; };

    Choose("MIS1");
    screen->Show();
    ASSERT_FALSE(screen->VideoButton->activeSelf());
    EXPECT_FLOAT_EQ(x(screen->MapButton) + x(screen->PlayButton), 0.0f) << "map and play sit left of centre";
    EXPECT_LT(x(screen->MapButton), x(screen->PlayButton));

    // The card is closed and opened again so that it takes in the new record and lays out three
    // buttons.
    screen->Hide();
    PlayerProfile::AddMissionToCompletedList("MIS1", "c");
    screen->Show();
    ASSERT_TRUE(screen->VideoButton->activeSelf());
    EXPECT_FLOAT_EQ(x(screen->PlayButton), 0.0f);
    EXPECT_FLOAT_EQ(x(screen->MapButton), -x(screen->VideoButton));
}
