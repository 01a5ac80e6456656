#pragma once
// The level-select map between the home screen and a run. Every level
// mission becomes a numbered node, in order, on a path cut into sections of
// 19; a tap on an unlocked or completed node makes its mission the current
// one, publishes "//mission/update" and then "//mission/select", switches to
// the in-game look and hides the map. It also keeps the pin, the next-level
// highlight and the end marker on their nodes, and plays the level-up after a
// completed level. Hidden, it sits under an inactive container.
// Main thread only; missing scene parts are skipped (see each operation).

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "run/controller/GameState.h"
#include "run/controller/RunMission.h"
#include "ui/frontend/map/MapServices.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class GameObject;
class Mesh;
}  // namespace Engine

class CameraDrag;
class LevelMapElement;
class LevelMapSection;
class MapPin;

// One of the three looks of a level node.
struct MapNodeLook {
    std::shared_ptr<const Engine::Mesh> mesh;
    Engine::Color color = Engine::Color::white();
};

class LevelMap : public Engine::Component {
public:
    static inline LevelMap* instance = nullptr;

    static constexpr int kLevelsPerSection = 19;
    // Every object of the map draws on this layer, which only the map camera sees.
    static constexpr const char* kLayerName = "Globe";
    // Markers and nodes keep their size up to this distance from the map
    // camera and are gone at the second.
    static constexpr float kFullSizeDistance = 4.0f;
    static constexpr float kGoneDistance = 5.0f;
    static constexpr float kMoveToMissionDelay = 0.7f;
    static constexpr float kLevelUpDelay = 0.6f;
    static constexpr float kScrollDelay = 1.5f;
    static constexpr float kSetUpDelay = 0.2f;
    static constexpr float kUnlockPopupDelay = 1.0f;

    // ---- scene data ----
    std::vector<Engine::ObjectRef<LevelMapSection>> mapSections;
    std::vector<std::string> mapSectionTemplates;  // element 0 is the section's template
    Engine::ObjectRef<Engine::GameObject> mapCameraContainer;
    // The drag in that container: it wakes only with the first show, after
    // the set-up has written its end, so the map holds it from the start.
    Engine::ObjectRef<CameraDrag> cameraDrag;
    // The mission of every level, level n at n-1; unset until the set-up.
    std::optional<std::vector<std::shared_ptr<IRunMission>>> levels;
    int lvlIndex = 0;
    float sectionLength = 10.0f;
    int startIndex = 0, levelCount = 0, count = 0;
    float InGameFogSetting = 0.01f;
    float MapFogSetting = 0.21f;
    // On the map the fog starts at the camera, so the path ahead fades into it.
    float mapFogStart = 0.0f;
    MapNodeLook CompletedMesh, CurrentMesh, LockedMesh;
    Engine::ObjectRef<MapPin> pin, CurrLevelFX, endMarker;
    Engine::ObjectRef<Engine::Camera> mapCamera;
    Engine::ObjectRef<Engine::GameObject> levelupFX;
    Engine::ObjectRef<Engine::GameObject> InactiveContainer;
    // Where the nodes' number labels live (the map's overlay).
    Engine::ObjectRef<Engine::GameObject> labelLayer;
    Engine::Vector3 mapPos{0.0f, 0.0f, 0.8f};
    Engine::ObjectRef<LevelMapElement> mapElem;
    std::optional<MapOutfit> unlockedOutfit;

    // ---- called from other screens ----
    void ShowMap(bool showLevelUp, bool didSkipMission);
    void Hide();
    void UpdateFog(GameState state);
    bool isShowing() const;
    bool IsScrolling() const;
    void SetLevel(std::shared_ptr<IRunMission> mission, bool addDelay);
    void MoveToMission();

    // ---- the map's own steps ----
    void ScrollToLevel(int lvl, bool anim, bool updatePin);
    LevelMapElement* GetMapElementForLevel(int lvl) const;
    void SetUpSections(bool showMapUI);
    void UpdatePin(LevelMapElement& element, std::shared_ptr<IRunMission> mission);
    void HighlightCurrentLevel(LevelMapElement& element);
    void UpdateEndBillboard(LevelMapElement& element);
    bool IsPinAlreadyOnLevel(const LevelMapElement& element) const;
    float MaxScrollDistance() const;
    void ShowLevelUp();
    void ShowScroll();

    // min(LevelComplete + 1, MissionCount): the next level to play.
    int CurrentLevel() const;
    int MissionCount() const;
    const MapNodeLook& LookFor(bool completed, bool unlocked) const;

    // A cursor over `levels` that no screen uses.
    void SetUpLevels(std::vector<std::shared_ptr<IRunMission>> list);
    std::shared_ptr<IRunMission> GetLevel();
    bool HasLevel() const;

    LevelMap();
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "LevelMap"; }

private:
    Engine::Routine SetUpMap();
    Engine::Routine ShowLevelupFx(Engine::ObjectRef<LevelMapElement> node);
    void LoadMap();
    void CreateSection(bool isEnd);
    void SetFog(float density);
    // The world bends about the map camera while the map shows, and about
    // what it bent about before once the map hides.
    void HoldMapLook();
    void ReleaseMapLook();
    void PublishUpdate();
    CameraDrag* Drag() const;

    std::vector<Orvel::Subscription> subscriptions_;
    Engine::ObjectRef<Engine::GameObject> bentAboutBefore_;
    std::optional<float> fogStartBefore_;
    bool lookHeld_ = false;
};
