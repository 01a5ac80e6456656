/*
 * Forwards the cue's name to the bound object once a cast confirms that it is a SoundManager.
 */
#include "world/SoundFXBehaviour.h"

#include "world/SoundManager.h"

void SoundFXBehaviour::ProcessFrame(const Engine::FrameData& /*info*/, Engine::Object* playerData)
{
    auto* manager = dynamic_cast<SoundManager*>(playerData);
    if (manager && !soundclip.empty()) {
        manager->PlaySound(soundclip);
    }
}
