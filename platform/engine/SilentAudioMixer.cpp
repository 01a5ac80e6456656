/*
 * Gives each start that has a clip a fresh id, counting up.
 */
#include "platform/engine/SilentAudioMixer.h"

namespace Engine {

VoiceId SilentAudioMixer::Start(const VoiceStart& start)
{
    if (!start.clip) {
        return kNoVoice;
    }
    const VoiceId id = next_++;
    live_.insert(id);
    return id;
}

}  // namespace Engine
