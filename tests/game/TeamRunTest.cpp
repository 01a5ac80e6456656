// The character team in the boot scene: a level that names a team runs with
// one life per member and shows the team row; a catch hands the run to the
// next member, and a level without a team is played alone again.

#include "game/wiring/RunWiring.h"
#include "game/Scenes.h"
#include "game/wiring/ScriptHosts.h"
#include "game/support/BootedGame.h"
#include "game/wiring/TeamWiring.h"
#include "economy/wardrobe/PlayerOutfit.h"
#include "missions/level/MissionManager.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameAttribute.h"
#include "run/camera/CameraFollowScript.h"
#include "run/chase/RunnerScript.h"
#include "run/controller/GameManager.h"
#include "run/player/PlayerControllerScript.h"
#include "run/support/FakeRunMission.h"
#include "run/support/RunFixture.h"
#include "run/track/LevelDesigner.h"
#include "ui/run/RunUIManager.h"
#include "ui/run/TeamCharacterIcon.h"
#include "ui/run/TeamDisplay.h"

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace M = Orvel::QuormKodran::Missions;

// The booted game with helpers to pick the next run's mission and start it. A test sets the worn
// outfit first, then calls PlayNext, then StartRun, because the team is put together with the
// outfit worn at that moment in front.
class TeamRunTest : public GameTestSupport::BootedGameTest {
protected:
    void SetUp() override
    {
        BootedGameTest::SetUp();
        ui = RunUIManager::instance;
        // A fatal failure in SetUp keeps the test body from running, so the tests use ui
        // unchecked.
        ASSERT_NE(ui, nullptr);
    }

    // Looks a mission up by id among all the manager holds and returns its run side; an unknown id
    // gives null.
    static std::shared_ptr<IRunMission> Shipped(const std::string& id)
    {
        for (const auto& mission : M::MissionManager::Instance()->AllMissions()) {
            if (mission && mission->MissionId() == id) {
                return mission->AsRunMission();
            }
        }
        return nullptr;
    }

    // The ids keep the order of manager->players, which is the order in which members take over,
    // so comparisons check the order too.
    std::vector<std::string> TeamIds() const
    {
        std::vector<std::string> ids;
        for (const auto& member : manager->players) {
            ids.push_back(member.OutfitId());
        }
        return ids;
    }

    // The next run plays this mission, as a replay or the next level does.
    void PlayNext(std::shared_ptr<IRunMission> mission)
    {
        // The mission is set first because the two calls below are not given one and have only the
        // manager's current mission to go by.
        manager->CurrentMission = std::move(mission);
        manager->UpdateEnemy();
        manager->ResetGame(false);
    }

    // Waits up to 300 frames for the first track and the avatar, starts the run and lets one
    // second pass, so a test begins with the hero already moving.
    void StartRun()
    {
        for (int i = 0; i < 300 && !(LevelDesigner::instance && LevelDesigner::instance->isLoadingComplete &&
                                     !LevelDesigner::instance->isFirstTimeLoad && manager->avatar());
             ++i) {
            Frames(1);
        }
        ASSERT_NE(manager->avatar(), nullptr);
        ui->StartGame();
        Seconds(1.0f);
    }

    RunUIManager* ui = nullptr;
};

}  // namespace

// Goes from a level without a team to one with a team and back, so that lives, members and the row
// are seen both to appear and to be cleared again.
TEST_F(TeamRunTest, EachRunTakesTheTeamAndTheLivesOfItsMission)
{
    const auto alone = manager->CurrentMission;
    ASSERT_TRUE(alone);
    ASSERT_TRUE(alone->Team().empty()) << alone->Id();
    GameAttribute* run = GameAttribute::instance;
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->CharacterInitalLife, 1.0f);
    EXPECT_TRUE(manager->players.empty());
    EXPECT_FALSE(ui->HasTeamDisplay());

    // The second member is worn, not the first, so that the order expected below differs from the
    // mission's own.
    PlayerProfile::AddToUnlockedItems("IGC-002");
    PlayerProfile::SetCurrentOutfitId("IGC-002");
    PlayNext(Shipped("M-001"));
    // The outfit in play leads the team.
    EXPECT_EQ(TeamIds(), (std::vector<std::string>{"IGC-002", "IGC-001", "IGC-003"}));
    // One life for each of the three members, both as the starting value and as what is left.
    EXPECT_EQ(run->CharacterInitalLife, 3.0f);
    EXPECT_EQ(run->CharacterLife, 3.0f);
    ASSERT_TRUE(ui->HasTeamDisplay());
    // Shown with the run in play, not over the home or the map before it.
    EXPECT_TRUE(ui->team->gameObject()->activeSelf());
    // The row's own switch is on, but something above it in the hierarchy is still off, which
    // keeps it hidden until the run starts.
    EXPECT_FALSE(ui->team->gameObject()->activeInHierarchy());
    // The row has icons for the largest team there is, whatever the size of this one.
    ASSERT_EQ(ui->team->teamIcons.size(), TeamWiring::LargestTeam());
    EXPECT_EQ(ui->team->teamIcons[0]->outfitId, "IGC-002");
    EXPECT_FALSE(ui->team->teamIcons[0]->isGrey());

    PlayNext(Shipped("M-003"));
    EXPECT_TRUE(manager->players.empty());
    EXPECT_EQ(run->CharacterInitalLife, 1.0f);
    EXPECT_EQ(run->CharacterLife, 1.0f);
    EXPECT_FALSE(ui->HasTeamDisplay());
    // Alone again, the chaser comes back to its close chase.
    const auto* chaser = manager->EnemyFollower->GetComponent<RunnerScript>();
    ASSERT_NE(chaser, nullptr);
    // Distances behind the hero are negative, so above -2 means closer than two units; with a team
    // the chaser keeps to -3.5 or further.
    EXPECT_GT(chaser->chaseDistance, -2.0f);
}

