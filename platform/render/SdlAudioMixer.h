#pragma once
// The mixer behind a real audio device, on SDL_mixer (opened with the device:
// SdlMixerLibrary): every voice is a chunk on a mixing channel (music too:
// our tracks are short loops held in memory). Clips are converted once to the
// device's format and kept while a clip or a channel still uses them.
// SDL_mixer has no pitch shift, so pitch only moves the sources' clocks. Main
// thread only; Open returns null (and logs why) when there is no device.

#include "platform/engine/IAudioMixer.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace Engine {

struct SdlMixerLibrary;

class SdlAudioMixer final : public IAudioMixer {
public:
    static std::unique_ptr<SdlAudioMixer> Open();
    ~SdlAudioMixer() override;

    std::string_view name() const override { return "sdl"; }
    VoiceId Start(const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId, float) override {}
    void SetMasterVolume(float volume) override;
    void SetAllPaused(bool paused) override;
    void StopAll() override;

    // Whether SDL_mixer is still sounding the voice (tests).
    bool IsSounding(VoiceId voice) const;

private:
    struct Sound {
        std::weak_ptr<const AudioClip> clip;
        std::vector<std::uint8_t> pcm;  // device format
    };
    // A channel's chunk points into its sound's buffer, so both stay alive
    // until the channel is halted or reused.
    struct Channel {
        VoiceId voice = kNoVoice;
        float gain = 1.0f;
        bool paused = false;
        std::unique_ptr<Mix_Chunk> chunk;
        std::shared_ptr<Sound> sound;
    };

    SdlAudioMixer(const SdlMixerLibrary& mix, int frequency, std::uint16_t format, int channels);
    std::shared_ptr<Sound> Prepare(const AudioClipRef& clip);
    int FreeChannel();
    void ApplyVolume(int channel);
    void Release(int channel);

    const SdlMixerLibrary& mix_;
    int frequency_;
    std::uint16_t format_;
    int outChannels_;
    int frameBytes_;
    float master_ = 1.0f;
    bool allPaused_ = false;
    bool channelsFullLogged_ = false;
    VoiceId nextVoice_ = 1;
    std::unordered_map<std::uint64_t, std::shared_ptr<Sound>> sounds_;
    std::vector<Channel> channels_;
    std::unordered_map<VoiceId, int> voiceChannel_;
};

}  // namespace Engine
