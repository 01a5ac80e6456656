/*
 * Turns names into clips and plays them on separate effect, loop and music sources, consulting the
 * stored switches on the way. Plain effects go from PlaySound through GetAudioClipName to
 * PlayOnce; PlaySoundFX instead runs the PlayFX routine, with isPlayingFX holding off further
 * calls. Songs come from their own cache, and m_bIsMenuMusicPlaying blocks a new start until
 * StopMenuMusic clears it. Changing track therefore means stopping first, as PlayBGMusic does.
 */
#include "world/SoundManager.h"

#include "framework/util/RandomConcerns.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/RandomStreams.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "profile/Settings.h"
#include "run/controller/GameManager.h"
#include "world/SoundClips.h"

#include <algorithm>

namespace {

constexpr std::string_view kSoundsFolder = "Sounds/";
constexpr std::string_view kPlayFX = "PlayFX";

Engine::SystemRandom& Chance()
{
    // Looked up on the first draw rather than during static initialisation, and the reference is
    // then kept.
    static Engine::SystemRandom& chance = Engine::RandomStreams::Of(Orvel::RandomConcerns::Sound);
    return chance;
}

std::string SoundResource(std::string_view fileName)
{
    std::string name(kSoundsFolder);
    name += fileName;
    return name;
}

}  // namespace

SoundManager::SoundManager()
{
    // Registered under a name so that PlaySoundFX can start the routine and StopMenuMusic can stop
    // it without sharing a handle.
    RegisterRoutine(std::string(kPlayFX), [this] { return PlayFX(); });
}

void SoundManager::Awake()
{
    // A second manager leaves here, before it can replace the run link or load the songs again.
    if (instance && instance != this) {
        return;
    }
    instance = this;
    Engine::DontDestroyOnLoad(gameObject());
    m_ShouldPlayBGMusic = true;
    RunLinks::sound.Set(this, this);
    // Read with the scene rather than in the frame that first plays them: a
    // song takes about a millisecond to decode.
    MusicClip(SoundClips::Theme);
    // The returned clips are dropped; these calls matter for filling songs_.
    MusicClip(SoundClips::InGame);
}

void SoundManager::Start()
{
    // A source set beforehand wins. If no interface is linked by now, the source stays unset and
    // PlaySound stays silent, though PlaySoundFX still works because it does not use this source.
    if (!FXAudioSource) {
        if (Engine::Component* ui = RunLinks::ui.owner()) {
            FXAudioSource = ui->GetComponent<Engine::AudioSource>();
        }
    }
}

void SoundManager::OnDisable()
{
    // Routines end with the object; a one-at-a-time effect left flagged
    // would silence every later one.
    isPlayingFX = false;
    fade_ = {};
}

void SoundManager::OnDestroy()
{
    // A duplicate that never became the instance must not clear the first manager's pointer.
    if (instance == this) {
        instance = nullptr;
    }
    RunLinks::sound.Clear(this);
}

Engine::AudioSource* SoundManager::MusicSource() const { return GetComponent<Engine::AudioSource>(); }

// ---------------------------------------------------------------- effects

void SoundManager::PlaySound(std::string_view clipname)
{
    // Checked before the lookup so that a silenced game loads no clips.
    if (!Settings::IsSoundFxOn() || !FXAudioSource) {
        return;
    }
    PlayOnce(GetAudioClipName(clipname));
}

void SoundManager::PlayOnce(Engine::AudioClipRef clip)
{
    Engine::AudioSource* fx = FXAudioSource.get();
    // A failed lookup may be passed straight in, since a null clip is ignored here.
    if (fx && clip && Settings::IsSoundFxOn()) {
        fx->PlayOneShot(std::move(clip), 1.0f);
    }
}

void SoundManager::PlaySoundFX(std::string_view clipname)
{
    if (!Settings::IsSoundFxOn() || isPlayingFX) {
        return;
    }
    currentClip = std::string(clipname);
    // The name and flag are set before the start: the routine reads currentClip, and if it ran at
    // once and found no clip, setting the flag afterwards would leave it stuck on.
    isPlayingFX = true;
    if (!StartCoroutine(kPlayFX)) {
        isPlayingFX = false;  // an inactive object runs no routine, so nothing would clear it
    }
}

Engine::Routine SoundManager::PlayFX()
{
    Engine::AudioClipRef clip = GetAudioClipName(currentClip);
    if (!clip) {
        isPlayingFX = false;
        co_return;
    }
    const Engine::Camera* camera = Engine::Camera::main();
    const Engine::Vector3 at = camera ? camera->transform().position() : transform().position();
    // Read before the clip is moved into the call below, after which it must not be used.
    const float length = clip->length();
    Engine::AudioSource::PlayClipAtPoint(std::move(clip), at, 1.0f);
    // Holds the flag for the clip's length: a 0.6 second clip drops other PlaySoundFX calls for
    // 0.6 seconds of game time.
    co_await Engine::WaitForSeconds{length};
    isPlayingFX = false;
}

