#pragma once
// The engine's audio step: every live source, advanced once a frame at its
// end, after the game's updates and routines have set what should sound.
// Engine internal; main thread only.

#include "platform/engine/World.h"

#include <vector>

namespace Engine {

class AudioSource;

class AudioSystem final : public ISystem {
public:
    static AudioSystem& Get();

    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    // The mixer was swapped: every source sounds again on the new one.
    void ReattachAll();

    void OnFrameEnd() override;
    void OnWorldClear() override;

private:
    AudioSystem() = default;
    std::vector<AudioSource*> sources_;
};

}  // namespace Engine
