/*
 * Reads the effects switch afresh on each enable before playing the source.
 */
#include "world/SoundFXEnable.h"

#include "profile/Settings.h"

void SoundFXEnable::OnEnable()
{
    if (!Settings::IsSoundFxOn()) {
        return;
    }
    if (Engine::AudioSource* source = src.get()) {
        source->Play();
    }
}
