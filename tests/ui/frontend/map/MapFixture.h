/*
 * Gives the map tests a ready scene. SetUp fills the process-wide services and the manager before
 * a map exists, Build then creates the objects and wakes the map last, once its fields are set,
 * and TearDown clears the same statics for the next test. The mission list is shared: the map
 * reads it through MapServices, so a test that changes it changes what the next query returns.
 * Build has to run before Node, Section or the pointers to the rig, camera, drag and map are used.
 */
#pragma once
// A map built as the scene builds it, on the real section template: the
// controller under an inactive container, the camera rig with its body and
// drag, the pin, highlight and end marker, a curved-world controller, and a
// run controller that is never woken. Missions are plain records "MIS1"...

#include "framework/storage/LocalStorage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/CurvedWorldController.h"
#include "profile/PlayerProfile.h"
#include "run/RunServices.h"
#include "run/controller/GameManager.h"
#include "support/EngineFixture.h"
#include "ui/frontend/map/CameraDrag.h"
#include "ui/frontend/map/LevelMap.h"
#include "ui/frontend/map/LevelMapElement.h"
#include "ui/frontend/map/LevelMapSection.h"
#include "ui/frontend/map/MapPin.h"
#include "ui/frontend/map/MapSectionTemplate.h"
#include "ui/frontend/map/MapServices.h"

#include <memory>
#include <string>
#include <vector>

// A mission whose answers are constants apart from its id and `complete`, which a test sets
// directly. The fixture hands it to the map as an IRunMission and keeps the concrete type for
// itself.
class FakeMission : public IRunMission {
public:
    explicit FakeMission(std::string id) : id_(std::move(id)) {}
    std::string Id() const override { return id_; }
    std::string MissionType() const override { return "A"; }
    std::string MissionChaseType() const override { return "RUN"; }
    std::string MissionEnemyType() const override { return ""; }
    std::string EnvType() const override { return "OutsideEnv"; }
    bool IsComplete() const override { return complete; }
    bool ShowCutScene() const override { return false; }
    std::string UpdateText() const override { return ""; }
    float CompletionPercentage() const override { return 0.0f; }
    bool IsWordChallenge() const override { return false; }
    std::string WordChallengeDisplay() const override { return ""; }
    std::string NextAlphabet() const override { return ""; }
    // Counts the calls and leaves `complete` as it was, so a mission marked complete still reports
    // so after a reset.
    void ResetStatus() override { ++resets; }
    int resets = 0;
    bool complete = false;

private:
    std::string id_;
};

class MapFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        RunServices::Reset();
        MapServices::Reset();
        MapSectionTemplate::Register();
        // Builds a new vector at each call, because a vector of FakeMission pointers doesn't
        // convert to one of IRunMission pointers. The missions themselves are shared, not copied.
        // The lambda holds the fixture's address, so it must not be called once the test is over.
        MapServices::Get().allMissions = [this] {
            std::vector<std::shared_ptr<IRunMission>> all(missions.begin(), missions.end());
            return all;
        };
        Engine::GameObject* managerObject = Engine::GameObject::Create("GameManager");
        // Never woken: the map needs its fields, not a run.
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<GameManager>();
        // Set by hand, since the manager stays inactive and no waking code of its own can run.
        GameManager::instance = manager;
        Engine::GameObject::Create("Curved World")->AddComponent<Engine::CurvedWorldController>();
    }
    void TearDown() override
    {
        // These statics are process-wide; left set, they would let a later test find this test's
        // manager, map or drag.
        GameManager::instance = nullptr;
        LevelMap::instance = nullptr;
        CameraDrag::instance = nullptr;
        MapServices::Reset();
        RunServices::Reset();
        EngineFixture::TearDown();
        PlayerProfile::ResetStaticState();
    }

    // Replaces the whole list, numbering from 1: Missions(3) gives MIS1, MIS2 and MIS3, none
    // complete. With 0 the list is empty.
    void Missions(int n)
    {
        missions.clear();
        for (int i = 1; i <= n; ++i) {
            missions.push_back(std::make_shared<FakeMission>("MIS" + std::to_string(i)));
        }
    }

    // Builds the map with `n` levels and lets its set-up run; the map is hidden after.
    void Build(int n)
    {
        Missions(n);
        inactive = Engine::GameObject::Create("Inactive");
        inactive->SetActive(false);

        Engine::GameObject* container = Engine::GameObject::Create("MapCameraContainer");
        // Inactive before CameraDrag is added further down, so the drag can't wake with its
        // target, body and camera still null. Build itself never activates the container.
        container->SetActive(false);
        rig = Engine::GameObject::Create("Rig", &container->transform());
        body = rig->AddComponent<Engine::Rigidbody>();
        body->useGravity = false;
        rig->transform().SetPosition(kStart);
        // The camera sits at the rig's place: a scroll ends by the camera's distance to its goal.
        Engine::GameObject* eye = Engine::GameObject::Create("MapCamera", &rig->transform());
        camera = eye->AddComponent<Engine::Camera>();
        drag = container->AddComponent<CameraDrag>();
        drag->target = rig;
        drag->rigidbody = body;
        drag->mapCamera = camera;
        // Both ends are the same point, so the drag starts out with a range of no length.
        drag->startPos = kStart;
        drag->endPos = kStart;

        mapObject = Engine::GameObject::Create("LevelMap");
        mapObject->SetActive(false);
        map = mapObject->AddComponent<LevelMap>();
        // SetUp has already called MapSectionTemplate::Register, which must come before the map
        // looks this name up.
        map->mapSectionTemplates = {std::string(MapSectionTemplate::kName)};
        map->mapCameraContainer = container;
        map->cameraDrag = drag;
        map->mapCamera = camera;
        map->InactiveContainer = inactive;
        map->CompletedMesh.color = kCompleted;
        map->CurrentMesh.color = kCurrent;
        map->LockedMesh.color = kLocked;
        // The markers are children of the still inactive map object, so they don't wake before the
        // map does. Each is a bare MapPin without any art.
        auto marker = [&](const char* name) {
            Engine::GameObject* go = Engine::GameObject::Create(name, &mapObject->transform());
            return go->AddComponent<MapPin>();
        };
        map->pin = marker("Pin");
        map->CurrLevelFX = marker("Highlight");
        map->endMarker = marker("EndMarker");
        // The last step of the wiring: waking the map any earlier would run it with missing
        // templates, camera or markers.
        mapObject->SetActive(true);
        Frames(20);
    }

    LevelMapElement* Node(int level) const { return map->GetMapElementForLevel(level); }
    // at() throws on an index past the end. A negative one ends the same way, because -1 cast to
    // size_t becomes the largest value. The map keeps ownership of the section returned.
    const LevelMapSection* Section(int i) const { return map->mapSections.at(static_cast<std::size_t>(i)).get(); }

    // 1.5 before the first node, which lies 1.06 along the shown map.
    static constexpr Engine::Vector3 kStart{0.0f, 1.0f, -0.44f};
    // Three different colours, so that a node's colour alone tells which of the three states it
    // was drawn in.
    static constexpr Engine::Color kCompleted{1.0f, 0.8f, 0.1f, 1.0f};
    static constexpr Engine::Color kCurrent{0.2f, 0.5f, 1.0f, 1.0f};
    static constexpr Engine::Color kLocked{0.5f, 0.5f, 0.5f, 1.0f};

    // Kept as FakeMission so that tests can set `complete` and read `resets` on the very objects
    // the map sees.
    std::vector<std::shared_ptr<FakeMission>> missions;
    GameManager* manager = nullptr;
    Engine::GameObject* inactive = nullptr;
    Engine::GameObject* mapObject = nullptr;
    Engine::GameObject* rig = nullptr;
    Engine::Rigidbody* body = nullptr;
    Engine::Camera* camera = nullptr;
    CameraDrag* drag = nullptr;
    LevelMap* map = nullptr;
};
