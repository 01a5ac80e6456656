#pragma once
// A clip of the player's animator that a downloaded clip replaces: the name
// of the clip it stands in for and, once the download has arrived, the clip.
// A plain value; main thread (clips are shared with the animator).

#include "platform/engine/AnimationClip.h"

#include <memory>
#include <string>
#include <utility>

struct ClipsToOverride {
    std::shared_ptr<const Engine::AnimationClip> Clip;
    std::string ClipName;

    ClipsToOverride() = default;
    explicit ClipsToOverride(std::string clipName) : ClipName(std::move(clipName)) {}

    bool IsDownloaded() const { return Clip != nullptr; }
};
