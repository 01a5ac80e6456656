#pragma once
// The one place the game plays sound. It owns the named clip table (clips
// loaded from "Sounds/" on first use and kept) and the songs (read when it
// wakes and kept), and plays on three sources:
// the effect source (overlapping one-shots, or one replaceable store sound),
// the loop source (one looping sound) and the music source on its own object.
// The two stored switches (effects, music) gate everything. Its delays run on
// game time. Cutscenes reach it through a SoundFXTrack bound to it. Main
// thread only; a missing name, clip or source plays nothing.

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "run/RunLinks.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One entry of the clip table.
struct AudioClipSet {
    Engine::AudioClipRef audioClip;  // loaded, or handed in by a download
    std::string audioName;           // what callers ask for
    std::string FileName;            // under "Sounds/"

    bool IsDownloaded() const { return audioClip != nullptr; }
};

enum class Fade { In = 0, Out = 1 };

class SoundManager : public Engine::Component, public IRunSound {
public:
    static constexpr float kMusicVolume = 0.05f;
    static constexpr float kFadeSeconds = 0.8f;

    // The first manager to wake; later ones leave it in place.
    static inline SoundManager* instance = nullptr;

    bool m_bIsMenuMusicPlaying = false;
    bool m_ShouldPlayBGMusic = true;
    std::vector<AudioClipSet> AudioClipList;
    // Unset on the first frame: the in-run interface's own source.
    Engine::ObjectRef<Engine::AudioSource> FXAudioSource;
    bool ShouldCache = true;
    Engine::ObjectRef<Engine::AudioSource> LoopAudioSource;
    std::string currentClip;
    bool isPlayingFX = false;
    std::string currentBGMusic = "KodranThemeSong";
    int chaseIndex = 1;

    SoundManager();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "SoundManager"; }

    // ---- effects ----
    void PlaySound(std::string_view clipname) override;
    // One at a time, at the main camera; calls while one sounds are dropped.
    void PlaySoundFX(std::string_view clipname) override;
    void PlayStoreFX(std::string_view clipName);
    void StopSound();
    void PlayCharacterSpecificSound(std::string_view clipname, std::string_view charshortname);
    void PlayCharacterSpecificSoundFor(std::string_view clipname, std::string_view charshortname) override;
    void PlayLoopAudio(std::string_view clipName) override;
    void StopLoopSound() override;
    // No chase lines are voiced yet: these accept their call and play nothing.
    void PlayChaserSpecificTaunt(std::string_view /*charShortName*/) {}
    void PlayRandomCharacterChaseSound(std::string_view /*charShortName*/) override {}
    void PlayRandomEnemyChaseSound(std::string_view /*charShortName*/) override {}
    void RandomiseChaseSound() override;

    // ---- music ----
    void PlayBGMusic() override;
    void StartMusic(std::string_view fileName, float volume);
    void StartMenuMusic();
    void StopMenuMusic() override;
    void ChangeVolume(float volume);
    void FadeBGMusic();

    // ---- clip table ----
    Engine::AudioClipRef GetAudioClipName(std::string_view clipname);
    AudioClipSet* GetAudioSetWithFileName(std::string_view fileName);
    void UpdateClipForFileName(std::string_view fileName, Engine::AudioClipRef clip);

    Engine::AudioSource* MusicSource() const;

private:
    // A one-shot on the effect source, when effects are on.
    void PlayOnce(Engine::AudioClipRef clip);
    // The song by file name, read once and kept: every cutscene's end starts
    // the music again, and decoding a song costs a frame.
    Engine::AudioClipRef MusicClip(std::string_view fileName);

    Engine::Routine PlayFX();
    Engine::Routine FadeRoutine(float seconds, Fade fade);

    Engine::Coroutine fade_;
    // Songs read so far (only the resources' own: never table clips).
    std::vector<std::pair<std::string, Engine::AudioClipRef>> songs_;
};
