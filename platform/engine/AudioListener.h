#pragma once
// The ears of the scene. The listener's settings are process-wide and apply to
// every source: volume scales all sound, pause holds every source where it is
// (its time stands still) until cleared. Changes reach the mixer at the end of
// the frame, or at once when a sound starts. Main thread only.

#include "platform/engine/Component.h"

namespace Engine {

class AudioListener : public Component {
public:
    static inline float volume = 1.0f;
    static inline bool pause = false;

    std::string TypeName() const override { return "AudioListener"; }
};

}  // namespace Engine