void SoundManager::PlayStoreFX(std::string_view clipName)
{
    if (!Settings::IsSoundFxOn()) {
        return;
    }
    // Comes before the lookup, so an unknown name still cuts off the previous store sound.
    StopSound();
    Engine::AudioSource* fx = FXAudioSource.get();
    if (!fx) {
        return;
    }
    if (Engine::AudioClipRef clip = GetAudioClipName(clipName)) {
        fx->SetClip(std::move(clip));
        fx->Play();
    }
}

void SoundManager::StopSound()
{
    if (Engine::AudioSource* fx = FXAudioSource.get()) {
        fx->Stop();
        fx->SetClip(nullptr);
    }
}

// Appends the character to the clip name for an exact lookup: "hit" with "ape" asks for "hit_ape",
// while any short name starting with "P_" shares "hit_P".
void SoundManager::PlayCharacterSpecificSound(std::string_view clipname, std::string_view charshortname)
{
    std::string name(clipname);
    if (charshortname.starts_with("P_")) {
        name += "_P";
    } else {
        name += "_";
        name += charshortname;
    }
    PlaySound(name);
}

void SoundManager::PlayCharacterSpecificSoundFor(std::string_view clipname, std::string_view charshortname)
{
    // A character without a short name has no cries of its own: "_hit" would
    // match every character's and play a stranger's voice.
    if (charshortname.empty()) {
        return;
    }
    std::string variant;
    if (charshortname.starts_with("P_")) {
        variant = "P_";
    } else {
        variant = std::string(charshortname) + "_";
    }
    variant += clipname;

    std::vector<std::string> names;
    for (const AudioClipSet& set : AudioClipList) {
        // Here the character comes first and the match may fall anywhere in the name: "ape" and
        // "hit" look for "ape_hit", so "ape_hit1" and "ape_hit2" both become candidates.
        if (set.audioName.find(variant) != std::string::npos) {
            names.push_back(set.audioName);
        }
    }
    // Besides keeping the pick off an empty list, this leaves the random stream untouched when
    // nothing will sound.
    if (!Settings::IsSoundFxOn() || names.empty()) {
        return;
    }
    const auto pick = static_cast<std::size_t>(Chance().Next(0, static_cast<int>(names.size())));
    PlayOnce(GetAudioClipName(names[pick]));
}

void SoundManager::PlayLoopAudio(std::string_view clipName)
{
    Engine::AudioSource* loop = LoopAudioSource.get();
    if (loop) {
        // With effects off the loop still starts, only muted, unlike the one-shots, which are
        // skipped.
        loop->mute = !Settings::IsSoundFxOn();
    }
    Engine::AudioClipRef clip = GetAudioClipName(clipName);
    StopLoopSound();
    if (clip && loop) {
        loop->loop = true;
        loop->SetClip(std::move(clip));
        loop->Play();
    }
}

void SoundManager::StopLoopSound()
{
    if (Engine::AudioSource* loop = LoopAudioSource.get()) {
        loop->SetClip(nullptr);
        loop->Stop();
    }
}

void SoundManager::RandomiseChaseSound() { chaseIndex = Chance().Next(1, 4); }

// ---------------------------------------------------------------- music

void SoundManager::PlayBGMusic()
{
    const bool inRun = GameManager::instance && GameManager::instance->isInGame;
    const std::string_view track = inRun ? SoundClips::InGame : SoundClips::Theme;
    // StartMusic refuses while music is flagged as playing, so a change of track must stop the old
    // one first. With the theme playing and a run under way, the names differ, the stop clears the
    // flag and the run's song starts; an unchanged track plays on without restarting.
    if (currentBGMusic != track) {
        StopMenuMusic();
    }
    StartMusic(track, kMusicVolume);
}

void SoundManager::StartMusic(std::string_view fileName, float volume)
{
    if (!Settings::IsBackgroundMusicOn() || m_bIsMenuMusicPlaying) {
        return;
    }
    Engine::AudioSource* music = MusicSource();
    if (!music) {
        return;
    }
    music->volume = volume;
    music->Stop();
    music->loop = true;
    music->SetClip(MusicClip(fileName));
    currentBGMusic = std::string(fileName);
    music->Play();
    m_bIsMenuMusicPlaying = true;
}

