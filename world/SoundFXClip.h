#pragma once
// A clip of the cutscene sound track: it holds the behaviour every pass over
// the timeline copies, read from the clip's {"template": {"soundclip": "..."}}.
// Main thread only; a clip without a template object, or with a soundclip
// that is not a short text, is refused with the reason.

#include "world/SoundFXBehaviour.h"

#include "platform/engine/TimelineAsset.h"

#include <memory>
#include <string>

class SoundFXClip : public Engine::PlayableAsset {
public:
    // The plain name is the language's own word.
    SoundFXBehaviour template_;

    // All of them: a one-frame cue has no reason to refuse any.
    Engine::ClipCaps clipCaps() const override { return Engine::ClipCaps::All; }
    std::shared_ptr<Engine::PlayableBehaviour> CreatePlayable() const override;

    static std::shared_ptr<SoundFXClip> FromJson(const Engine::Json& clip, std::string* error);
};
