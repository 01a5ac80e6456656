/*
 * Plays one main voice and a list of one-shot voices through the mixer, steered by a small state
 * machine. The play, pause and seek calls change the state and start, stop or hold voices at once;
 * Advance then runs once a frame to push changed settings, move the clocks and end what has run
 * out. The clocks kept here, not the mixer, decide when a sound is over. StartMainVoice reads
 * time_, so the position has to be set before it is called.
 */
#include "platform/engine/AudioSource.h"

#include "platform/engine/Audio.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/AudioSystem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioSource::AudioSource() { AudioSystem::Get().Register(this); }

AudioSource::~AudioSource()
{
    // The mixer knows the voices only by id and the audio system holds a raw pointer to this
    // source, so both have to be let go here.
    StopMainVoice();
    StopOneShots();
    AudioSystem::Get().Unregister(this);
}

float AudioSource::Gain(float scale) const
{
    // Mute wins over everything. The volume is held to 0..1 but the scale only has a floor: volume
    // 0.5 with scale 2 gives 1.
    if (mute) {
        return 0.0f;
    }
    return std::clamp(volume, 0.0f, 1.0f) * std::max(scale, 0.0f);
}

float AudioSource::ClampedPitch() const { return std::clamp(pitch, -3.0f, 3.0f); }

void AudioSource::StartMainVoice()
{
    // A restart must not leave the earlier voice sounding under an id that nobody holds any more.
    StopMainVoice();
    Audio::ApplyListener();
    // Remembering what the voice starts with lets Advance skip the mixer until the gain or pitch
    // differs from it.
    pushedGain_ = Gain(1.0f);
    pushedPitch_ = ClampedPitch();
    voice_ = Audio::mixer().Start({clip_, time_, pushedGain_, pushedPitch_, loop});
}

void AudioSource::StopMainVoice()
{
    if (voice_ != kNoVoice) {
        Audio::mixer().Stop(voice_);
        voice_ = kNoVoice;
    }
}

void AudioSource::StopOneShots()
{
    for (const OneShot& s : oneShots_) {
        Audio::mixer().Stop(s.voice);
    }
    oneShots_.clear();
}

void AudioSource::SetClip(AudioClipRef clip)
{
    // Setting the clip that is already there neither restarts nor stops it.
    if (clip == clip_) {
        return;
    }
    clip_ = std::move(clip);
    switch (state_) {
    case State::Playing:
        time_ = 0.0f;
        Play();
        break;
    case State::Paused:
        StopMainVoice();
        state_ = State::Stopped;
        time_ = 0.0f;
        break;
    case State::Delayed:
    case State::Stopped:
        time_ = 0.0f;
        break;
    }
}

bool AudioSource::CanPlay() const
{
    if (isActiveAndEnabled()) {
        return true;
    }
    Debug::LogWarning("[AudioSource] cannot play on " + name() + ": the source is disabled");
    return false;
}

void AudioSource::Play()
{
    // An explicit play, even a refused one, replaces the automatic play that Start would otherwise
    // make.
    awakePlayPending_ = false;
    if (!CanPlay()) {
        return;
    }
    if (!clip_) {
        StopMainVoice();
        state_ = State::Stopped;
        time_ = 0.0f;
        return;
    }
    // Only a stopped source keeps its position: SetTime(2) and then Play begins at 2 seconds, and
    // a second Play begins at 0.
    if (state_ != State::Stopped) {
        time_ = 0.0f;
    }
    delay_ = 0.0f;
    state_ = State::Playing;
    startFrame_ = Time::frameCount;
    StartMainVoice();
}

void AudioSource::PlayDelayed(float seconds)
{
    // Written as a negation so that NaN, like zero and negative delays, plays at once.
    if (!(seconds > 0.0f)) {
        Play();
        return;
    }
    awakePlayPending_ = false;
    if (!CanPlay()) {
        return;
    }
    StopMainVoice();
    if (state_ != State::Stopped) {
        time_ = 0.0f;
    }
    delay_ = seconds;
    // Without a clip there is nothing to wait for, so a clip given later does not start by itself.
    state_ = clip_ ? State::Delayed : State::Stopped;
    startFrame_ = Time::frameCount;
}

void AudioSource::Stop()
{
    awakePlayPending_ = false;
    StopMainVoice();
    StopOneShots();
    state_ = State::Stopped;
    time_ = 0.0f;
    delay_ = 0.0f;
}

void AudioSource::Pause()
{
    // A second Pause must not get through: it would store Paused in pausedFrom_, and UnPause could
    // then never leave that state.
    if (state_ != State::Playing && state_ != State::Delayed) {
        return;
    }
    // A source paused during its delay goes back to waiting, with the rest of delay_ intact
    // because Advance does not count while paused.
    pausedFrom_ = state_;
    state_ = State::Paused;
    if (voice_ != kNoVoice) {
        Audio::mixer().SetPaused(voice_, true);
    }
    for (const OneShot& s : oneShots_) {
        Audio::mixer().SetPaused(s.voice, true);
    }
}

void AudioSource::UnPause()
{
    if (state_ != State::Paused) {
        return;
    }
    state_ = pausedFrom_;
    if (voice_ != kNoVoice) {
        Audio::mixer().SetPaused(voice_, false);
    }
    for (const OneShot& s : oneShots_) {
        Audio::mixer().SetPaused(s.voice, false);
    }
}

