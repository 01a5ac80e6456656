/*
 * Sends sound to one current mixer, either the installed one or the silent fallback, and keeps the
 * registered sources attached to it. AudioSystem adds itself to the World on first use; its
 * frame-end hook pushes the listener's settings and then advances the sources. The last pushed
 * volume and pause are remembered so that the mixer hears only of changes, and a swap goes through
 * SetMixer, which sends both afresh.
 */
#include "platform/engine/Audio.h"

#include "platform/engine/AudioListener.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/AudioSystem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SilentAudioMixer.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace Engine {
namespace {

struct AudioState {
    std::unique_ptr<IAudioMixer> installed;
    SilentAudioMixer silent;
    float pushedVolume = 1.0f;
    bool pushedPause = false;
    bool deviceFailureLogged = false;
};

// Never freed: sources destroyed during process exit still reach their mixer.
AudioState& State()
{
    static AudioState* state = new AudioState;
    return *state;
}

}  // namespace

AudioSystem& AudioSystem::Get()
{
    // The lambda ties creation and registration to the static's initialisation, so the World
    // receives the system exactly once.
    static AudioSystem* system = [] {
        auto* s = new AudioSystem;
        World::Get().AddSystem(s);
        return s;
    }();
    return *system;
}

void AudioSystem::Register(AudioSource* source) { sources_.push_back(source); }

void AudioSystem::Unregister(AudioSource* source) { std::erase(sources_, source); }

void AudioSystem::ReattachAll()
{
    for (AudioSource* s : sources_) {
        s->Reattach();
    }
}

void AudioSystem::OnFrameEnd()
{
    // The listener goes first, so a pause or volume set during the frame reaches the mixer before
    // the sources move on. Their step is the unscaled time, which leaves playback independent of
    // the game's time scale.
    Audio::ApplyListener();
    const float dt = Time::unscaledDeltaTime;
    // Advancing never creates or destroys a source, so the list holds still.
    for (AudioSource* s : sources_) {
        s->Advance(dt);
    }
}

void AudioSystem::OnWorldClear()
{
    // A cleared world starts with default ears, as a fresh process would.
    AudioListener::volume = 1.0f;
    AudioListener::pause = false;
    Audio::ApplyListener();
}

namespace Audio {

IAudioMixer& mixer()
{
    AudioState& s = State();
    return s.installed ? *s.installed : s.silent;
}

void SetMixer(std::unique_ptr<IAudioMixer> next)
{
    // Makes sure the system is registered even if no source exists yet; without it no frame end
    // would push later listener changes.
    AudioSystem::Get();
    AudioState& s = State();
    // Must come before the assignment below, which destroys the old installed mixer.
    mixer().StopAll();
    s.installed = std::move(next);
    // The new mixer knows nothing of the listener yet.
    s.pushedVolume = std::clamp(AudioListener::volume, 0.0f, 1.0f);
    s.pushedPause = AudioListener::pause;
    // Sent unconditionally: with the volume unchanged at 0.5, ApplyListener would see no
    // difference and the new mixer would never be told. Sources are reattached last, so they join
    // a mixer that already has its volume and pause.
    mixer().SetMasterVolume(s.pushedVolume);
    mixer().SetAllPaused(s.pushedPause);
    AudioSystem::Get().ReattachAll();
}

void Init(bool headless)
{
    if (headless) {
        SetMixer(nullptr);
        return;
    }
    auto device = OpenDeviceMixer();
    if (!device) {
        AudioState& s = State();
        if (!s.deviceFailureLogged) {
            s.deviceFailureLogged = true;
            Debug::LogWarning("[Audio] no audio device; the game runs silent");
        }
        SetMixer(nullptr);
        return;
    }
    SetMixer(std::move(device));
}

void Shutdown()
{
    SetMixer(nullptr);
    State().deviceFailureLogged = false;
}

void ApplyListener()
{
    AudioState& s = State();
    // Clamping before comparing means that moving from 1.0 to 1.5 makes no mixer call.
    const float volume = std::clamp(AudioListener::volume, 0.0f, 1.0f);
    if (volume != s.pushedVolume) {
        s.pushedVolume = volume;
        mixer().SetMasterVolume(volume);
    }
    if (AudioListener::pause != s.pushedPause) {
        s.pushedPause = AudioListener::pause;
        mixer().SetAllPaused(s.pushedPause);
    }
}

}  // namespace Audio
}  // namespace Engine
