/*
 * Builds the level path out of sections, points the camera and the pin at a level, and switches
 * the world's look between map and run. Start runs SetUpMap once, which loads the levels, builds
 * the sections, sets the camera's limits and hides the map again. ShowMap later brings it back,
 * either at once or through the delayed ShowLevelUp and ShowScroll steps. Choosing a level goes
 * through SetLevel to MoveToMission, which ends in Hide. Levels count from 1 while the list and
 * the sections count from 0.
 */
#include "ui/frontend/map/LevelMap.h"

#include "ui/frontend/map/LevelUpBurst.h"

#include "framework/messaging/Messages.h"
#include "framework/scripting/GameScriptManager.h"
#include "framework/util/Dispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/CurvedWorldController.h"
#include "platform/render/WorldLook.h"
#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"
#include "run/RunServices.h"
#include "run/controller/GameManager.h"
#include "ui/frontend/home/MainPanelScript.h"
#include "ui/frontend/map/CameraDrag.h"
#include "ui/frontend/map/LevelMapElement.h"
#include "ui/frontend/map/LevelMapSection.h"
#include "ui/frontend/map/LevelUpBurst.h"
#include "ui/frontend/map/MapPin.h"
#include "world/CurveLoader.h"
#include "world/SoundManager.h"

#include <algorithm>

namespace {

int ChosenLevel()
{
    const GameManager* manager = GameManager::instance;
    // Falls back to the first level while there is no manager.
    return manager ? manager->Level : 1;
}

bool RecentlyDoneMission()
{
    const GameManager* manager = GameManager::instance;
    return manager && manager->TotalStats && manager->TotalStats->HasRecentlyDoneMission();
}

void ShowMapUI(bool value)
{
    if (MainPanelScript* home = MainPanelScript::instance) {
        home->ShowMapUI(value);
    }
}

void ShowAllButtonsOnHome(bool value)
{
    if (MainPanelScript* home = MainPanelScript::instance) {
        home->ShowAllButtons(value);
    }
}

}  // namespace

LevelMap::LevelMap()
{
    // Invoke and CancelInvoke find these methods by name, so the strings must match the ones used
    // in ShowMap and SetLevel.
    RegisterMethod("MoveToMission", [this] { MoveToMission(); });
    RegisterMethod("ShowLevelUp", [this] { ShowLevelUp(); });
    RegisterMethod("ShowScroll", [this] { ShowScroll(); });
}

// ---------------------------------------------------------------- set-up

void LevelMap::Awake()
{
    GameScriptManager::Initialize();
    Orvel::Dispatcher::Initialize();
    subscriptions_.push_back(Orvel::MessageBroker::Subscribe(
        Orvel::Messages::FacebookConnectSuccess, [this](std::string_view, const Orvel::MessageParameters*) {
            if (MapPin* marker = pin.get()) {
                marker->UpdatePinDisplay();
            }
        }));
}

void LevelMap::Start()
{
    instance = this;
    StartCoroutine(SetUpMap());
}

void LevelMap::OnDestroy()
{
    // The callbacks hold a bare this, so they are dropped before the map goes away.
    subscriptions_.clear();
    if (instance == this) {
        instance = nullptr;
    }
}

// The order matters: the sections come from the levels, the scroll distance from the number of
// sections, and the scroll to the chosen level needs both its node and the new limits. Hide comes
// last, so the map stays out of view until ShowMap.
Engine::Routine LevelMap::SetUpMap()
{
    co_await Engine::WaitForSeconds{kSetUpDelay};
    levels = MapServices::Get().AllMissions();
    SetUpSections(false);
    if (CameraDrag* drag = Drag()) {
        drag->endPos = {0.0f, drag->endPos.y, drag->startPos.z + MaxScrollDistance()};
        // The drag may have woken with the map, before the path was built.
        drag->UpdateLimits();
    }
    ScrollToLevel(ChosenLevel(), false, true);
    Hide();
}