void AudioSource::PlayOneShot(AudioClipRef clip, float volumeScale)
{
    if (!clip || !isActiveAndEnabled()) {
        return;
    }
    Audio::ApplyListener();
    OneShot shot;
    shot.clip = std::move(clip);
    shot.scale = volumeScale;
    shot.startFrame = Time::frameCount;
    // The clip has been moved into the shot by now, so the request has to read shot.clip.
    shot.voice = Audio::mixer().Start({shot.clip, 0.0f, Gain(volumeScale), ClampedPitch(), false});
    // One-shots belong to the source: a paused source holds a new one too.
    if (state_ == State::Paused) {
        Audio::mixer().SetPaused(shot.voice, true);
    }
    oneShots_.push_back(std::move(shot));
}

void AudioSource::SetTime(float seconds)
{
    const float length = clip_ ? clip_->length() : 0.0f;
    // Non-finite input is replaced first because clamp would let NaN through. Without a clip the
    // length is 0, and so is the time.
    time_ = std::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, length);
    if (state_ == State::Playing) {
        StartMainVoice();
    } else if (state_ == State::Paused && voice_ != kNoVoice) {
        StartMainVoice();
        Audio::mixer().SetPaused(voice_, true);
    }
}

void AudioSource::PlayClipAtPoint(AudioClipRef clip, Vector3 position, float volume)
{
    if (!clip) {
        return;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->transform().SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->volume = volume;
    // Read before the clip is moved away below.
    const float length = clip->length();
    source->SetClip(std::move(clip));
    source->Play();
    Destroy(go, length);
}

void AudioSource::OnEnable()
{
    if (!playOnAwake) {
        return;
    }
    if (clip_) {
        Play();
    } else {
        // Code often adds the component first and sets the clip afterwards, so the play is left
        // for Start to make.
        awakePlayPending_ = true;
    }
}

void AudioSource::Start()
{
    // Play, PlayDelayed and Stop clear the flag, so a choice made before the first frame is not
    // overridden.
    if (awakePlayPending_ && playOnAwake && clip_ && state_ == State::Stopped) {
        Play();
    }
    awakePlayPending_ = false;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(float dt)
{
    IAudioMixer& mixer = Audio::mixer();
    const float gain = Gain(1.0f);
    const float p = ClampedPitch();
    // Settings go out before the pause check below, so a change made while paused still reaches
    // the held voices.
    if (gain != pushedGain_ || p != pushedPitch_) {
        if (voice_ != kNoVoice) {
            mixer.SetGain(voice_, gain);
            mixer.SetPitch(voice_, p);
        }
        for (const OneShot& s : oneShots_) {
            mixer.SetGain(s.voice, Gain(s.scale));
            mixer.SetPitch(s.voice, p);
        }
        pushedGain_ = gain;
        pushedPitch_ = p;
    }
    if (AudioListener::pause || state_ == State::Paused) {
        return;
    }
    const int frame = Time::frameCount;
    // The clock counts clip seconds: at pitch 2 a frame of 0.016 s moves it by 0.032. A negative
    // pitch holds it still.
    const float step = dt * std::max(p, 0.0f);

    if (state_ == State::Delayed && startFrame_ != frame) {
        delay_ -= dt;
        if (delay_ <= 0.0f) {
            // The part of the frame after the delay ran out counts as played: with 0.010 s left
            // and a frame of 0.016 s, the clip starts 0.006 s in at pitch 1.
            const float late = -delay_;
            delay_ = 0.0f;
            state_ = State::Playing;
            startFrame_ = frame;
            time_ = std::min(late * std::max(p, 0.0f), clip_->length());
            StartMainVoice();
        }
    } else if (state_ == State::Playing && startFrame_ != frame) {
        time_ += step;
        const float length = clip_->length();
        if (time_ >= length) {
            if (loop && length > 0.0f) {
                // Keeps the overshoot, so a 2 s clip at 2.05 goes on from 0.05. A zero length
                // takes the next branch, since fmod by 0 gives NaN.
                time_ = std::fmod(time_, length);
            } else if (loop) {
                time_ = 0.0f;
            } else {
                StopMainVoice();
                state_ = State::Stopped;
                time_ = 0.0f;
            }
        }
    }

    // One-shots run out on their own clocks, whether or not the main clip is playing. The voice is
    // stopped before the entry goes, because its id is lost with it.
    std::erase_if(oneShots_, [&](OneShot& s) {
        if (s.startFrame == frame) {
            return false;
        }
        s.elapsed += step;
        if (s.elapsed < s.clip->length()) {
            return false;
        }
        mixer.Stop(s.voice);
        return true;
    });
}

void AudioSource::Reattach()
{
    // The old ids mean nothing to the new mixer, so they are dropped without a Stop. One-shots are
    // not started again; the main clip goes on from time_, and a delayed one has no voice to
    // restore.
    voice_ = kNoVoice;
    oneShots_.clear();
    if (state_ == State::Playing) {
        StartMainVoice();
    } else if (state_ == State::Paused && pausedFrom_ == State::Playing) {
        StartMainVoice();
        Audio::mixer().SetPaused(voice_, true);
    }
}

}  // namespace Engine
