#pragma once
// The mixer used headless and whenever no audio device opens: it accepts every
// call, hands out voice ids and remembers which voices are live, and plays
// nothing. Sources keep time on their own, so the game behaves the same.

#include "platform/engine/IAudioMixer.h"

#include <unordered_set>

namespace Engine {

class SilentAudioMixer final : public IAudioMixer {
public:
    std::string_view name() const override { return "silent"; }
    VoiceId Start(const VoiceStart& start) override;
    void Stop(VoiceId voice) override { live_.erase(voice); }
    void SetPaused(VoiceId, bool) override {}
    void SetGain(VoiceId, float) override {}
    void SetPitch(VoiceId, float) override {}
    void SetMasterVolume(float) override {}
    void SetAllPaused(bool) override {}
    void StopAll() override { live_.clear(); }

    std::size_t liveVoices() const { return live_.size(); }

private:
    VoiceId next_ = 1;
    std::unordered_set<VoiceId> live_;
};

}  // namespace Engine
