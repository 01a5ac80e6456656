/*
 * Fills one section of the map path with consecutive levels and stands outfit characters beside
 * their nodes. UpdateSectionWithLevels must come first, since it stores the missions that
 * UpdateSection later refreshes from; both go through Fill. While walking the nodes, Fill also
 * tells LevelMap which one gets the highlight, the pin and the end marker. ShowNearCamera then
 * switches the section's mesh and characters by camera position.
 */
#include "ui/frontend/map/LevelMapSection.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "profile/PlayerProfile.h"
#include "run/RunServices.h"
#include "run/controller/GameManager.h"
#include "ui/frontend/map/LevelMap.h"
#include "ui/frontend/map/LevelMapElement.h"
#include "ui/frontend/map/MapPin.h"

#include <cmath>

namespace {

void SetLayerRecursively(Engine::GameObject& object, int layer)
{
    object.SetLayer(layer);
    for (Engine::Transform* child : object.transform().children()) {
        SetLayerRecursively(*child->gameObject(), layer);
    }
}

}  // namespace

void LevelMapSection::UpdateSectionWithLevels(std::vector<std::shared_ptr<IRunMission>> lvls, int startIndex,
                                              bool isEnd)
{
    levels = std::move(lvls);
    Fill(startIndex, isEnd, true);
}

void LevelMapSection::UpdateSection(int startIndex, bool isEnd) { Fill(startIndex, isEnd, false); }

// Pairs node i with levels[i] and level number startIndex + i, so with startIndex 20 the fourth
// node is level 23. A missing node is skipped without shifting the others.
void LevelMapSection::Fill(int startIndex, bool isEnd, bool firstFill)
{
    LevelMap* map = LevelMap::instance;
    GameManager* manager = GameManager::instance;
    for (std::size_t i = 0; i < mapElements.size(); ++i) {
        LevelMapElement* node = mapElements[i].get();
        if (!node) {
            continue;
        }
        if (i >= levels.size()) {
            // With 7 missions, nodes 7 and up are switched off, which also hides their labels.
            node->gameObject()->SetActive(false);
            continue;
        }
        node->gameObject()->SetActive(true);
        const int level = startIndex + static_cast<int>(i);
        // One level past the completed ones is open: with 5 complete, levels up to 6.
        const bool unlockedNow = level <= PlayerProfile::LevelComplete() + 1;
        if (firstFill || !node->Level()) {
            LevelDetails details;
            details.level = level;
            details.mission = levels[i];
            details.isUnlocked = unlockedNow;
            PlayerProfile::UpdateLevel(PlayerProfile::CompletedMissionCount());
            PlaceCharacterFor(level, *node);
            node->SetLevel(std::move(details));
        } else {
            // A refresh only ever opens a node; it never locks one again.
            if (unlockedNow) {
                node->MutableLevel()->isUnlocked = true;
            }
            node->UpdateUI();
            PlayerProfile::UpdateLevel(PlayerProfile::CompletedMissionCount());
            PlaceCharacterFor(level, *node);
        }
        if (map && map->CurrentLevel() == level) {
            map->HighlightCurrentLevel(*node);
        }
        // Level 0 means none chosen yet. The default has to be set before the comparison below, so
        // that this same pass can place the pin.
        if (manager && manager->Level == 0) {
            manager->Level = map ? map->CurrentLevel() : 1;
        }
        if (manager && map && level == manager->Level) {
            map->UpdatePin(*node, levels[i]);
        }
        // Called for each filled node in turn, so the last filled one has the final say on the
        // marker.
        if (isEnd && map) {
            map->UpdateEndBillboard(*node);
        }
    }
}

void LevelMapSection::PlaceCharacterFor(int level, const LevelMapElement& node)
{
    const auto& byLevel = MapServices::Get().outfitByLevel;
    if (!byLevel) {
        return;
    }
    const std::optional<MapOutfit> outfit = byLevel(level);
    if (!outfit) {
        return;
    }
    // Converted to the section's space because the character becomes the section's child and gets
    // this as its local position.
    const Engine::Vector3 at = transform().InverseTransformPoint(node.transform().position());
    InstantiateCharacter(*outfit, node.parent.get(), at, kCharacterScale, Engine::Quaternion::Euler(-102.0f, 180.0f, 0.0f));
}

void LevelMapSection::InstantiateCharacter(const MapOutfit& outfit, Engine::GameObject* anchor, Engine::Vector3 pos,
                                           float scale, Engine::Quaternion rotation)
{
    // Every refill comes through here again; the id check keeps an outfit to one character per
    // section.
    for (const PlacedCharacter& placed : outfitsOnMap) {
        if (placed.outfitId == outfit.id) {
            return;
        }
    }
    const auto& spawn = RunServices::Get().spawnTemplate;
    Engine::GameObject* character = spawn ? spawn(outfit.uiTemplate) : nullptr;
    if (!character) {
        // Without its display template the outfit has nobody to stand on the map.
        return;
    }
    // Keeping the world placement is pointless here, as scale, position and rotation are all set
    // locally next.
    character->transform().SetParent(&transform(), false);
    character->transform().SetLocalScale(Engine::Vector3::one() * scale);
    character->transform().SetLocalPosition(pos);
    character->transform().SetLocalRotation(rotation);
    auto* marker = character->AddComponent<MapPin>();
    marker->parent = anchor;
    marker->shouldShowAtDist = true;
    marker->offSetX = -0.17f;
    marker->offSetY = 0.04f;
    marker->offSetZ = -0.07f;
    if (const auto& dress = MapServices::Get().dressCharacter) {
        dress(*character, outfit);
    }
    // Done after dressing, so that parts attached by it also land on the map's layer. NameToLayer
    // gives -1 for an unknown name, and the layers then stay as they are.
    const int globe = Engine::LayerMask::NameToLayer(LevelMap::kLayerName);
    if (globe >= 0) {
        SetLayerRecursively(*character, globe);
    }
    outfitsOnMap.push_back({outfit.id, character});
}

void LevelMapSection::ShowCharacters(bool value)
{
    for (const PlacedCharacter& placed : outfitsOnMap) {
        Engine::GameObject* character = placed.character.get();
        // The character may have been destroyed since it was placed; its entry remains in the
        // list.
        if (character && character->activeSelf() != value) {
            character->SetActive(value);
        }
    }
}

void LevelMapSection::ShowNearCamera(Engine::Vector3 cameraPosition)
{
    const Engine::Vector3 at = transform().position();
    // The limits are uneven: a section lying at lower z than the camera is dropped once it trails
    // by more than kShowBehind, even within kShowWithin, while one at higher z is bound by
    // distance alone.
    const bool near = Engine::Vector3::Distance(at, cameraPosition) <= kShowWithin && cameraPosition.z - at.z <= kShowBehind;
    if (Engine::GameObject* mesh = mapMesh.get(); mesh && mesh->activeSelf() != near) {
        mesh->SetActive(near);
    }
    ShowCharacters(near);
}
