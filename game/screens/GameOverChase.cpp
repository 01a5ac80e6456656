#include "game/screens/GameOverChase.h"

#include "economy/wardrobe/WardRobeManager.h"
#include "game/wiring/OutfitDressing.h"
#include "game/wiring/WardrobeWiring.h"
#include "platform/engine/GameObject.h"
#include "ui/run/GameOverPanelScript.h"

#include <string>

namespace GameOverChase {
namespace {

// Along the stage (its +z runs away from the camera), in metres: the hero
// comes from 6 m back to the front; the chaser, from 13 m, stops 1 m behind
// and off to its side, where neither the hero nor the header hides it.
// A follower figure's holder stands its 1.05 m offset above the floor line.
constexpr float kFloor = -4.8f;
constexpr float kRunnerLift = 1.05f;
// The chaser's figure is scaled for its role (0.45 of a follower); the
// holder brings that back to about the hero's size beside it.
constexpr float kHolderScale = 1.8f;

}  // namespace

void Stage(GameOverPanelScript& panel)
{
    panel.showChase = true;
    panel.playerScale = panel.centerScale;
    panel.ChaseStartPos = {0.0f, kFloor, 6.0f};
    panel.DerrinStartPos = {2.0f, kFloor + kRunnerLift * kHolderScale, 13.0f};
    panel.DerrinEndPos = {2.0f, kFloor + kRunnerLift * kHolderScale, 1.0f};
    panel.CenterPos = {0.0f, kFloor, 0.0f};
    Engine::GameObject* holder = Engine::GameObject::Create("Derrin", &panel.transform());
    holder->transform().SetLocalScale(Engine::Vector3::one() * kHolderScale);
    holder->SetActive(false);
    panel.Derrin = holder;
    panel.characterTemplateFor = [](std::string_view id) {
        return WardrobeWiring::MenuTemplateFor(WardRobeManager::GetOutfitById(id));
    };
    panel.followerTemplateFor = [](std::string_view id) {
        return WardrobeWiring::FollowerTemplateFor(WardRobeManager::GetOutfitById(id));
    };
    panel.dressInOutfit = [](Engine::GameObject& model, std::string_view id) {
        OutfitDressing::Dress(model, WardRobeManager::GetOutfitById(id));
    };
}

}  // namespace GameOverChase
