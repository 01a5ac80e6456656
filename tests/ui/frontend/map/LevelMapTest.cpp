// The level map (ui/frontend/map/LevelMap, LevelMapSection, LevelMapElement
// and MapPin) on the real section template.

#include "MapFixture.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "platform/render/MeshRenderer.h"
#include "profile/GameStats.h"
#include "platform/render/WorldLook.h"

#include <gtest/gtest.h>

namespace {

// Plays through the level map on sections of real nodes: how levels are laid out, how nodes look
// for a given profile, and how a tap, the pin or a level-up leads to a chosen mission. Most tests
// set the profile first, build the map, show it and let it settle for 90 frames before they act. A
// choice is followed through two messages, one when the mission is updated and one when the map
// hands over to it. The fixture records them in order, so their sequence shows whether the
// hand-over happened, waited or was replaced.
class LevelMapTest : public MapFixture {
protected:
    // Called after the map has settled, so that the recorded topics come from the test's own
    // action. The subscriptions are kept in the fixture for as long as they are needed.
    void Listen()
    {
        for (std::string_view topic : {Orvel::Messages::UpdateMission, Orvel::Messages::MissionSelect}) {
            subscriptions.push_back(Orvel::MessageBroker::Subscribe(
                topic, [this](std::string_view t, const Orvel::MessageParameters*) { topics.emplace_back(t); }));
        }
    }
    Engine::Color LookOf(int level) { return Node(level)->LevelRenderer->color; }
    // A press and release on a node, and the wait before the tap is judged.
    void Tap(int level)
    {
        Node(level)->OnPress(true);
        Node(level)->OnPress(false);
        Frames(20);
    }

