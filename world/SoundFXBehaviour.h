#pragma once
// A cutscene's sound cue: on every frame its clip is active it asks the sound
// manager bound to its track to play `soundclip`, so a cue is authored as a
// clip shorter than a frame. Main thread only; with anything else bound, or
// no name, it sounds nothing.

#include "platform/engine/TimelineAsset.h"

#include <string>

class SoundFXBehaviour : public Engine::PlayableBehaviour {
public:
    std::string soundclip;

    void ProcessFrame(const Engine::FrameData& info, Engine::Object* playerData) override;
};
