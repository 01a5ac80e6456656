/*
 * Builds a small playable scene for item tests and keeps what the tests check afterwards. SetUp
 * makes the run, the services object, the ground, the player and one floor piece; Item() then
 * hangs items on that piece, so it needs a finished SetUp. The sound and camera fakes reach the
 * run code through RunLinks, while the mission is handed to the manager directly. What became of
 * an item is read back through OnFloor and OnTrack, and its side effects through the fakes'
 * recorded lists.
 */
#pragma once
// A run to touch items in: the run record and controller over a fresh
// profile, a player standing on a long floor, a floor piece the items stand
// on, and stand-ins for the sound, the camera, the current mission and the
// tutorial that record what they were asked.

#include "run/support/FakeRunMission.h"
#include "run/support/RunFixture.h"

#include "platform/engine/CharacterController.h"
#include "platform/engine/Collider.h"
#include "run/player/PlayerControllerScript.h"
#include "run/player/PlayerHost.h"
#include "run/controller/RunMission.h"
#include "run/track/TrackFloor.h"
#include "world/ItemScript.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace WorldTestSupport {

class FakeSound : public Engine::Component, public IRunSound {
public:
    // Registers this object as both the owner and the implementation; OnDestroy clears by the same
    // owner, so the link does not outlive the fake.
    void Awake() override { RunLinks::sound.Set(this, this); }
    void OnDestroy() override { RunLinks::sound.Clear(this); }
    void PlayBGMusic() override {}
    void PlayCharacterSpecificSoundFor(std::string_view clip, std::string_view) override
    {
        // The prefix keeps character clips apart from plain ones in the one list: after a
        // character clip "hit", Count("char:hit") is 1 and Count("hit") stays 0.
        played.push_back("char:" + std::string(clip));
    }
    void PlaySound(std::string_view clip) override { played.emplace_back(clip); }
    int Count(const std::string& clip) const { return static_cast<int>(std::count(played.begin(), played.end(), clip)); }

    std::vector<std::string> played;
};

class FakeCamera : public Engine::Component, public IFollowCamera {
public:
    void Awake() override { RunLinks::camera.Set(this, this); }
    void OnDestroy() override { RunLinks::camera.Clear(this); }
    void Reset() override {}
    void ResetCameraForRestart() override {}
    void SetShouldFollow(bool) override {}
    void SetTarget(Engine::Transform*) override {}
    // One entry per shake, in call order, so a test can check both how many there were and which
    // flag each carried.
    void ActiveShake(bool hitObstacle) override { shakes.push_back(hitObstacle); }

    std::vector<bool> shakes;
};

using FakeMission = RunTestSupport::FakeRunMission;

// SetUp does not install this host; a test that wants the tutorial reports has to do so itself.
class TutorialHost : public PlayerHost {
public:
    void UpdateTutorialOnInput(int direction) override { reports.push_back(direction); }
    std::vector<int> reports;
};

class ItemTest : public RunTestSupport::RunTest {
protected:
    using Kind = TrackItem::ItemType;
    using Result = GameAttribute::Result;

    void SetUp() override
    {
        GameAttribute::Tuning tuning;
        tuning.PlayerInitialSpeed = 15.0f;
        tuning.JetPackHeight = 12.0f;
        tuning.gravity = 60.0f;
        // One runner: a catch ends the run instead of handing over.
        tuning.CharacterInitalLife = 1.0f;
        MakeRun(tuning);
        mission = std::make_shared<FakeMission>();
        // Set before ResetGame below, so the reset already runs with the fake mission in place.
        manager->CurrentMission = mission;
        Engine::GameObject* services = Engine::GameObject::Create("Services");
        sound = services->AddComponent<FakeSound>();
        camera = services->AddComponent<FakeCamera>();

        auto* ground = Engine::GameObject::Create("ground");
        // The box is 1 high and centred at y = -0.5, so its top lies exactly at y = 0. Along z it
        // covers 500 ± 600, from -100 to 1100.
        ground->transform().SetPosition({0.0f, -0.5f, 500.0f});
        ground->AddComponent<Engine::BoxCollider>()->size = {40.0f, 1.0f, 1200.0f};
        avatar = Engine::GameObject::Create("Player");
        avatar->AddComponent<Engine::CharacterController>()->center = {0.0f, 1.0f, 0.0f};
        player = avatar->AddComponent<PlayerControllerScript>();
        player->PlayerModel = avatar;

        floor = Engine::GameObject::Create("FloorPrefabA")->AddComponent<TrackFloor>();
        floor->transform().SetPosition({0.0f, 0.0f, 35.0f});
        // One frame runs over the assembled scene before the run is reset.
        Frames(1);
        manager->ResetGame(false);
        // Set after the reset, so that the reset cannot overwrite it.
        attributes->isPlaying = true;
    }
    // Drops a host the test may have installed, so it does not carry over into the next test.
    void TearDown() override { PlayerHost::Install(nullptr); }

    // An active item of the kind on the floor piece at local (x, y, z), with
    // a visible, pickable mesh; its first frame has run.
    ItemScript* Item(Kind kind, Engine::Vector3 at = {0.0f, 1.0f, 20.0f})
    {
        // The item is a child of the floor piece, which stands at z = 35, so the default local z
        // of 20 puts it at world z = 55.
        Engine::GameObject* go = Engine::GameObject::Create("item", &floor->transform());
        go->SetTag("Item");
        go->transform().SetLocalPosition(at);
        Engine::GameObject* mesh = Engine::GameObject::Create("CoinMesh", &go->transform());
        auto* item = go->AddComponent<ItemScript>();
        item->itemType = kind;
        item->isItemActive = true;
        item->ParentFloor = floor;
        item->CoinMesh = mesh;
        // Parenting alone does not list the item: OnFloor searches this list, not the transform's
        // children.
        floor->floorObject.Items.push_back(item);
        Frames(1);
        // Set after the first frame, so the item is pickable whatever that frame did to the flag.
        item->canBePicked = true;
        return item;
    }

    bool OnFloor(const ItemScript* item) const
    {
        const auto& items = floor->floorObject.Items;
        return std::find(items.begin(), items.end(), item) != items.end();
    }
    // Needs both the active flag and the list entry; an item that was switched off but is still
    // listed is not on the track.
    bool OnTrack(const ItemScript* item) const { return item->isItemActive && OnFloor(item); }

    GameStats& Stats() { return *manager->PlayerGameStats; }

    std::shared_ptr<FakeMission> mission;
    FakeSound* sound = nullptr;
    FakeCamera* camera = nullptr;
    Engine::GameObject* avatar = nullptr;
    PlayerControllerScript* player = nullptr;
    TrackFloor* floor = nullptr;
};

}  // namespace WorldTestSupport
