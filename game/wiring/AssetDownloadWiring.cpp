#include "game/wiring/AssetDownloadWiring.h"

#include "economy/wardrobe/Avatar.h"
#include "economy/wardrobe/Outfit.h"
#include "framework/assets/AssetManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "profile/PlayerProfile.h"
#include "run/player/PlayerControllerScript.h"
#include "world/SoundManager.h"

#include <map>

namespace AssetDownloadWiring {

void Install()
{
    AssetManager::updateClipForFileName = [](std::string_view fileName, Engine::AudioClipRef clip) {
        if (SoundManager::instance) {
            SoundManager::instance->UpdateClipForFileName(fileName, std::move(clip));
        }
    };
    AssetManager::currentAvatarId = [] {
        const auto outfit = std::dynamic_pointer_cast<Outfit>(PlayerProfile::CurrentOutfit());
        const auto avatar = outfit ? outfit->Parent() : nullptr;
        return avatar ? static_cast<int>(avatar->Number()) : 0;
    };
    AssetManager::setPlayerClip = [](std::string_view clipName, std::shared_ptr<const Engine::AnimationClip> clip) {
        PlayerControllerScript* player = PlayerControllerScript::instance;
        Engine::Animator* animator = player ? player->playerAnimator : nullptr;
        if (!animator || !clip) {
            return;
        }
        // The animator is told once per clip: telling it again restarts nothing new.
        static std::map<std::string, std::shared_ptr<const Engine::AnimationClip>, std::less<>> current;
        const auto it = current.find(clipName);
        if (it != current.end() && it->second == clip) {
            Engine::Debug::LogError("Current state is already" + clip->name());
            return;
        }
        current.insert_or_assign(std::string(clipName), clip);
        animator->SetOverrideClip(std::string(clipName), std::move(clip));
    };
}

}  // namespace AssetDownloadWiring