// Walks the levels one section at a time, updating a section that exists and creating one that
// does not. startIndex, levelCount and count are members because CreateSection reads startIndex
// and count for the section at hand.
void LevelMap::SetUpSections(bool showMapUI)
{
    if (!levels) {
        return;
    }
    const int n = static_cast<int>(levels->size());
    // Rounds up, so a partly filled last section still counts. If a section held 10 levels, 25
    // levels would give (25 + 9) / 10 = 3 sections with 10, 10 and 5 levels, starting at index 0,
    // 10 and 20. An empty list gives none.
    const int sections = (n + kLevelsPerSection - 1) / kLevelsPerSection;
    startIndex = 0;
    levelCount = n;
    count = std::min(n, kLevelsPerSection);
    for (int i = 0; i < sections; ++i) {
        const bool isEnd = i == sections - 1;
        LevelMapSection* section = i < static_cast<int>(mapSections.size()) ? mapSections[i].get() : nullptr;
        if (section) {
            section->UpdateSection(startIndex + 1, isEnd);
        } else {
            CreateSection(isEnd);
        }
        levelCount -= count;
        startIndex += count;
        count = std::min(levelCount, kLevelsPerSection);
    }
    if (showMapUI) {
        ShowMapUI(true);
    }
    // Sent after the sections are updated, so listeners find the path in its new state.
    PublishUpdate();
}

