/*
 * Drives AudioSource through simulated frames and checks both its own state and what it asks of
 * the mixer. A RecordingMixer writes into a MixerLog that the fixture shares, so tests can read
 * live voices, gains, offsets and pause flags without any sound device. Calls such as Play, Stop
 * and SetClip are checked at once, while changes to plain fields such as volume or mute are
 * checked after a frame has run. Clip positions advance with those frames, so the expected times
 * follow from the seconds passed to Run.
 */
#include "platform/engine/AudioSource.h"

#include "platform/engine/Audio.h"
#include "platform/engine/AudioListener.h"
#include "support/EngineFixture.h"
#include "support/RecordingMixer.h"

#include <map>
#include <memory>

using namespace Engine;

namespace {

constexpr float kFrame = 1.0f / 100.0f;  // exact steps keep the clock checks sharp

}  // namespace

class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Audio::SetMixer(std::make_unique<RecordingMixer>(log));
    }
    void TearDown() override
    {
        // The base teardown comes first, while the recording mixer is still installed for whatever
        // it shuts down.
        EngineFixture::TearDown();
        Audio::SetMixer(nullptr);
    }
    // playOnAwake is cleared before a frame can run; otherwise a clip set here would start by
    // itself on the first frame. The returned pointer is owned by its game object.
    AudioSource* NewSource(AudioClipRef clip = nullptr)
    {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->SetClip(std::move(clip));
        return s;
    }
    // Adding 0.5 rounds to the nearest frame, so a quotient such as 44.9999 gives 45 frames rather
    // than 44.
    static void Run(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    // Shared with the mixer, so the log can still be read after that mixer has been replaced.
    std::shared_ptr<MixerLog> log = std::make_shared<MixerLog>();
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthAtItsPitchHeadless)
{
    struct Case {
        float pitch;
        float timeScale;
        float lasts;
    };
    // Duration is clip length divided by pitch: 0.5 s at pitch 2 lasts 0.25 s. After 0.20 s the
    // position is 0.4 s into the clip, and 0.06 s more carries it past the end, which also resets
    // time to 0.
    for (const Case c : {Case{1.0f, 1.0f, 0.5f}, Case{2.0f, 1.0f, 0.25f}, Case{0.5f, 1.0f, 1.0f},
                         Case{1.0f, 0.0f, 0.5f}}) {
        Time::timeScale = c.timeScale;  // sound runs on real time, paused game or not
        auto* s = NewSource(SilentClip("blip", 0.5f));
        s->pitch = c.pitch;
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(log->Live("blip"), 1);
        Run(c.lasts - 0.05f);
        EXPECT_TRUE(s->isPlaying()) << c.pitch;
        EXPECT_NEAR(s->time(), (c.lasts - 0.05f) * c.pitch, 1e-3);
        Run(0.06f);
        EXPECT_FALSE(s->isPlaying()) << c.pitch;
        EXPECT_EQ(s->time(), 0.0f);
        EXPECT_EQ(log->Live("blip"), 0) << "the finished voice is released";
        Destroy(s->gameObject());
        Frames(1);
    }
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWraps)
{
    auto* s = NewSource(SilentClip("loop", 0.3f));
    s->loop = true;
    s->Play();
    Run(1.0f);
    EXPECT_TRUE(s->isPlaying());
    // Three passes of 0.3 s use up 0.9 s, leaving 0.1 s into the fourth.
    EXPECT_NEAR(s->time(), 0.1f, 1e-3);
    EXPECT_EQ(log->Live("loop"), 1);
    EXPECT_TRUE(log->Last("loop")->loop);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainClipWithoutStoppingIt)
{
    auto* s = NewSource(SilentClip("music", 2.0f));
    s->Play();
    Run(0.1f);
    // Each one-shot gets a voice of its own, even for the same clip name, while time() goes on
    // following the main clip.
    s->PlayOneShot(SilentClip("coin", 0.2f));
    s->PlayOneShot(SilentClip("coin", 0.2f));
    EXPECT_EQ(log->Live("music"), 1);
    EXPECT_EQ(log->Live("coin"), 2);
    EXPECT_NEAR(s->time(), 0.1f, 1e-3);
    Run(0.25f);
    EXPECT_EQ(log->Live("coin"), 0);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(log->Live("music"), 1);

    // A one-shot alone does not make the source "playing"; Stop ends it too.
    s->Stop();
    s->PlayOneShot(SilentClip("hit", 1.0f));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log->Live("hit"), 1);
    s->Stop();
    EXPECT_EQ(log->Live("hit"), 0);
}

