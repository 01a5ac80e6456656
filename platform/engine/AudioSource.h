#pragma once
// Plays clips on its object: one main clip (played, paused, looped, replaced)
// and any number of overlapping one-shots. The source keeps its own clock in
// unscaled time times pitch, so isPlaying and time read the same with a device
// or headless; the clock stands still while AudioListener::pause is set.
// Settings (volume, pitch, mute) are plain fields that reach the mixer at the
// end of the frame, or at once when a sound starts. Disabling the source stops
// it, and a disabled source refuses to play (with a warning). Main thread
// only; nothing here fails: a null clip plays nothing.

#include "platform/engine/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/IAudioMixer.h"
#include "platform/engine/Vector3.h"

#include <vector>

namespace Engine {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    bool loop = false;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // -3..3; at or below 0 the clip does not advance
    bool mute = false;
    // Plays the clip when the source is enabled; a clip given before the
    // source's first frame counts too, since scenes are built in code.
    bool playOnAwake = true;

    const AudioClipRef& clip() const { return clip_; }
    // Replacing the clip of a playing source restarts it with the new one;
    // a paused source is stopped.
    void SetClip(AudioClipRef clip);

    // From time() when stopped (0 unless set), otherwise from the start.
    void Play();
    // The same, after a delay in unscaled seconds; isPlaying is true meanwhile.
    void PlayDelayed(float seconds);
    // Stops the clip and every one-shot; time() goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // Overlaps the main clip and other one-shots; leaves isPlaying alone.
    void PlayOneShot(AudioClipRef clip, float volumeScale = 1.0f);

    bool isPlaying() const { return state_ == State::Playing || state_ == State::Delayed; }
    // Seconds into the main clip.
    float time() const { return time_; }
    void SetTime(float seconds);

    // A throw-away object at `position` that plays the clip once and goes.
    static void PlayClipAtPoint(AudioClipRef clip, Vector3 position, float volume = 1.0f);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    std::string TypeName() const override { return "AudioSource"; }

private:
    friend class AudioSystem;
    enum class State { Stopped, Delayed, Playing, Paused };
    struct OneShot {
        VoiceId voice = kNoVoice;
        AudioClipRef clip;
        float scale = 1.0f;
        float elapsed = 0.0f;  // clip seconds
        int startFrame = 0;
    };

    bool CanPlay() const;
    float Gain(float scale) const;
    float ClampedPitch() const;
    void StartMainVoice();
    void StopMainVoice();
    void StopOneShots();
    // Engine side, once a frame: settings to the mixer, then the clocks.
    void Advance(float dt);
    // The mixer changed: old voices are gone, the main clip sounds again.
    void Reattach();

    // The main clip's voice exists only while state_ is Playing or Paused
    // (a paused voice is held in the mixer); it is kNoVoice otherwise.
    AudioClipRef clip_;
    State state_ = State::Stopped;
    State pausedFrom_ = State::Stopped;
    VoiceId voice_ = kNoVoice;
    float time_ = 0.0f;
    float delay_ = 0.0f;
    int startFrame_ = -1;  // the frame a sound started does not advance its clock
    bool awakePlayPending_ = false;
    std::vector<OneShot> oneShots_;
    float pushedGain_ = 1.0f;
    float pushedPitch_ = 1.0f;
};

}  // namespace Engine
