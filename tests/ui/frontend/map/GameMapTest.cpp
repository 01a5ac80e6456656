// The flat level map: which buttons unlock, where the icon stands, what a
// tap chooses and starts, and the one tap a showing takes. Covers GameMap
// and GameMapElement.

#include "ui/frontend/map/GameMap.h"

#include "ui/frontend/map/GameMapElement.h"

#include "MapFixture.h"

#include "framework/messaging/Messages.h"

#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UISprite.h"

#include <gtest/gtest.h>

namespace {

// Builds a flat level map beside the shared map fixture, shows it, and checks the button looks,
// the icon's place and the mission a tap starts. BuildFlat leaves the map inactive, so a test can
// first set mission and profile progress; Show then activates it and runs a frame. A tap goes
// through a button's element to the map, which moves the icon and, after a delay, starts the
// mission on the run controller. Hiding and showing the map again makes it ready for another tap.
constexpr float kIconHeight = 40.0f;

// The 3D map's fixture for its profile, run controller and missions; the
// flat map is built beside it.
class GameMapTest : public MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        // Counts how often the map asks for fresh mission statistics.
        RunServices::Get().resetMissionStatsForMap = [this] { ++statResets; };
    }

    void BuildFlat(int n)
    {
        Missions(n);
        flatObject = Engine::GameObject::Create("FlatMap");
        flatObject->SetActive(false);
        flat = flatObject->AddComponent<GameMap>();
        // Builds a new list from the fixture's missions at each call, so the map sees them as they
        // are when it asks.
        flat->missions = [this] { return std::vector<std::shared_ptr<IRunMission>>(missions.begin(), missions.end()); };
        Engine::GameObject* art = Engine::GameObject::Create("Map", &flatObject->transform());
        // At the design scale the buttons keep their original places; the layout test doubles this
        // scale to spread them.
        art->transform().SetLocalScale({GameMap::kDesignScale, 1.0f, 1.0f});
        flat->Map = art;
        for (int i = 0; i < n; ++i) {
            Engine::GameObject* button = Engine::GameObject::Create("Level" + std::to_string(i), &art->transform());
            // Buttons stand at x 100, 200, 300 and so on. Their order in mapElements must match
            // the order of the missions, since both are read by index.
            button->transform().SetLocalPosition({100.0f * static_cast<float>(i + 1), 50.0f, 0.0f});
            button->AddComponent<Engine::UIButton>();
            auto* element = button->AddComponent<GameMapElement>();
            element->elemSprite = button->AddComponent<Engine::UISprite>();
            flat->mapElements.emplace_back(element);
        }
        icon = Engine::GameObject::Create("Icon", &art->transform())->AddComponent<Engine::UISprite>();
        icon->SetDimensions(40, static_cast<int>(kIconHeight));
        flat->MapIcon = icon;
        auto* tween = icon->gameObject()->AddComponent<Engine::TweenPosition>();
        // Disabled so that the icon stays where the map puts it until a tap starts the tween.
        tween->SetEnabled(false);
        flat->MapIconTween = tween;
        flat->CloseButton = Engine::GameObject::Create("Close", &flatObject->transform());
    }
    void Show()
    {
        flatObject->SetActive(true);
        Frames(1);
    }
    GameMapElement& Element(int i) const { return *flat->mapElements[static_cast<std::size_t>(i)]; }
    std::string Look(int i) const { return Element(i).elemSprite->spriteName(); }
    // Where the icon's centre stands for it to rest on a button's centre: button 0 at (100, 50)
    // gives (100, 70). This works in local positions because icon and buttons share one parent.
    Engine::Vector3 Above(int i) const
    {
        return Element(i).transform().localPosition() + Engine::Vector3{0.0f, kIconHeight * 0.5f, 0.0f};
    }
    FakeMission& Mission(int i) const { return static_cast<FakeMission&>(*missions[static_cast<std::size_t>(i)]); }

    Engine::GameObject* flatObject = nullptr;
    GameMap* flat = nullptr;
    Engine::UISprite* icon = nullptr;
    int statResets = 0;
};

}  // namespace

