#include "game/wiring/AssetDownloadWiring.h"

#include "framework/assets/AssetManager.h"
#include "world/SoundManager.h"

namespace AssetDownloadWiring {

void Install()
{
    AssetManager::updateClipForFileName = [](std::string_view fileName, Engine::AudioClipRef clip) {
        if (SoundManager::instance) {
            SoundManager::instance->UpdateClipForFileName(fileName, std::move(clip));
        }
    };
}

}  // namespace AssetDownloadWiring
