#pragma once
// Which mixer the game's sounds go to. Until Init picks one (and after
// Shutdown) the silent mixer serves, so sources work in every test and tool.
// Init(false) tries the device and falls back to silence, logging that once
// until Shutdown; it is never fatal. Swapping the mixer carries playing sources over at their
// current time. Main thread only.

#include "platform/engine/IAudioMixer.h"

#include <memory>

namespace Engine::Audio {

void Init(bool headless);
void Shutdown();

IAudioMixer& mixer();
// Tests install their own mixer; null returns to the silent one.
void SetMixer(std::unique_ptr<IAudioMixer> mixer);

// Pushes AudioListener's volume and pause to the mixer when they changed.
void ApplyListener();

}  // namespace Engine::Audio
