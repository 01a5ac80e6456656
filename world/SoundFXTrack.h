#pragma once
// The cutscene sound track: a kind of timeline track with nothing of its own,
// whose clips are SoundFXClips and which is bound to the sound manager.
// Files name it {"type": "custom", "trackType": "SoundFXTrack"}. Main thread
// only; registering it again changes nothing.

#include "platform/engine/TimelineAsset.h"

#include <memory>
#include <string>
#include <string_view>

class SoundFXTrack : public Engine::TrackAsset {
public:
    static constexpr std::string_view kTypeName = "SoundFXTrack";

    std::string_view TypeName() const override { return kTypeName; }
    std::shared_ptr<const Engine::PlayableAsset> CreateClip(const Engine::Json& clip,
                                                           std::string* error) const override;

    // Makes the kind known to every director; before it, a bound track of it is a warning and silence.
    static void Register();
};