TEST_F(TeamRunTest, ACatchHandsTheRunToTheNextMemberAndGreysTheFirstIcon)
{
    PlayerProfile::SetCurrentOutfitId("IGC-001");
    PlayNext(Shipped("M-001"));
    ASSERT_TRUE(ui->HasTeamDisplay());
    StartRun();
    GameAttribute* run = GameAttribute::instance;
    ASSERT_TRUE(run->isPlaying);
    TeamDisplay* row = ui->team.get();
    ASSERT_NE(row, nullptr);

    // An obstacle that catches at once, as the track's hit handler reports it.
    run->ShouldCatch = true;
    run->ReduceCharacterLifeBy(1);
    manager->ShakeCamera(false);

    // No frame passes between the catch and these checks: the hand-over must be complete when
    // ShakeCamera returns.
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "IGC-002");
    EXPECT_EQ(manager->players[0].currHealth, 0.0f);
    EXPECT_TRUE(row->teamIcons[0]->isGrey());
    EXPECT_FALSE(row->teamIcons[1]->isGrey());
    EXPECT_FALSE(row->teamIcons[2]->isGrey());
    // Null means the run has no result yet, so the catch cost a member and not the run.
    EXPECT_EQ(run->GameResult, GameAttribute::Result::Null);

    const float distance = run->distance;
    Seconds(2.0f);
    EXPECT_EQ(run->GameResult, GameAttribute::Result::Null);
    EXPECT_TRUE(run->isPlaying);
    EXPECT_GT(run->distance, distance);
    // Three lives less the one catch leave 2, and the two seconds of running since then have cost
    // no more.
    EXPECT_EQ(run->CharacterLife, 2.0f);
}

TEST_F(TeamRunTest, TheMemberTakingOverWearsItsOwnLookAndTheChaserTheNextOnesBehindHim)
{
    PlayerProfile::SetCurrentOutfitId("IGC-001");
    PlayNext(Shipped("M-001"));
    StartRun();
    EXPECT_TRUE(ui->team->gameObject()->activeInHierarchy()) << "the row shows while the team plays";
    GameAttribute* run = GameAttribute::instance;
    run->ShouldCatch = true;
    run->ReduceCharacterLifeBy(1);
    manager->ShakeCamera(false);
    // The figures get half a second before their looks are read, while the outfit id alone is
    // checked at once in the test above.
    Seconds(0.5f);
    ASSERT_EQ(PlayerProfile::CurrentOutfitId(), "IGC-002");

    // Gives the short name of the outfit a figure wears, or an empty string when the figure, its
    // outfit component, the outfit or the name is absent, so a gap shows as a failed comparison
    // and not as a crash.
    const auto wornShortName = [](Engine::GameObject* figure) -> std::string {
        const PlayerOutfit* look = figure ? figure->GetComponentInChildren<PlayerOutfit>(true) : nullptr;
        return look && look->m_Outfit ? look->m_Outfit->GetString("ShortName").value_or("") : "";
    };
    // Beach Kodran runs on; Detective Kodran, the next member, chases.
    EXPECT_EQ(wornShortName(manager->avatar()), "BK");
    // With IGC-001 caught and IGC-002 running, the chaser wears the look of IGC-003.
    EXPECT_EQ(wornShortName(manager->EnemyFollower.get()), "DT");
    // As tall as the hero, the chasing member keeps back far enough not to
    // stand between him and the camera.
    const auto* chaser = manager->EnemyFollower->GetComponent<RunnerScript>();
    ASSERT_NE(chaser, nullptr);
    EXPECT_LE(chaser->chaseDistance, -3.5f);
}

