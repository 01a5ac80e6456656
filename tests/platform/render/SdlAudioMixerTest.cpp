/*
 * Plays generated tones through the SDL mixer, first directly by voice id and then through Audio,
 * which uses that mixer or a silent one. AudioDriver picks SDL's driver through the environment,
 * so it must be alive before the device is opened. Tone builds the samples in memory, so no sound
 * files are needed.
 */
#include "platform/render/SdlAudioMixer.h"

#include "platform/engine/Audio.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Debug.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// SDL's dummy driver is a real device as far as SDL_mixer knows, and exists on
// every machine, CI included.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) { ::setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { ::unsetenv("SDL_AUDIODRIVER"); }
};

AudioClipRef Tone(float seconds)
{
    // One channel at 22050 samples a second, so 2 seconds is 44100 samples. The sign flips every
    // 25 samples, giving a square wave of 22050 / 50 = 441 Hz.
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        pcm[i] = static_cast<std::int16_t>((i / 25) % 2 ? 8000 : -8000);
    }
    return AudioClip::Create("tone", 1, 22050, std::move(pcm));
}

}  // namespace

class SdlAudioMixerTest : public EngineFixture {
protected:
    void TearDown() override
    {
        EngineFixture::TearDown();
        Audio::Shutdown();
    }
};

TEST_F(SdlAudioMixerTest, VoicesStartPauseAndStopOnADevice)
{
    // Declared before the mixer, so it is destroyed after it and the setting lasts for the mixer's
    // whole life.
    AudioDriver driver("dummy");
    auto mixer = SdlAudioMixer::Open();
    ASSERT_TRUE(mixer);
    const auto clip = Tone(2.0f);
    const VoiceId a = mixer->Start({clip, 0.0f, 0.5f, 1.0f, false});
    const VoiceId b = mixer->Start({clip, 1.5f, 1.0f, 1.0f, true});
    EXPECT_NE(a, b);
    EXPECT_TRUE(mixer->IsSounding(a));
    EXPECT_TRUE(mixer->IsSounding(b));
    mixer->SetPaused(a, true);
    mixer->SetAllPaused(true);
    mixer->SetAllPaused(false);
    mixer->SetGain(a, 0.0f);
    mixer->SetMasterVolume(0.3f);
    mixer->Stop(a);
    EXPECT_FALSE(mixer->IsSounding(a));
    EXPECT_TRUE(mixer->IsSounding(b));
    // Past its end and stale ids are harmless.
    EXPECT_FALSE(mixer->IsSounding(mixer->Start({clip, 5.0f, 1.0f, 1.0f, false})));
    mixer->Stop(a);
    mixer->SetGain(12345, 1.0f);
    // More voices than the first set of channels.
    std::vector<VoiceId> many;
    // Only the newest voice is checked: it must get a channel even with this many started before
    // it.
    for (int i = 0; i < 40; ++i) {
        many.push_back(mixer->Start({clip, 0.0f, 0.1f, 1.0f, false}));
    }
    EXPECT_TRUE(mixer->IsSounding(many.back()));
    mixer->StopAll();
    EXPECT_FALSE(mixer->IsSounding(b));
}

TEST_F(SdlAudioMixerTest, InitUsesTheDeviceOrFallsBackToSilenceLoggingOnce)
{
    {
        AudioDriver driver("dummy");
        Audio::Init(false);
        EXPECT_EQ(Audio::mixer().name(), "sdl");
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->SetClip(Tone(0.2f));
        s->Play();
        Frames(30);
        EXPECT_FALSE(s->isPlaying());
        // Shutdown puts the silent mixer in place, so mixer() can still be called afterwards.
        Audio::Shutdown();
        EXPECT_EQ(Audio::mixer().name(), "silent");
    }

    std::vector<std::string> warnings;
    auto previous = Debug::SetSink([&](LogLevel level, std::string_view m) {
        // Other warnings are ignored, so the final count covers this message alone.
        if (level == LogLevel::Warning && m.find("no audio device") != std::string_view::npos) {
            warnings.emplace_back(m);
        }
    });
    {
        AudioDriver driver("no-such-driver");
        Audio::Init(false);
        EXPECT_EQ(Audio::mixer().name(), "silent");
        // The second failed attempt must fall back again without repeating the warning.
        Audio::Init(false);
        EXPECT_EQ(Audio::mixer().name(), "silent");
    }
    Audio::Init(true);
    EXPECT_EQ(Audio::mixer().name(), "silent");
    // The sink holds a reference to the local warnings vector, so it must be replaced before the
    // test returns.
    Debug::SetSink(previous);
    EXPECT_EQ(warnings.size(), 1u);
}
