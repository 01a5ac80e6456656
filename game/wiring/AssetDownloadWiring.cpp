/*
 * Connects the asset manager to the wardrobe, the sound manager and the player through callbacks
 * it can call as downloads arrive. An outfit passes through three of them: describe reads a look's
 * record into plain data, attach writes downloaded parts into a new record on a look, and
 * dressPlayer hands a look's record to the player's PlayerOutfit. Sounds and animation clips go
 * straight to the live scene objects, which are looked up on each call and may be absent.
 */
#include "game/wiring/AssetDownloadWiring.h"

#include "economy/wardrobe/Avatar.h"
#include "economy/wardrobe/Outfit.h"
#include "economy/wardrobe/PlayerOutfit.h"
#include "economy/wardrobe/WardRobeOutfit.h"
#include "framework/assets/AssetManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "profile/PlayerProfile.h"
#include "run/player/PlayerControllerScript.h"
#include "world/SoundManager.h"

#include <map>

namespace AssetDownloadWiring {
namespace {

void InstallOutfitRecords()
{
    AssetManager::outfitRecords.describe = [](const Engine::GameObject& look) -> std::optional<OutfitTemplateInfo> {
        const WardRobeOutfit* record = look.GetComponent<WardRobeOutfit>();
        if (!record) {
            // An empty result tells the caller that the look carries no wardrobe record, as
            // opposed to a record with blank names.
            return std::nullopt;
        }
        return OutfitTemplateInfo{record->AssetBundleName, record->OutfitModelName, record->OutfitMaterialName,
                                  record->MeshNames,       record->wardRobeId,      record->outfitAnimId,
                                  record->PantMesh != nullptr};
    };
    AssetManager::outfitRecords.attach = [](Engine::GameObject& look, const DownloadedOutfitParts& parts) {
        auto* record = look.AddComponent<WardRobeOutfit>();
        record->ModelAssetGameobject = parts.ModelAssetObject;
        record->PantMesh = parts.PantMesh;
        record->ShoesMesh = parts.ShoesMesh;
        record->TopMesh = parts.TopMesh;
        record->AccessoriesMesh = parts.AccessoriesMesh;
        record->HairMesh = parts.HairMesh;
        // Without a downloaded material the new record keeps the OutfitMaterial it was constructed
        // with.
        if (parts.OutfitMaterial) {
            record->OutfitMaterial = {parts.OutfitMaterial->color, parts.OutfitMaterial->texture};
        }
        record->wardRobeId = parts.wardRobeId;
        record->outfitAnimId = parts.outfitAnimId;
    };
    AssetManager::outfitRecords.dressPlayer = [](const Engine::GameObject& look) {
        const PlayerControllerScript* player = PlayerControllerScript::instance;
        PlayerOutfit* outfit = player ? player->gameObject()->GetComponentInChildren<PlayerOutfit>(true) : nullptr;
        // Without a player, or with one that has no PlayerOutfit, the request is dropped; nothing
        // here repeats it later.
        if (outfit) {
            outfit->ChangeOutfit(look.GetComponent<WardRobeOutfit>());
        }
    };
}

}  // namespace

void Install()
{
    InstallOutfitRecords();
    AssetManager::updateClipForFileName = [](std::string_view fileName, Engine::AudioClipRef clip) {
        if (SoundManager::instance) {
            SoundManager::instance->UpdateClipForFileName(fileName, std::move(clip));
        }
    };
    AssetManager::currentAvatarId = [] {
        const auto outfit = std::dynamic_pointer_cast<Outfit>(PlayerProfile::CurrentOutfit());
        const auto avatar = outfit ? outfit->Parent() : nullptr;
        // 0 stands for no avatar, whether the outfit is missing, is not an Outfit or has no
        // parent.
        return avatar ? static_cast<int>(avatar->Number()) : 0;
    };
    AssetManager::setPlayerClip = [](std::string_view clipName, std::shared_ptr<const Engine::AnimationClip> clip) {
        PlayerControllerScript* player = PlayerControllerScript::instance;
        Engine::Animator* animator = player ? player->playerAnimator : nullptr;
        // Tested before the map is touched, so a clip that comes while there is no animator is not
        // recorded as current and can still be set by a later call.
        if (!animator || !clip) {
            return;
        }
        // The animator is told once per clip: telling it again restarts nothing new.
        static std::map<std::string, std::shared_ptr<const Engine::AnimationClip>, std::less<>> current;
        // Clips are compared by pointer, not by content: the same object again under one name is
        // logged and skipped, while another object under that name replaces it.
        const auto it = current.find(clipName);
        if (it != current.end() && it->second == clip) {
            Engine::Debug::LogError("Current state is already" + clip->name());
            return;
        }
        // The map takes its copy of the pointer first, because the next line moves clip away.
        current.insert_or_assign(std::string(clipName), clip);
        animator->SetOverrideClip(std::string(clipName), std::move(clip));
    };
}

}  // namespace AssetDownloadWiring
