#pragma once
// The seam between audio sources and whatever makes sound. A mixer starts,
// stops, pauses and re-levels voices; it never decides when a clip ends (the
// sources keep their own clocks, so timing is the same with or without a
// device). Voice ids are never reused, so a stale id is harmless. Main thread
// only; no call fails loudly: a voice that cannot sound is simply silent.

#include "platform/engine/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {

using VoiceId = std::uint32_t;
constexpr VoiceId kNoVoice = 0;

struct VoiceStart {
    AudioClipRef clip;
    float offset = 0.0f;  // seconds into the clip
    float gain = 1.0f;    // 0..1, mute and volume scale already applied
    float pitch = 1.0f;
    bool loop = false;
};

class IAudioMixer {
public:
    virtual ~IAudioMixer() = default;
    // For logs and tests ("silent", "sdl").
    virtual std::string_view name() const = 0;

    virtual VoiceId Start(const VoiceStart& start) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;

    // The listener: scales every voice, and holds every voice.
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetAllPaused(bool paused) = 0;
    virtual void StopAll() = 0;
};

// Opens the platform's audio device, or null when there is none; the render
// back end provides it.
std::unique_ptr<IAudioMixer> OpenDeviceMixer();

}  // namespace Engine