void LevelMap::CreateSection(bool isEnd)
{
    Engine::GameObject* made = mapSectionTemplates.empty() ? nullptr : Engine::Instantiate(mapSectionTemplates.front());
    LevelMapSection* section = made ? made->GetComponent<LevelMapSection>() : nullptr;
    if (!section) {
        if (made) {
            Engine::Destroy(made);
        }
        // Keeps the count of built sections, so the next level lands in its own.
        mapSections.emplace_back();
        return;
    }
    made->transform().SetParent(&transform(), false);
    made->transform().SetLocalRotation(Engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    // The list's size before the push at the end is this section's index, so the first lands at z
    // 0 and the third at two section lengths. Pushing earlier would shift each section by one
    // length.
    made->transform().SetLocalPosition({0.39f, 0.6f, sectionLength * static_cast<float>(mapSections.size())});
    made->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    // The labels live on the overlay, which the section's nodes cannot know of.
    if (Engine::GameObject* layer = labelLayer.get()) {
        for (const auto& element : section->mapElements) {
            if (element && element->LevelLabel) {
                element->LevelLabel->transform().SetParent(&layer->transform(), false);
            }
        }
    }
    // A half-open range: with startIndex 10 and count 5 it covers indices 10 to 14, which are
    // levels 11 to 15.
    const auto first = levels->begin() + startIndex;
    section->UpdateSectionWithLevels({first, first + count}, startIndex + 1, isEnd);
    mapSections.push_back(section);
}

float LevelMap::MaxScrollDistance() const
{
    const float sections = static_cast<float>(mapSections.size());
    // The travel is every section but the last, plus 0.3 of a section. Three sections of length 10
    // give 3 + 20 = 23. It depends on mapSections, so the sections must be built first.
    return sectionLength * 0.3f + sectionLength * (sections - 1.0f);
}

// ---------------------------------------------------------------- levels and their nodes

int LevelMap::MissionCount() const { return levels ? static_cast<int>(levels->size()) : 0; }

int LevelMap::CurrentLevel() const
{
    // The level after the last completed one, held at the end of the list: 4 done out of 10 gives
    // 5, and 10 out of 10 stays 10. Without levels the result is 0.
    return std::min(PlayerProfile::LevelComplete() + 1, MissionCount());
}

const MapNodeLook& LevelMap::LookFor(bool completed, bool unlocked) const
{
    // Completed is tested first, so it wins whatever the unlocked flag says.
    if (completed) {
        return CompletedMesh;
    }
    return unlocked ? CurrentMesh : LockedMesh;
}

LevelMapElement* LevelMap::GetMapElementForLevel(int lvl) const
{
    // A level past the end means the last one. With no levels this becomes 0 and the check below
    // returns null.
    lvl = std::min(lvl, MissionCount());
    if (lvl < 1) {
        return nullptr;
    }
    // Level 12 with 10 levels to a section would be section 1, node 1, both counted from 0.
    const std::size_t section = static_cast<std::size_t>((lvl - 1) / kLevelsPerSection);
    const std::size_t node = static_cast<std::size_t>((lvl - 1) % kLevelsPerSection);
    if (section >= mapSections.size() || !mapSections[section]) {
        return nullptr;
    }
    const auto& elements = mapSections[section]->mapElements;
    return node < elements.size() ? elements[node].get() : nullptr;
}

void LevelMap::ScrollToLevel(int lvl, bool anim, bool updatePin)
{
    LevelMapElement* node = GetMapElementForLevel(lvl);
    // Recorded even when null, so mapElem does not keep pointing at the node of an earlier call.
    mapElem = node;
    if (!node) {
        return;
    }
    if (updatePin && node->Level()) {
        UpdatePin(*node, node->Level()->mission);
    }
    if (CameraDrag* drag = Drag()) {
        // The node's anchor object is the preferred target, with the node itself as the fallback.
        // The pin hangs on the same anchor, so camera and pin agree.
        const Engine::GameObject* anchor = node->parent.get();
        drag->ScrollToLevel(anchor ? anchor->transform().position() : node->transform().position(), anim);
    }
}

void LevelMap::UpdatePin(LevelMapElement& element, std::shared_ptr<IRunMission> mission)
{
    if (MapPin* marker = pin.get()) {
        marker->UpdateParent(element.parent.get(), std::move(mission));
    }
}

void LevelMap::HighlightCurrentLevel(LevelMapElement& element)
{
    if (MapPin* marker = CurrLevelFX.get()) {
        // This marker stands for a place, not a mission, so it is given none.
        marker->UpdateParent(element.parent.get(), nullptr);
    }
}

void LevelMap::UpdateEndBillboard(LevelMapElement& element)
{
    if (MapPin* marker = endMarker.get()) {
        marker->UpdateParent(element.parent.get(), nullptr);
    }
}

bool LevelMap::IsPinAlreadyOnLevel(const LevelMapElement& element) const
{
    const MapPin* marker = pin.get();
    return marker && marker->parent.get() == element.parent.get();
}

bool LevelMap::IsScrolling() const
{
    const CameraDrag* drag = Drag();
    // The drag keeps a scroll asked for by the map in isAutoScrolling, which its own IsScrolling
    // does not include, so both are tested.
    return drag && (drag->IsScrolling() || drag->isAutoScrolling);
}

void LevelMap::SetUpLevels(std::vector<std::shared_ptr<IRunMission>> list)
{
    levels = std::move(list);
    lvlIndex = 0;
}

std::shared_ptr<IRunMission> LevelMap::GetLevel()
{
    std::shared_ptr<IRunMission> out;
    if (levels && lvlIndex >= 0 && lvlIndex < static_cast<int>(levels->size())) {
        out = (*levels)[static_cast<std::size_t>(lvlIndex)];
    }
    // The cursor moves on even when nothing is returned, so a loop on HasLevel still ends when the
    // list contains empty entries. SetUpLevels puts it back to 0.
    ++lvlIndex;
    return out;
}

bool LevelMap::HasLevel() const { return levels && lvlIndex < static_cast<int>(levels->size()); }

// ---------------------------------------------------------------- showing and hiding

bool LevelMap::isShowing() const { return gameObject()->activeInHierarchy(); }

void LevelMap::OnEnable() { LoadMap(); }

void LevelMap::LoadMap()
{
    // Woken with the scene, the map has no path to show until its set-up.
    if (!levels) {
        return;
    }
    if (Engine::GameObject* container = mapCameraContainer.get()) {
        container->SetActive(true);
    }
    if (MapPin* marker = pin.get()) {
        marker->UpdatePinDisplay();
    }
    if (CameraDrag* drag = Drag()) {
        // Ends motion left over from before, so the map does not open still gliding.
        drag->StopScrolling();
    }
    SetFog(MapFogSetting);
}

void LevelMap::ShowMap(bool showLevelUp, bool didSkipMission)
{
    gameObject()->SetActive(true);
    if (transform().parent()) {
        // Undoes the parenting done by Hide. Without a parent, the local position set next is also
        // the world position.
        transform().SetParent(nullptr, false);
    }
    transform().SetLocalPosition(mapPos);
    if (CurveLoader* loader = CurveLoader::instance) {
        loader->LoadSetting(GameState::Menu);
    }
    HoldMapLook();
    // Steps still pending from an earlier showing would otherwise scroll or play the level-up in
    // the middle of this one. Stopping the coroutines also ends a wait for the unlock popup.
    CancelInvoke("ShowScroll");
    CancelInvoke("ShowLevelUp");
    StopAllCoroutines();
    if (!showLevelUp) {
        SetUpSections(true);
        ScrollToLevel(ChosenLevel(), false, true);
        return;
    }
    ShowAllButtonsOnHome(false);
    if (RecentlyDoneMission()) {
        // The camera jumps to the new level; the pin waits where it was.
        ScrollToLevel(ChosenLevel(), false, false);
        Invoke("ShowLevelUp", didSkipMission ? 0.0f : kLevelUpDelay);
        // A skipped mission runs both steps without delay. ShowScroll later moves the pin and
        // brings back the map's interface, which this path has not shown yet.
        Invoke("ShowScroll", didSkipMission ? 0.0f : kScrollDelay);
    } else {
        Invoke("ShowScroll", 0.0f);
    }
}

void LevelMap::Hide()
{
    // Without a name this cancels every pending step, so no delayed scroll or level-up runs on a
    // hidden map.
    CancelInvoke();
    SetFog(InGameFogSetting);
    ReleaseMapLook();
    if (Engine::GameObject* container = mapCameraContainer.get()) {
        container->SetActive(false);
    }
    ShowMapUI(false);
    if (Engine::GameObject* inactive = InactiveContainer.get()) {
        transform().SetParent(&inactive->transform(), false);
    }
}

void LevelMap::UpdateFog(GameState state)
{
    const GameManager* manager = GameManager::instance;
    // Either sign of a run is enough: a Menu state passed in while the manager is still in
    // GamePlay keeps the in-game fog.
    const bool inGame = state != GameState::Menu || (manager && manager->m_GameState == GameState::GamePlay);
    SetFog(inGame ? InGameFogSetting : MapFogSetting);
}

void LevelMap::SetFog(float density) { Engine::WorldLook::Current().fog.density = density; }

void LevelMap::HoldMapLook()
{
    Engine::CurvedWorldController* curve = Engine::CurvedWorldController::instance();
    Engine::GameObject* eye = mapCamera ? mapCamera->gameObject() : nullptr;
    // The old values are saved only on the first call of a showing. LateUpdate calls this again
    // each frame, and saving then would record the map's own fog start and pivot as the ones to
    // restore.
    if (!lookHeld_) {
        fogStartBefore_ = Engine::WorldLook::Current().fog.startDistance;
        bentAboutBefore_ = curve ? curve->pivot() : nullptr;
        lookHeld_ = true;
    }
    Engine::WorldLook::Current().fog.startDistance = mapFogStart;
    if (curve && eye && curve->pivot() != eye) {
        curve->SetPivot(eye);
    }
}

void LevelMap::ReleaseMapLook()
{
    if (!lookHeld_) {
        return;
    }
    // Cleared first, which also makes a second Hide do nothing here; the saved values are handed
    // back once per hold.
    lookHeld_ = false;
    if (fogStartBefore_) {
        Engine::WorldLook::Current().fog.startDistance = *fogStartBefore_;
    }
    Engine::CurvedWorldController* curve = Engine::CurvedWorldController::instance();
    const Engine::GameObject* eye = mapCamera ? mapCamera->gameObject() : nullptr;
    // Someone else may have moved the bend since; only ours is handed back.
    if (curve && eye && curve->pivot() == eye) {
        curve->SetPivot(bentAboutBefore_.get());
    }
}

void LevelMap::LateUpdate()
{
    // The run's presets switch the bend back as the game state changes.
    if (lookHeld_) {
        HoldMapLook();
    }
    if (const Engine::Camera* camera = mapCamera.get()) {
        for (const auto& section : mapSections) {
            // Sections that could not be built leave an empty slot in the list, which is skipped.
            if (section) {
                section->ShowNearCamera(camera->transform().position());
            }
        }
    }
}

// ---------------------------------------------------------------- the level-up

void LevelMap::ShowLevelUp()
{
    // Ends an earlier effect routine, so its popup cannot follow the new one.
    StopAllCoroutines();
    StartCoroutine(ShowLevelupFx(GetMapElementForLevel(ChosenLevel())));
    SetUpSections(true);
}

Engine::Routine LevelMap::ShowLevelupFx(Engine::ObjectRef<LevelMapElement> node)
{
    const Engine::CurvedWorldController* curve = Engine::CurvedWorldController::instance();
    LevelMapElement* element = node.get();
    // Without the curve, the node or its anchor the routine ends here, and unlockedOutfit keeps
    // its earlier value.
    if (!curve || !element || !element->parent) {
        co_return;
    }
    if (Engine::GameObject* fx = levelupFX.get()) {
        // The anchor's position is passed through the curve so that the effect appears where the
        // bent world shows the node, with a small offset up and along negative z.
        fx->transform().SetPosition(curve->TransformPoint(element->parent->transform().position()) +
                                    Engine::Vector3{0.0f, 0.05f, -0.05f});
        if (!fx->activeSelf()) {
            fx->SetActive(true);
        }
        if (LevelUpBurst* burst = fx->GetComponent<LevelUpBurst>()) {
            burst->Play();
        }
    }
    // The node is the newly reached level, so the finished one is a level lower: a node for level
    // 6 looks up the outfit of level 5. A node without a record looks up 0.
    const int completed = element->Level() ? element->Level()->level - 1 : 0;
    const auto& byLevel = MapServices::Get().outfitByLevel;
    unlockedOutfit = byLevel ? byLevel(completed) : std::nullopt;
    // unlockedOutfit is set either way; only an outfit in the store gets the popup, after a delay
    // that the next ShowMap or ShowLevelUp can cut short.
    if (unlockedOutfit && unlockedOutfit->inStore) {
        co_await Engine::WaitForSeconds{kUnlockPopupDelay};
        if (const auto& popup = MapServices::Get().showCharacterUnlock) {
            popup(*unlockedOutfit);
        }
    }
}

void LevelMap::ShowScroll()
{
    // Has to come before ClearTotalStats: the recently done mission decides whether the camera
    // glides or jumps, and it is read from those statistics.
    ScrollToLevel(ChosenLevel(), RecentlyDoneMission(), true);
    ShowMapUI(true);
    if (GameManager* manager = GameManager::instance) {
        manager->ClearTotalStats();
    }
    SetUpSections(true);
}

// ---------------------------------------------------------------- choosing a level

void LevelMap::SetLevel(std::shared_ptr<IRunMission> mission, bool addDelay)
{
    GameManager* manager = GameManager::instance;
    if (!manager || !mission) {
        return;
    }
    // Set before the update message further down, so that listeners already find the new mission
    // here.
    manager->CurrentMission = mission;
    if (PlayerProfile::IsMissionCompleted(mission->Id())) {
        // A replay of a finished level.
        if (const auto& reset = RunServices::Get().resetMissionStatsForMap) {
            reset();
        }
    }
    // Done for every chosen mission, while the statistics above are reset only on a replay.
    mission->ResetStatus();
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound("Start");
    }
    if (const auto& drop = MapServices::Get().resetMissionsData) {
        drop();
    }
    PublishUpdate();
    manager->isInGame = true;
    // Choosing again before the delay has passed restarts it, so only one move to the mission
    // follows.
    CancelInvoke("MoveToMission");
    Invoke("MoveToMission", addDelay ? kMoveToMissionDelay : 0.0f);
}

void LevelMap::MoveToMission()
{
    Orvel::MessageBroker::Publish(Orvel::Messages::MissionSelect);
    if (CurveLoader* loader = CurveLoader::instance) {
        loader->LoadSetting(GameState::GamePlay);
    }
    SetFog(InGameFogSetting);
    // Also gives back the fog start and the bend's pivot that the map held, and cancels any steps
    // still pending.
    Hide();
}

void LevelMap::PublishUpdate() { Orvel::MessageBroker::Publish(Orvel::Messages::UpdateMission); }

CameraDrag* LevelMap::Drag() const
{
    // The reference set in the scene wins over the shared instance. Both may be missing, so
    // callers have to check for null.
    if (CameraDrag* held = cameraDrag.get()) {
        return held;
    }
    return CameraDrag::instance;
}