TEST_F(TeamRunTest, AMemberCaughtOnTheFirstPieceHandsOverFromTheStartInFrontOfTheCamera)
{
    PlayerProfile::SetCurrentOutfitId("IGC-001");
    PlayNext(Shipped("M-001"));
    StartRun();
    GameAttribute* run = GameAttribute::instance;
    Engine::Transform& hero = PlayerControllerScript::instance->transform();
    // Within reach of the first piece's margin, whose start lies half a
    // piece behind the run's start.
    for (int i = 0; i < 600 && hero.position().z < 38.0f; ++i) {
        Frames(1);
    }
    run->ShouldCatch = true;
    run->ReduceCharacterLifeBy(1);
    manager->ShakeCamera(false);
    ASSERT_EQ(PlayerProfile::CurrentOutfitId(), "IGC-002");

    Seconds(1.0f);
    // The hero is looked up again after the hand-over, so the check follows whichever object is
    // the player now.
    Engine::Transform& next = PlayerControllerScript::instance->transform();
    EXPECT_GE(next.position().z, manager->PlayerStartPosition.z) << "handed over behind the start";
    // Positive when the camera is behind the hero: a hero at 40 with the camera at 34 gives 6,
    // inside the range of 0 to 15 checked below.
    const float behind = next.position().z - CameraFollowScript::instace->transform().position().z;
    EXPECT_GT(behind, 0.0f) << "the camera is ahead of him: he runs unseen";
    EXPECT_LT(behind, 15.0f);
}

TEST_F(TeamRunTest, TheLastMembersCatchEndsTheRun)
{
    PlayerProfile::SetCurrentOutfitId("IGC-001");
    PlayNext(Shipped("M-001"));
    StartRun();
    GameAttribute* run = GameAttribute::instance;
    // Three catches use up three lives, 3 to 2 to 1 to 0. The check at the top of each round shows
    // that the first two did not end the run, and the half second lets each hand-over settle
    // before the next catch.
    for (int catches = 0; catches < 3; ++catches) {
        ASSERT_EQ(run->GameResult, GameAttribute::Result::Null) << catches;
        run->ShouldCatch = true;
        run->ReduceCharacterLifeBy(1);
        manager->ShakeCamera(false);
        Seconds(0.5f);
    }
    EXPECT_EQ(run->GameResult, GameAttribute::Result::Caught);
    // Nobody is left to take over, so the last member's outfit stays on and the team does not
    // start over from the first.
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "IGC-003");
}

// Tests the choice of members alone, without a scene: from a mission's team and the worn outfit to
// the ordered outfit records.
TEST(TeamForTest, TheTeamLeadsWithTheOutfitInPlay)
{
    struct Case {
        const char* what;
        std::vector<std::string> team;
        std::string current;
        std::vector<std::string> expected;
    };
    // An outfit from outside goes in front and the team keeps its size: IGC-005 before three
    // members pushes IGC-003 out. An id without a record is dropped, so IGC-001 with IGC-999
    // leaves one, and fewer than two make no team.
    const Case cases[] = {
        {"in play, first already", {"IGC-001", "IGC-002", "IGC-003"}, "IGC-001", {"IGC-001", "IGC-002", "IGC-003"}},
        {"in play, last", {"IGC-001", "IGC-002", "IGC-003"}, "IGC-003", {"IGC-003", "IGC-001", "IGC-002"}},
        // The character the player sees must be the one the team loses first.
        {"not a member", {"IGC-001", "IGC-002", "IGC-003"}, "IGC-005", {"IGC-005", "IGC-001", "IGC-002"}},
        {"nothing worn", {"IGC-001", "IGC-002"}, "", {"IGC-001", "IGC-002"}},
        {"one known character is no team", {"IGC-001", "IGC-999"}, "IGC-001", {}},
        {"no team", {}, "IGC-001", {}},
    };
    for (const Case& c : cases) {
        RunTestSupport::FakeRunMission plain;
        // Overrides Team alone, so that each case can supply its own list; plain keeps the fake's
        // default.
        struct TeamMission : RunTestSupport::FakeRunMission {
            std::vector<std::string> team;
            std::vector<std::string> Team() const override { return team; }
        } mission;
        mission.team = c.team;
        std::vector<std::string> ids;
        for (const auto& record : TeamWiring::TeamFor(&mission, c.current)) {
            ids.push_back(record->GetString("Id").value_or(""));
        }
        EXPECT_EQ(ids, c.expected) << c.what;
        // Without a team of its own a mission gives none, whatever outfit is worn.
        EXPECT_TRUE(TeamWiring::TeamFor(&plain, c.current).empty()) << c.what;
    }
    // A null mission is allowed and gives an empty team as well.
    EXPECT_TRUE(TeamWiring::TeamFor(nullptr, "IGC-001").empty());
}