TEST_F(AudioSourceTest, VolumeMuteAndListenerReachTheMixer)
{
    auto* s = NewSource(SilentClip("music", 5.0f));
    s->volume = 0.5f;
    s->Play();
    EXPECT_FLOAT_EQ(log->Last("music")->gain, 0.5f);
    // The one-shot's scale multiplies the source volume: 0.5 * 0.5 = 0.25. It stays in force
    // later, when full volume gives 0.5.
    s->PlayOneShot(SilentClip("coin", 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(log->Last("coin")->gain, 0.25f);

    s->mute = true;
    Frames(1, kFrame);
    EXPECT_EQ(log->Last("music")->gain, 0.0f);
    EXPECT_EQ(log->Last("coin")->gain, 0.0f);
    EXPECT_TRUE(s->isPlaying()) << "a muted source keeps its place";

    s->mute = false;
    s->volume = 2.0f;  // out of range reads as full
    s->pitch = 1.5f;
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(log->Last("music")->gain, 1.0f);
    EXPECT_FLOAT_EQ(log->Last("coin")->gain, 0.5f);
    EXPECT_FLOAT_EQ(log->Last("music")->pitch, 1.5f);

    // Listener volume goes to the mixer's master level and is not multiplied into each voice's
    // gain.
    AudioListener::volume = 0.25f;
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(log->master, 0.25f);
}

TEST_F(AudioSourceTest, ReplacingTheClipWhilePlayingRestartsWithTheNewOne)
{
    auto* s = NewSource(SilentClip("long", 1.0f));
    s->Play();
    Run(0.5f);
    // The swap drops the old voice and starts the new clip from zero within the call, before a
    // frame has run.
    s->SetClip(SilentClip("short", 0.2f));
    EXPECT_EQ(log->Live("long"), 0);
    EXPECT_EQ(log->Live("short"), 1);
    EXPECT_EQ(log->Last("short")->offset, 0.0f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    Run(0.15f);
    EXPECT_TRUE(s->isPlaying());
    Run(0.1f);
    EXPECT_FALSE(s->isPlaying()) << "the new clip's length decides, not the old one's";

    // A paused source given a new clip is stopped.
    s->Play();
    s->Pause();
    s->SetClip(SilentClip("other", 1.0f));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log->Live("short"), 0);
    EXPECT_EQ(log->Live("other"), 0);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsTimeUntilCleared)
{
    auto* s = NewSource(SilentClip("music", 1.0f));
    s->Play();
    s->PlayOneShot(SilentClip("coin", 0.3f));
    Run(0.25f);
    AudioListener::pause = true;
    // Two seconds would outlast both clips if their clocks ran. Unlike Pause on a source, the
    // listener's pause leaves isPlaying true.
    Run(2.0f);
    EXPECT_TRUE(log->allPaused);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 1e-3);
    EXPECT_EQ(log->Live("coin"), 1);

    // A sound started under the pause waits with the rest.
    auto* late = NewSource(SilentClip("late", 0.1f));
    late->Play();
    Run(0.5f);
    EXPECT_TRUE(late->isPlaying());

    AudioListener::pause = false;
    // The late clip needs 0.1 s of this, and the music moves from 0.25 to 0.40 s. The 0.65 s after
    // that takes it to 1.05 s, past its end.
    Run(0.15f);
    EXPECT_FALSE(log->allPaused);
    EXPECT_FALSE(late->isPlaying());
    EXPECT_NEAR(s->time(), 0.4f, 1e-3);
    Run(0.65f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log->Live("coin"), 0);
}

TEST_F(AudioSourceTest, PauseUnPauseAndStop)
{
    auto* s = NewSource(SilentClip("music", 1.0f));
    s->Play();
    Run(0.3f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log->Last("music")->paused);
    s->PlayOneShot(SilentClip("coin", 0.1f));
    EXPECT_TRUE(log->Last("coin")->paused) << "a paused source holds its one-shots";
    // Ten times the coin's length, so a voice that is still live proves its clock is held.
    Run(1.0f);
    EXPECT_NEAR(s->time(), 0.3f, 1e-3);
    EXPECT_EQ(log->Live("coin"), 1);
    s->UnPause();
    EXPECT_FALSE(log->Last("coin")->paused);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(log->Last("music")->paused);
    Run(0.2f);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3);

    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(log->Live("music"), 0);

    // Time set while stopped is where Play starts; while playing it seeks.
    s->SetTime(0.6f);
    s->Play();
    EXPECT_NEAR(log->Last("music")->offset, 0.6f, 1e-6);
    s->SetTime(0.2f);
    EXPECT_NEAR(log->Last("music")->offset, 0.2f, 1e-6);
    EXPECT_EQ(log->Live("music"), 1);
    s->Play();
    EXPECT_EQ(log->Last("music")->offset, 0.0f) << "Play on a playing source starts over";
}

