#pragma once
// Sounds its source each time its object is enabled (a popup's whoosh, a
// prop's effect), when the player has sound effects on. Main thread only; an
// unset source does nothing.

#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class SoundFXEnable : public Engine::Component {
public:
    Engine::ObjectRef<Engine::AudioSource> src;

    void OnEnable() override;
    std::string TypeName() const override { return "SoundFXEnable"; }
};
