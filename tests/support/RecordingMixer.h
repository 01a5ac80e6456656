#pragma once
// A mixer that plays nothing and writes down what the audio sources asked of
// it, into a log that outlives the mixer (the audio layer owns and replaces
// mixers), plus silent clips of a given length to play.

#include "platform/engine/Audio.h"
#include "platform/engine/AudioClip.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct MixerLog {
    struct Voice {
        std::string clip;
        float offset = 0.0f;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool stopped = false;
    };
    std::map<Engine::VoiceId, Voice> voices;
    float master = 1.0f;
    bool allPaused = false;

    // Voices ever started with the clip.
    int Started(const std::string& clip) const
    {
        int n = 0;
        for (const auto& [id, v] : voices) {
            n += v.clip == clip ? 1 : 0;
        }
        return n;
    }
    int Live(const std::string& clip) const
    {
        int n = 0;
        for (const auto& [id, v] : voices) {
            n += (!v.stopped && v.clip == clip) ? 1 : 0;
        }
        return n;
    }
    const Voice* Last(const std::string& clip) const
    {
        const Voice* found = nullptr;
        for (const auto& [id, v] : voices) {
            if (v.clip == clip) {
                found = &v;
            }
        }
        return found;
    }
};

class RecordingMixer final : public Engine::IAudioMixer {
public:
    explicit RecordingMixer(std::shared_ptr<MixerLog> log) : log_(std::move(log)) {}
    std::string_view name() const override { return "recording"; }
    Engine::VoiceId Start(const Engine::VoiceStart& s) override
    {
        const Engine::VoiceId id = next_++;
        log_->voices[id] = {s.clip->name(), s.offset, s.gain, s.pitch, s.loop};
        return id;
    }
    void Stop(Engine::VoiceId v) override { log_->voices[v].stopped = true; }
    void SetPaused(Engine::VoiceId v, bool p) override { log_->voices[v].paused = p; }
    void SetGain(Engine::VoiceId v, float g) override { log_->voices[v].gain = g; }
    void SetPitch(Engine::VoiceId v, float p) override { log_->voices[v].pitch = p; }
    void SetMasterVolume(float v) override { log_->master = v; }
    void SetAllPaused(bool p) override { log_->allPaused = p; }
    void StopAll() override
    {
        for (auto& [id, v] : log_->voices) {
            v.stopped = true;
        }
    }

private:
    std::shared_ptr<MixerLog> log_;
    Engine::VoiceId next_ = 1;
};

// A silent mono clip at 1 kHz.
inline Engine::AudioClipRef SilentClip(const std::string& name, float seconds)
{
    return Engine::AudioClip::Create(name, 1, 1000,
                                     std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000)));
}