TEST_F(AudioSourceTest, PlayDelayedWaitsBeforeSounding)
{
    auto* s = NewSource(SilentClip("beep", 0.2f));
    // Waiting already counts as playing. The voice starts at 0.5 s, so at 0.55 s it is live, and
    // at 0.75 s it is past its end at 0.7 s.
    s->PlayDelayed(0.5f);
    EXPECT_TRUE(s->isPlaying());
    Run(0.45f);
    EXPECT_EQ(log->Live("beep"), 0);
    EXPECT_EQ(s->time(), 0.0f);
    Run(0.1f);
    EXPECT_EQ(log->Live("beep"), 1);
    Run(0.2f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsOnEnable)
{
    // Built by hand because NewSource turns playOnAwake off.
    auto* go = GameObject::Create("speaker");
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(SilentClip("music", 3.0f));  // given after the source woke: counts at its first frame
    EXPECT_FALSE(s->isPlaying());
    Frames(1, kFrame);
    EXPECT_TRUE(s->isPlaying());

    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log->Live("music"), 0);
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());

    s->playOnAwake = false;
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(SilentClip("coin", 0.1f));
    go->SetActive(false);
    s->PlayOneShot(SilentClip("coin", 0.1f));  // a disabled source plays nothing
    s->Play();
    s->PlayDelayed(0.1f);
    EXPECT_EQ(log->Live("coin"), 0);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log->Live("music"), 0);
}

TEST_F(AudioSourceTest, ANewMixerPicksUpWhatIsPlaying)
{
    auto* s = NewSource(SilentClip("music", 2.0f));
    s->loop = true;
    s->Play();
    Run(0.5f);
    AudioListener::volume = 0.5f;
    auto next = std::make_shared<MixerLog>();
    // The swap itself moves the sound over: the new log shows the voice at 0.5 s, and the master
    // volume set just before, with no frame in between.
    Audio::SetMixer(std::make_unique<RecordingMixer>(next));
    EXPECT_EQ(log->Live("music"), 0);
    ASSERT_EQ(next->Live("music"), 1);
    EXPECT_NEAR(next->Last("music")->offset, 0.5f, 1e-3);
    EXPECT_TRUE(next->Last("music")->loop);
    EXPECT_FLOAT_EQ(next->master, 0.5f);
    s->Stop();
    EXPECT_EQ(next->Live("music"), 0);
}

TEST_F(AudioSourceTest, PlayClipAtPointPlaysOnceAndCleansUp)
{
    // The sound lives on a temporary object that goes away once the clip has ended; a null clip
    // creates none.
    AudioSource::PlayClipAtPoint(SilentClip("thud", 0.2f), Vector3(1, 2, 3), 0.5f);
    auto* temp = GameObject::Find("One shot audio");
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->transform().position(), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(log->Last("thud")->gain, 0.5f);
    Run(0.3f);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
    EXPECT_EQ(log->Live("thud"), 0);
    AudioSource::PlayClipAtPoint(nullptr, Vector3(), 1.0f);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}