Engine::AudioClipRef SoundManager::MusicClip(std::string_view fileName)
{
    for (const auto& [name, clip] : songs_) {
        if (name == fileName) {
            return clip;
        }
    }
    // Straight from the resources: a downloaded table clip must never stand in for music.
    Engine::AudioClipRef clip = Engine::AudioClip::Load(SoundResource(fileName));
    // A failed load is not remembered, so the next request tries the file again.
    if (clip) {
        songs_.emplace_back(std::string(fileName), clip);
    }
    return clip;
}

// Plays whatever clip the source already holds; choosing a song is left to StartMusic. Only this
// path heeds m_ShouldPlayBGMusic.
void SoundManager::StartMenuMusic()
{
    if (m_bIsMenuMusicPlaying || !m_ShouldPlayBGMusic || !Settings::IsBackgroundMusicOn()) {
        return;
    }
    Engine::AudioSource* music = MusicSource();
    if (!music) {
        return;
    }
    music->volume = kMusicVolume;
    music->Play();
    m_bIsMenuMusicPlaying = true;
}

void SoundManager::StopMenuMusic()
{
    StopCoroutine(kPlayFX);
    // The stopped routine will not clear its own flag.
    isPlayingFX = false;
    if (Engine::AudioSource* music = MusicSource()) {
        music->Stop();
    }
    // Cleared even without a source, as this flag is what lets music start again; currentBGMusic
    // keeps its name.
    m_bIsMenuMusicPlaying = false;
}

void SoundManager::ChangeVolume(float volume)
{
    if (Engine::AudioSource* music = MusicSource()) {
        music->volume = volume;
    }
}

void SoundManager::FadeBGMusic()
{
    // Ends a fade still in progress, so two routines never write the volume against each other.
    StopCoroutine(fade_);
    fade_ = {};
    if (m_bIsMenuMusicPlaying) {
        fade_ = StartCoroutine(FadeRoutine(kFadeSeconds, Fade::Out));
    }
}

Engine::Routine SoundManager::FadeRoutine(float seconds, Fade fade)
{
    // Out starts where the music is: from full level it would blare for the
    // first frames of a fade meant to quieten it.
    const Engine::AudioSource* music = MusicSource();
    const float from = fade == Fade::In ? 0.0f : music ? music->volume : 1.0f;
    const float to = fade == Fade::In ? 1.0f : 0.0f;
    // For 0.8 seconds step is 1.25, so a frame of 0.02 adds 0.025 to i; fading out from 0.05, the
    // first pass sets the volume to 0.04875.
    const float step = 1.0f / seconds;
    float i = 0.0f;
    while (i <= 1.0f) {
        i += step * Engine::Time::deltaTime;
        ChangeVolume(Engine::Mathf::Lerp(from, to, i));
        co_await Engine::WaitForSeconds{step * Engine::Time::deltaTime};
    }
    StopMenuMusic();
    // Must follow the stop, or the end of the song would be heard at full level.
    ChangeVolume(1.0f);
    co_await Engine::NextFrame{};
}

// ---------------------------------------------------------------- clip table

Engine::AudioClipRef SoundManager::GetAudioClipName(std::string_view clipname)
{
    auto it = std::find_if(AudioClipList.begin(), AudioClipList.end(),
                           [&](const AudioClipSet& s) { return s.audioName == clipname; });
    if (it == AudioClipList.end()) {
        return nullptr;
    }
    // A clip handed in through UpdateClipForFileName is returned here, ahead of the file under
    // "Sounds/".
    if (it->audioClip) {
        return it->audioClip;
    }
    // A missing file stays unloaded and is tried again next time; the clip
    // loader reports it only once.
    Engine::AudioClipRef clip = Engine::AudioClip::Load(SoundResource(it->FileName));
    // With caching off, the entry stays empty and each request goes back to the loader.
    if (ShouldCache) {
        it->audioClip = clip;
    }
    return clip;
}

// The pointer leads into AudioClipList, so it must not be kept across changes to that vector; null
// means no entry has the file name.
AudioClipSet* SoundManager::GetAudioSetWithFileName(std::string_view fileName)
{
    auto it = std::find_if(AudioClipList.begin(), AudioClipList.end(),
                           [&](const AudioClipSet& s) { return s.FileName == fileName; });
    return it == AudioClipList.end() ? nullptr : &*it;
}

void SoundManager::UpdateClipForFileName(std::string_view fileName, Engine::AudioClipRef clip)
{
    if (AudioClipSet* set = GetAudioSetWithFileName(fileName)) {
        // Passing a null clip empties the entry, so its next lookup loads from the resources. If
        // entries share a file name, only the first is updated.
        set->audioClip = std::move(clip);
    }
}