    std::vector<std::string> topics;
    std::vector<Orvel::Subscription> subscriptions;
};

TEST_F(LevelMapTest, LevelsFillSectionsOfNineteenInOrder)
{
    struct Case {
        int level;
        int section;
        int node;
    };
    Build(40);
    // Levels count from 1, sections and nodes from 0: the section is (level - 1) / 19 and the node
    // is the remainder. Level 38 gives 37, so section 1 and node 18; level 39 gives 38, so section
    // 2 and node 0.
    for (const Case& c : {Case{1, 0, 0}, Case{19, 0, 18}, Case{20, 1, 0}, Case{38, 1, 18}, Case{39, 2, 0}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Node(c.level), Section(c.section)->mapElements[static_cast<std::size_t>(c.node)].get());
        EXPECT_EQ(Node(c.level)->Level()->level, c.level);
        EXPECT_EQ(Node(c.level)->Level()->mission->Id(), "MIS" + std::to_string(c.level));
    }
    // Past the last level the last node answers; below the first, none.
    EXPECT_EQ(Node(41), Node(40));
    EXPECT_EQ(Node(0), nullptr);
}

TEST_F(LevelMapTest, NineteenLevelsMakeOneSectionAndTwentyMakeTwo)
{
    Build(19);
    ASSERT_EQ(map->mapSections.size(), 1u);
    // Marker and node are compared by parent, as the marker is hung beside the last level's node.
    EXPECT_EQ(map->endMarker->parent.get(), Node(19)->parent.get());
    EXPECT_FLOAT_EQ(map->MaxScrollDistance(), 3.0f);
    EXPECT_TRUE(map->isShowing() == false) << "the set-up hides the map";
}

TEST_F(LevelMapTest, TheTwentiethLevelOpensASecondSectionWithOneNode)
{
    Build(20);
    ASSERT_EQ(map->mapSections.size(), 2u);
    const LevelMapSection* second = Section(1);
    int active = 0;
    // A section keeps all 19 of its nodes; those without a level are switched off, not removed.
    for (const auto& node : second->mapElements) {
        active += node->gameObject()->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(active, 1);
    EXPECT_EQ(second->mapElements.size(), 19u);
    EXPECT_EQ(map->endMarker->parent.get(), Node(20)->parent.get());
    // The second section starts one section length further along.
    EXPECT_FLOAT_EQ(second->transform().localPosition().z, 10.0f);
}

TEST_F(LevelMapTest, ThreeSectionsScrollTwentyThreeUnits)
{
    Build(57);
    // One section scrolls 3 units and each further one adds its length of 10: 3 + 2 x 10 = 23.
    EXPECT_FLOAT_EQ(map->MaxScrollDistance(), 23.0f);
    // The map passes its length on to the camera drag by moving the end of its path.
    EXPECT_FLOAT_EQ(drag->endPos.z, drag->startPos.z + 23.0f);
}

TEST_F(LevelMapTest, NodeLooksFollowTheProfile)
{
    PlayerProfile::SetLevelComplete(0);
    Build(5);
    EXPECT_EQ(LookOf(1), kCurrent);
    EXPECT_EQ(LookOf(2), kLocked);
    EXPECT_EQ(map->CurrentLevel(), 1);
    EXPECT_EQ(map->CurrLevelFX->parent.get(), Node(1)->parent.get());

    // Level 1 done: it turns completed, level 2 opens and takes the highlight.
    PlayerProfile::AddMissionToCompletedList("MIS1", "c");
    PlayerProfile::SetLevelComplete(1);
    // The sections are set up again because the looks are worked out from the profile at that
    // point.
    map->SetUpSections(false);
    EXPECT_EQ(LookOf(1), kCompleted);
    EXPECT_EQ(LookOf(2), kCurrent);
    EXPECT_EQ(LookOf(3), kLocked);
    EXPECT_EQ(map->CurrLevelFX->parent.get(), Node(2)->parent.get());
}

TEST_F(LevelMapTest, EveryLevelDoneLeavesTheLastOneCurrent)
{
    // Nine completed levels would make level 10 current, but the map has five, so the last one is
    // taken.
    PlayerProfile::SetLevelComplete(9);
    Build(5);
    EXPECT_EQ(map->CurrentLevel(), 5);
    EXPECT_EQ(map->CurrLevelFX->parent.get(), Node(5)->parent.get());
}

TEST_F(LevelMapTest, ACompletedLevelStaysPlayableBeyondTheUnlockRule)
{
    PlayerProfile::SetLevelComplete(0);
    PlayerProfile::AddMissionToCompletedList("MIS3", "c");
    Build(5);
    // Completed missions raise the unlocked count; hold it at 0 to test the rule alone.
    PlayerProfile::SetLevelComplete(0);
    map->ShowMap(false, false);
    Frames(60);
    EXPECT_EQ(LookOf(3), kCompleted);
    // The look comes from the completed list, while isUnlocked follows the count alone; the two
    // may differ.
    EXPECT_FALSE(Node(3)->Level()->isUnlocked);
}

TEST_F(LevelMapTest, ATapOnAnUnlockedNodeChoosesItsLevelOnceThePinHasMoved)
{
    PlayerProfile::SetLevelComplete(2);
    Build(5);
    map->ShowMap(false, false);
    Frames(90);
    Listen();
    // The pin starts on node 1, where the run controller's level is, so this tap makes it walk to
    // node 2.
    Tap(2);
    EXPECT_EQ(manager->Level, 2);
    EXPECT_EQ(map->pin->parent.get(), Node(2)->parent.get());
    // Missions are indexed from 0, so level 2 is entry 1.
    EXPECT_EQ(manager->CurrentMission.get(), missions[1].get());
    EXPECT_EQ(topics, std::vector<std::string>{"//mission/update"});
    EXPECT_TRUE(map->isShowing()) << "the map waits while the pin walks";

    // The second message comes after the pin's walk; with it the map hides, the game starts and
    // the fog thins.
    Frames(45);
    EXPECT_EQ(topics, (std::vector<std::string>{"//mission/update", "//mission/select"}));
    EXPECT_FALSE(map->isShowing());
    EXPECT_TRUE(manager->isInGame);
    EXPECT_FLOAT_EQ(Engine::WorldLook::Current().fog.density, 0.01f);
}

TEST_F(LevelMapTest, ATapOnThePinsNodeMovesToTheMissionAtOnce)
{
    PlayerProfile::SetLevelComplete(2);
    Build(5);
    map->ShowMap(false, false);
    Frames(90);
    // The pin must already stand on the tapped node: with no way to walk, both messages arrive
    // within the tap's own wait.
    ASSERT_EQ(map->pin->parent.get(), Node(1)->parent.get());
    Listen();
    Tap(1);
    EXPECT_EQ(topics, (std::vector<std::string>{"//mission/update", "//mission/select"}));
}

TEST_F(LevelMapTest, ALaterChoiceReplacesThePendingHandOver)
{
    PlayerProfile::SetLevelComplete(3);
    Build(5);
    map->ShowMap(false, false);
    Frames(90);
    Listen();
    map->SetLevel(missions[1], true);
    // Short enough that the first choice has not handed over yet. The second then takes its place,
    // which leaves two updates but a single select, for the later mission.
    Frames(10);
    map->SetLevel(missions[2], true);
    Frames(60);
    EXPECT_EQ(topics, (std::vector<std::string>{"//mission/update", "//mission/update", "//mission/select"}));
    EXPECT_EQ(manager->CurrentMission.get(), missions[2].get());
}

TEST_F(LevelMapTest, TapsThatMustStartNothing)
{
    struct Case {
        const char* what;
        int level;
        std::function<void()> before;
    };
    // The lambdas capture the fixture, not the objects, so each reads the body, drag and nodes of
    // the map built for its own round.
    const std::vector<Case> cases = {
        {"a locked node", 3, [] {}},
        {"while the camera coasts", 2, [this] { body->velocity.z = 2.0f; }},
        {"while the camera drags", 2, [this] { drag->isDragging = true; }},
        {"while the camera scrolls to a level", 2, [this] { drag->ScrollToLevel(Node(5)->transform().position(), true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round needs a fresh world, so the fixture is torn down and set up by hand. The
        // calls stay paired with the framework's own SetUp before the test and TearDown after it.
        TearDown();
        SetUp();
        topics.clear();
        subscriptions.clear();
        // One completed level opens levels 1 and 2, so 3 is locked and 2 would be playable but for
        // the camera's movement.
        PlayerProfile::SetLevelComplete(1);
        Build(5);
        map->ShowMap(false, false);
        Frames(90);
        Listen();
        const auto before = manager->CurrentMission;
        // Pressed and judged while the condition holds.
        Node(c.level)->OnPress(true);
        c.before();
        Frames(20);
        Node(c.level)->OnPress(false);
        Frames(60);
        EXPECT_TRUE(topics.empty());
        EXPECT_EQ(manager->CurrentMission, before);
        EXPECT_EQ(manager->Level, 1);
    }
}

TEST_F(LevelMapTest, ATapOnAFarNodeDoesNothing)
{
    // With 19 levels completed node 12 is unlocked, so a lock cannot be what stops the tap.
    PlayerProfile::SetLevelComplete(19);
    Build(19);
    map->ShowMap(false, false);
    Frames(90);
    Listen();
    Tap(12);
    EXPECT_TRUE(topics.empty());
}

TEST_F(LevelMapTest, ThePinChoosesItsLevelOnlyWhenResting)
{
    PlayerProfile::SetLevelComplete(2);
    Build(5);
    map->ShowMap(false, false);
    Frames(90);
    Listen();
    map->UpdatePin(*Node(2), missions[1]);
    map->pin->OnClick();
    Frames(5);
    EXPECT_TRUE(topics.empty()) << "a gliding pin is on its way elsewhere";
    // Sending the pin to the node it already belongs to puts it at rest, so the next click goes
    // through.
    map->UpdatePin(*Node(2), missions[1]);
    map->pin->OnClick();
    Frames(5);
    EXPECT_EQ(topics, (std::vector<std::string>{"//mission/update", "//mission/select"}));
}

TEST_F(LevelMapTest, ChoosingACompletedLevelPreparesAReplay)
{
    int replays = 0;
    RunServices::Get().resetMissionStatsForMap = [&] { ++replays; };
    PlayerProfile::AddMissionToCompletedList("MIS1", "c");
    Build(3);
    // Mission 0 is in the completed list and mission 1 is not, so two choices give one reset of
    // the statistics.
    map->SetLevel(missions[0], false);
    map->SetLevel(missions[1], false);
    EXPECT_EQ(replays, 1);
    EXPECT_EQ(missions[0]->resets, 1);
}

TEST_F(LevelMapTest, FogFollowsTheScreen)
{
    Build(3);
    struct Case {
        GameState state;
        GameState running;
        float fog;
    };
    // The thick fog needs the menu both as the state asked for and as the running state; either
    // one being different gives the thin fog.
    for (const Case& c : {Case{GameState::Menu, GameState::Menu, 0.21f}, Case{GameState::Menu, GameState::GamePlay, 0.01f},
                          Case{GameState::Store, GameState::Menu, 0.01f}}) {
        manager->m_GameState = c.running;
        map->UpdateFog(c.state);
        EXPECT_FLOAT_EQ(Engine::WorldLook::Current().fog.density, c.fog);
    }
    map->ShowMap(false, false);
    EXPECT_FLOAT_EQ(Engine::WorldLook::Current().fog.density, 0.21f);
    map->Hide();
    EXPECT_FLOAT_EQ(Engine::WorldLook::Current().fog.density, 0.01f);
}

TEST_F(LevelMapTest, ShowingBendsTheWorldAboutTheMapCameraAndHidingGivesItBack)
{
    Build(3);
    auto* curve = Engine::CurvedWorldController::instance();
    Engine::GameObject* runEye = Engine::GameObject::Create("RunCamera");
    // The run camera is made the pivot before the map is shown, so there is an earlier pivot for
    // Hide to put back.
    curve->SetPivot(runEye);
    map->ShowMap(false, false);
    Frames(2);
    EXPECT_EQ(curve->pivot(), camera->gameObject());
    map->Hide();
    EXPECT_EQ(curve->pivot(), runEye);
}

TEST_F(LevelMapTest, ALevelUpPlaysAfterACompletedLevelAndEndsOnTheNewLevel)
{
    PlayerProfile::SetLevelComplete(1);
    Build(5);
    manager->TotalStats = std::make_unique<GameStats>("");
    // A level-up needs a mission finished just now, which is then also listed in the profile, with
    // the controller already on level 2.
    manager->TotalStats->AddToRecentDone("MIS1");
    PlayerProfile::AddMissionToCompletedList("MIS1", "c");
    manager->Level = 2;
    map->ShowMap(true, false);
    // Still within the wait: the pin stands on the level just finished although the controller's
    // level is 2.
    Frames(20);
    EXPECT_EQ(map->pin->parent.get(), Node(1)->parent.get()) << "the pin waits before the level-up";
    Frames(80);
    EXPECT_EQ(map->pin->parent.get(), Node(2)->parent.get());
    // The recent mission is used up by the level-up, so it is no longer there for a later showing.
    EXPECT_FALSE(manager->TotalStats->HasRecentlyDoneMission());
}

}  // namespace