TEST_F(GameMapTest, ButtonsUnlockInOrderAndTheIconStandsOnTheNextToPlay)
{
    struct Case {
        const char* name;
        std::vector<bool> complete;
        std::vector<std::string> looks;
        int current;
    };
    // A button opens once the one before it is completed, and the icon goes to the first that is
    // not completed.
    const Case cases[] = {
        {"nothing played", {false, false, false}, {"unlocked", "locked", "locked"}, 0},
        {"first done", {true, false, false}, {"completed", "unlocked", "locked"}, 1},
        {"two done", {true, true, false}, {"completed", "completed", "unlocked"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ResetWorld();
        BuildFlat(3);
        // Progress must be set before Show, as that is when the map works out its looks.
        for (int i = 0; i < 3; ++i) {
            Mission(i).complete = c.complete[static_cast<std::size_t>(i)];
        }
        Show();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Look(i), c.looks[static_cast<std::size_t>(i)]) << "button " << i;
            EXPECT_EQ(Element(i).GetComponent<Engine::UIButton>()->normalSprite, c.looks[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(icon->transform().localPosition(), Above(c.current));
    }
}

TEST_F(GameMapTest, AButtonTheProfileListsAsDoneOpensTheNext)
{
    BuildFlat(3);
    // Ids count from 1 while buttons count from 0, so MIS1 belongs to button 0. The mission's own
    // complete flag is left alone; the profile's list is enough.
    PlayerProfile::AddToCompletedMissions("MIS1", "first");
    Show();
    EXPECT_EQ(Look(0), "completed");
    EXPECT_EQ(Look(1), "unlocked");
}

TEST_F(GameMapTest, ATapOnALockedButtonChoosesNothingAndMovesNothing)
{
    BuildFlat(3);
    Show();
    const Engine::Vector3 before = icon->transform().localPosition();
    Element(2).MapElementClicked();
    EXPECT_EQ(flat->MapMission, nullptr);
    // A refused tap does not use up the one tap of this showing.
    EXPECT_TRUE(flat->allowTouch);
    // Long enough for an icon move or a delayed start to show up, had the tap begun one.
    Frames(60);
    EXPECT_EQ(icon->transform().localPosition(), before);
    EXPECT_EQ(manager->CurrentMission, nullptr);
}

TEST_F(GameMapTest, ATapMovesTheIconThenStartsThatMissionAndFurtherTapsWaitForTheNextShowing)
{
    BuildFlat(3);
    // With the first mission done the icon starts on button 1, so the tap on button 0 gives it a
    // real way to travel.
    Mission(0).complete = true;
    PlayerProfile::AddToCompletedMissions("MIS1", "first");
    Show();
    Element(0).MapElementClicked();
    EXPECT_EQ(flat->MapMission, missions[0]);
    EXPECT_FALSE(flat->allowTouch);
    Element(1).MapElementClicked();
    EXPECT_EQ(flat->MapMission, missions[0]) << "one tap a showing";
    // Seconds become frames at 60 a second, with two spare for rounding: half a second would be 32
    // frames.
    Frames(static_cast<int>(GameMap::kIconSeconds * 60.0f) + 2);
    EXPECT_EQ(icon->transform().localPosition(), Above(0));
    EXPECT_EQ(manager->CurrentMission, nullptr) << "the run starts a moment after the icon lands";
    Frames(static_cast<int>(GameMap::kStartDelay * 60.0f) + 2);
    EXPECT_EQ(manager->CurrentMission, missions[0]);
    EXPECT_EQ(statResets, 1) << "a replay of a finished mission starts from fresh statistics";

    // A new showing clears the chosen mission and takes taps again.
    flatObject->SetActive(false);
    Show();
    EXPECT_TRUE(flat->allowTouch);
    EXPECT_EQ(flat->MapMission, nullptr);
    Element(1).MapElementClicked();
    EXPECT_EQ(flat->MapMission, missions[1]);
}

TEST_F(GameMapTest, ALayoutChangeSpreadsTheButtonsByTheMapsScale)
{
    BuildFlat(2);
    Show();
    flat->Map->transform().SetLocalScale({GameMap::kDesignScale * 2.0f, 1.0f, 1.0f});
    Orvel::MessageBroker::Publish(Orvel::Messages::MapUpdated);
    // Twice the design scale doubles both coordinates of the original place: (200, 50) becomes
    // (400, 100). The origin itself stays unchanged, so later layout changes do not build on each
    // other.
    EXPECT_EQ(Element(1).transform().localPosition(), (Engine::Vector3{400.0f, 100.0f, 0.0f}));
    EXPECT_EQ(Element(1).ElemOrigin(), (Engine::Vector3{200.0f, 50.0f, 0.0f}));
}

TEST_F(GameMapTest, TheCloseButtonHidesTheMap)
{
    BuildFlat(2);
    Show();
    flat->CloseButtonTapped();
    EXPECT_FALSE(flatObject->activeSelf());
}
