/*
 * Runs a SoundManager against a recording mixer and reads back which clips were started, which
 * still sound and at what gain. Make builds the manager with three sources: music on its own
 * object, effects and the loop on children. Effects, loops, character cries and music are looked
 * up and played through it, subject to the effects and music switches in Settings. Holds and fades
 * follow game time, so those tests step frames and change the time scale. The fixture resets the
 * world, the mixer, the log sink and the player host afterwards, as they are global.
 */
#include "world/SoundManager.h"

#include "run/player/PlayerHost.h"
#include "run/support/RunFixture.h"
#include "world/SoundClips.h"
#include "world/SoundFXEnable.h"

#include "platform/engine/Audio.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/RandomStreams.h"
#include "profile/Settings.h"

#include "support/RecordingMixer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using Engine::AudioClip;
using Engine::AudioClipRef;
using Engine::AudioSource;
using Engine::GameObject;

namespace {

// Play on awake is off, so whatever a test hears was started by the code under test.
AudioSource* Source(GameObject* on, bool loop)
{
    auto* s = on->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->loop = loop;
    return s;
}

class SoundManagerTest : public RunTestSupport::RunTest {
protected:
    SoundManagerTest()
    {
        Engine::Audio::SetMixer(std::make_unique<RecordingMixer>(mix));
        Settings::SetIsSoundFxOn(true);
        Settings::SetIsBackgroundMusicOn(true);
    }
    ~SoundManagerTest() override
    {
        // Sinks capture vectors local to a test body that has already ended, so the sink goes
        // before the world is torn down and could log.
        Engine::Debug::SetSink({});
        // Reset while the mixer is still set, so that sources going away have something to stop
        // their voices on.
        Engine::ResetWorld();
        Engine::Audio::SetMixer(nullptr);
        PlayerHost::Install(nullptr);
    }

    // A manager laid out as the scene lays it: music on its object, effects
    // and the loop on children. Clips made in code have exact lengths; the
    // others load from the built-in sounds.
    SoundManager* Make(std::string name = "SoundManager")
    {
        GameObject* root = GameObject::Create(std::move(name));
        // Held inactive until the sources and the table are set; the manager must not wake half
        // wired.
        root->SetActive(false);
        Source(root, true);
        fx = Source(GameObject::Create("FX", &root->transform()), false);
        loop = Source(GameObject::Create("Loop", &root->transform()), true);
        auto* m = root->AddComponent<SoundManager>();
        m->FXAudioSource = fx;
        m->LoopAudioSource = loop;
        // Each entry is a clip, the name it is asked for by, and its file name. A null clip is
        // loaded from the file name on demand, and NoSuchSound stands for a file that does not
        // exist.
        m->AudioClipList = {
            {SilentClip("Jump", 0.3f), "Jump", "Jump"},
            {SilentClip("Thud", 0.5f), "Thud", "Thud"},
            {SilentClip("GunShot", 1.0f), "GunShot", "GunShot"},
            {SilentClip("Eating", 1.0f), "Eating", "Eating"},
            {nullptr, "hit", "hit"},
            {nullptr, "hit_ZT", "hit_ZT"},
            {nullptr, "hit_P", "hit_P"},
            {nullptr, "ZT_hit", "hit_ZT"},
            {nullptr, "P_hit", "hit_P"},
            {nullptr, "XQ_hit", "NoSuchSound"},
            {nullptr, "Rocket", "Rocket"},
            {nullptr, "Power", "Power"},
            {nullptr, "Broken", "NoSuchSound"},
        };
        root->SetActive(true);
        return m;
    }

    // Counts the sounds started since the log was last cleared, including those that have stopped.
    // The cast avoids comparing signed with unsigned in the checks.
    int Voices() const { return static_cast<int>(mix->voices.size()); }

    std::shared_ptr<MixerLog> mix = std::make_shared<MixerLog>();
    AudioSource* fx = nullptr;
    AudioSource* loop = nullptr;
};

}  // namespace

TEST_F(SoundManagerTest, TheFirstManagerIsTheOneInUseAndLeavesWithItsObject)
{
    SoundManager* first = Make("First");
    SoundManager* second = Make("Second");
    EXPECT_EQ(SoundManager::instance, first);
    EXPECT_EQ(RunLinks::sound.get(), static_cast<IRunSound*>(first));
    EXPECT_EQ(first->gameObject()->sceneName(), "DontDestroyOnLoad");

    // The second manager was never the one in use, so its end must leave the shared pointer on the
    // first.
    Engine::Destroy(second->gameObject());
    Frames(1);
    EXPECT_EQ(SoundManager::instance, first);
    Engine::Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(SoundManager::instance, nullptr);
    // The link must be emptied together with the instance, or the run would call into a destroyed
    // manager.
    EXPECT_FALSE(RunLinks::sound);
}

TEST_F(SoundManagerTest, EffectsOverlapWhileTheSwitchIsOnAndAreSilentWhileItIsOff)
{
    SoundManager* m = Make();
    m->PlaySound("Jump");
    m->PlaySound("Jump");
    EXPECT_EQ(mix->Live("Jump"), 2);
    EXPECT_FALSE(fx->isPlaying());  // one-shots leave the source's own clip alone

    Settings::SetIsSoundFxOn(false);
    const int before = Voices();
    m->PlaySound("Jump");
    m->PlaySoundFX("Thud");
    m->PlayStoreFX("GunShot");
    m->PlayCharacterSpecificSound("hit", "ZT");
    m->PlayCharacterSpecificSoundFor("hit", "ZT");
    EXPECT_EQ(Voices(), before);
    // A silenced effect must not take the one-at-a-time slot, or it would block the next effect
    // once the switch is back on.
    EXPECT_FALSE(m->isPlayingFX);
}

TEST_F(SoundManagerTest, AnUnknownNameOrMissingFilePlaysNothingAndLogsAtMostOnce)
{
    SoundManager* m = Make();
    std::vector<std::string> logged;
    Engine::Debug::SetSink([&](Engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
    for (int i = 0; i < 3; ++i) {
        m->PlaySound("NoSuchName");
        m->PlaySound("Broken");
        m->PlayLoopAudio("Broken");
        m->PlayStoreFX("NoSuchName");
    }
    EXPECT_EQ(Voices(), 0);
    // Twelve calls have been made, so a log line per call would show up here.
    EXPECT_LE(logged.size(), 1u);
    // A missing file is not remembered as missing: it is looked for again.
    EXPECT_FALSE(m->GetAudioSetWithFileName("NoSuchSound")->IsDownloaded());
}

TEST_F(SoundManagerTest, LookupLoadsABuiltInClipOnceAndKeepsIt)
{
    SoundManager* m = Make();
    AudioClipRef hit = m->GetAudioClipName("hit");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name(), "hit");
    // Comparing the references shows that the second lookup returns the stored clip, not a fresh
    // load with the same name.
    EXPECT_EQ(m->GetAudioClipName("hit"), hit);
    EXPECT_TRUE(m->GetAudioSetWithFileName("hit")->IsDownloaded());
    EXPECT_EQ(m->GetAudioClipName("nothing"), nullptr);
}

TEST_F(SoundManagerTest, TheFirstOfTwoEntriesWithOneNameServes)
{
    SoundManager* m = Make();
    AudioClipRef first = SilentClip("first", 0.1f);
    // Put at the front so that table order, not the order of adding, decides which Twin is found.
    m->AudioClipList.insert(m->AudioClipList.begin(), {first, "Twin", "a"});
    m->AudioClipList.push_back({SilentClip("second", 0.1f), "Twin", "b"});
    EXPECT_EQ(m->GetAudioClipName("Twin"), first);
}

TEST_F(SoundManagerTest, ADownloadedClipReplacesItsEntryUntilClearedThenTheBuiltInReturns)
{
    SoundManager* m = Make();
    AudioClipRef downloaded = SilentClip("downloaded", 0.2f);
    m->UpdateClipForFileName("hit_ZT", downloaded);
    // Both names on that file: only the first entry with it takes the clip.
    EXPECT_EQ(m->GetAudioClipName("hit_ZT"), downloaded);
    // ZT_hit uses the same file but stands later in the table, so it still loads the built-in
    // clip.
    EXPECT_NE(m->GetAudioClipName("ZT_hit"), downloaded);

    // Passing null empties the entry, and the next lookup loads from the file name again.
    m->UpdateClipForFileName("hit_ZT", nullptr);
    AudioClipRef builtIn = m->GetAudioClipName("hit_ZT");
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(builtIn->name(), "hit_ZT");

    const auto table = m->AudioClipList.size();
    m->UpdateClipForFileName("NotInTheTable", downloaded);
    // An update for a file outside the table is dropped; it does not add an entry.
    EXPECT_EQ(m->AudioClipList.size(), table);
    EXPECT_EQ(m->GetAudioSetWithFileName("NotInTheTable"), nullptr);
}

TEST_F(SoundManagerTest, TheLoopIsReplacedNotStackedAndStops)
{
    SoundManager* m = Make();
    m->PlayLoopAudio("Rocket");
    ASSERT_TRUE(loop->isPlaying());
    EXPECT_TRUE(mix->Last("Rocket")->loop);

    m->PlayLoopAudio("Power");
    // The old loop has to be stopped before the new one starts, since both use the same source.
    EXPECT_EQ(mix->Live("Rocket"), 0);
    EXPECT_EQ(mix->Live("Power"), 1);
    ASSERT_TRUE(loop->clip());
    EXPECT_EQ(loop->clip()->name(), "Power");

    // An unknown name still ends the loop that played.
    m->PlayLoopAudio("NoSuchName");
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(mix->Live("Power"), 0);

    m->PlayLoopAudio("Rocket");
    m->StopLoopSound();
    EXPECT_FALSE(loop->isPlaying());
    // Stopping also lets go of the clip, so nothing is left on the source to play again.
    EXPECT_EQ(loop->clip(), nullptr);
}

TEST_F(SoundManagerTest, WithEffectsOffTheLoopStartsMutedAndStaysSoUntilTheNextLoop)
{
    SoundManager* m = Make();
    Settings::SetIsSoundFxOn(false);
    m->PlayLoopAudio("Rocket");
    EXPECT_TRUE(loop->isPlaying());
    // The loop does run with effects off, but at zero gain.
    EXPECT_EQ(mix->Last("Rocket")->gain, 0.0f);

    Settings::SetIsSoundFxOn(true);
    Frames(2);
    // Mute is decided when a loop starts. Turning the switch on does not lift it; the next
    // PlayLoopAudio does.
    EXPECT_TRUE(loop->mute);
    m->PlayLoopAudio("Rocket");
    EXPECT_GT(mix->Last("Rocket")->gain, 0.0f);
}

TEST_F(SoundManagerTest, OneAtATimeEffectDropsCallsForItsLengthInGameTime)
{
    SoundManager* m = Make();
    Frames(1);
    m->PlaySoundFX("Thud");  // 0.5 s
    m->PlaySoundFX("Thud");
    m->PlaySoundFX("Jump");
    // The slot is shared by all names, so Thud also holds back a different effect.
    EXPECT_EQ(mix->Started("Thud"), 1);
    EXPECT_EQ(mix->Started("Jump"), 0);

    // Game time stands still: so does the effect's hold.
    Engine::Time::timeScale = 0.0f;
    // 60 frames are a full second of real time, twice Thud's length, yet no game time passes.
    Frames(60);
    m->PlaySoundFX("Thud");
    EXPECT_EQ(mix->Started("Thud"), 1);

    Engine::Time::timeScale = 1.0f;
    // 40 frames are about 0.67 s of game time, enough to outlast the 0.5 s hold.
    Frames(40);
    EXPECT_FALSE(m->isPlayingFX);
    m->PlaySoundFX("Thud");
    EXPECT_EQ(mix->Started("Thud"), 2);

    // A name without a clip frees the slot at once.
    Frames(40);
    m->PlaySoundFX("NoSuchName");
    EXPECT_FALSE(m->isPlayingFX);
}

TEST_F(SoundManagerTest, StoppingTheMusicAlsoFreesTheOneAtATimeEffect)
{
    SoundManager* m = Make();
    Frames(1);
    m->PlaySoundFX("Thud");
    ASSERT_TRUE(m->isPlayingFX);
    m->StopMenuMusic();
    EXPECT_FALSE(m->isPlayingFX);
    m->PlaySoundFX("Thud");
    // The second Thud starts with no frame in between, so the slot is freed within StopMenuMusic
    // itself.
    EXPECT_EQ(mix->Started("Thud"), 2);
}

TEST_F(SoundManagerTest, AStoreSoundCutsTheOneBeforeAndStopSoundClearsIt)
{
    SoundManager* m = Make();
    m->PlayStoreFX("GunShot");
    EXPECT_EQ(mix->Live("GunShot"), 1);
    m->PlayStoreFX("Eating");
    // Unlike PlaySound, which overlaps, a store sound becomes the source's own clip and so
    // replaces the one before.
    EXPECT_EQ(mix->Live("GunShot"), 0);
    EXPECT_EQ(mix->Live("Eating"), 1);
    EXPECT_TRUE(fx->isPlaying());

    m->StopSound();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->clip(), nullptr);
    EXPECT_EQ(mix->Live("Eating"), 0);
}

TEST_F(SoundManagerTest, CharacterSoundsFollowTheShortNameAndThePRule)
{
    struct Case {
        const char* shortName;
        const char* heard;  // null: nothing
    };
    // The sound name and the short name are joined, so ZT gives hit_ZT. A short name beginning
    // with P_ uses the shared hit_P, whatever follows the underscore.
    for (const Case& c : {Case{"ZT", "hit_ZT"}, Case{"P_Runner", "hit_P"}, Case{"P_", "hit_P"},
                          Case{"QQ", nullptr}, Case{"", nullptr}}) {
        SCOPED_TRACE(c.shortName);
        // The log belongs to the fixture and outlives the world reset, so it is emptied for each
        // case.
        mix->voices.clear();
        Make()->PlayCharacterSpecificSound("hit", c.shortName);
        EXPECT_EQ(Voices(), c.heard ? 1 : 0);
        if (c.heard) {
            EXPECT_EQ(mix->Started(c.heard), 1);
        }
        Engine::ResetWorld();
    }
}

TEST_F(SoundManagerTest, TheEndOfRunCheckPlaysTheCryItFoundForTheCharacter)
{
    struct Case {
        const char* shortName;
        const char* heard;  // null: nothing
    };
    // "XQ_hit" is in the table but its file does not exist.
    for (const Case& c : {Case{"ZT", "hit_ZT"}, Case{"P_Runner", "hit_P"}, Case{"QQ", nullptr}, Case{"XQ", nullptr},
                         Case{"", nullptr}}) {
        SCOPED_TRACE(c.shortName);
        mix->voices.clear();
        Make()->PlayCharacterSpecificSoundFor("hit", c.shortName);
        EXPECT_EQ(Voices(), c.heard ? 1 : 0);
        if (c.heard) {
            // Entries hit_ZT and ZT_hit load the same file, so the clip is recorded as hit_ZT
            // whichever of them was found.
            EXPECT_EQ(mix->Started(c.heard), 1);
        }
        EXPECT_EQ(mix->Started("hit"), 0);  // the cry, never the plain clip in its place
        Engine::ResetWorld();
    }
}

TEST_F(SoundManagerTest, TheEndOfRunCheckDrawsAmongEveryCryOfTheCharacter)
{
    SoundManager* m = Make();
    // A second cry for ZT with its own clip name, so that the two can be told apart in the log.
    m->AudioClipList.push_back({SilentClip("ZT_hit_again", 0.1f), "ZT_hit_again", "ZT_hit_again"});
    // A fixed seed makes the draws repeat from run to run, so the checks below do not depend on
    // luck.
    Engine::RandomStreams::SetLaunchSeed(7);
    constexpr int kCalls = 60;
    for (int i = 0; i < kCalls; ++i) {
        m->PlayCharacterSpecificSoundFor("hit", "ZT");
    }
    // Every call must sound one cry; a draw may not come up empty or be held back by the one
    // before.
    EXPECT_EQ(Voices(), kCalls);
    EXPECT_GT(mix->Started("hit_ZT"), 0);
    EXPECT_GT(mix->Started("ZT_hit_again"), 0);
}

TEST_F(SoundManagerTest, MusicIsTheThemeAtHomeAndTheChaseSongInARun)
{
    SoundManager* m = Make();
    MakeRun();
    Frames(1);  // the run controller's first frame starts the music
    AudioSource* music = m->MusicSource();
    ASSERT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip()->name(), SoundClips::Theme);
    EXPECT_FLOAT_EQ(music->volume, SoundManager::kMusicVolume);
    EXPECT_TRUE(music->loop);

    // Asking again for the track that plays changes nothing.
    const int started = Voices();
    m->PlayBGMusic();
    EXPECT_EQ(Voices(), started);

    // This manager comes from the base fixture and carries the run's state; the SoundManager under
    // test is m.
    manager->isInGame = true;
    m->PlayBGMusic();
    EXPECT_EQ(mix->Live(std::string(SoundClips::Theme)), 0);
    EXPECT_EQ(mix->Live(std::string(SoundClips::InGame)), 1);
    EXPECT_EQ(m->currentBGMusic, SoundClips::InGame);
    // The level has to be right after a change of track too, not just after the first start.
    EXPECT_FLOAT_EQ(music->volume, SoundManager::kMusicVolume);

    manager->isInGame = false;
    m->PlayBGMusic();
    EXPECT_EQ(mix->Live(std::string(SoundClips::InGame)), 0);
    EXPECT_EQ(mix->Live(std::string(SoundClips::Theme)), 1);
}

TEST_F(SoundManagerTest, EachSongIsReadOnceAndPlaysAgainFromMemory)
{
    SoundManager* m = Make();
    MakeRun();
    Frames(1);
    AudioSource* music = m->MusicSource();
    ASSERT_TRUE(music->clip());
    // The id tells one loaded clip from another, which the name cannot do if the same file is read
    // twice.
    const std::uint64_t theme = music->clip()->id();

    manager->isInGame = true;
    m->PlayBGMusic();
    ASSERT_TRUE(music->clip());
    const std::uint64_t chase = music->clip()->id();
    EXPECT_NE(chase, theme);

    // A cutscene's end starts the music again: the same clip, not a new read.
    for (bool inRun : {false, true, false}) {
        manager->isInGame = inRun;
        // Without the stop, PlayBGMusic would find the wanted track already playing and change
        // nothing, so the restart would go untested.
        m->StopMenuMusic();
        m->PlayBGMusic();
        ASSERT_TRUE(music->isPlaying());
        EXPECT_EQ(music->clip()->id(), inRun ? chase : theme);
    }
}

TEST_F(SoundManagerTest, TheMusicSwitchKeepsMusicFromStartingButAChangeOfTrackStillStopsIt)
{
    SoundManager* m = Make();
    m->PlayBGMusic();
    AudioSource* music = m->MusicSource();
    ASSERT_TRUE(music->isPlaying());

    Settings::SetIsBackgroundMusicOn(false);
    m->PlayBGMusic();  // same track: it plays on
    EXPECT_TRUE(music->isPlaying());

    MakeRun();
    manager->isInGame = true;
    m->PlayBGMusic();
    // The change of track stops the theme, and the switch then keeps the chase song from starting.
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(m->m_bIsMenuMusicPlaying);
    m->StartMenuMusic();
    // The lower-level calls check the switch as well, so it cannot be bypassed by skipping
    // PlayBGMusic.
    m->StartMusic(SoundClips::Theme, 0.5f);
    EXPECT_FALSE(music->isPlaying());

    Settings::SetIsBackgroundMusicOn(true);
    m->StartMenuMusic();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(m->m_bIsMenuMusicPlaying);
}

TEST_F(SoundManagerTest, TheFadeRampsDownFromTheMusicsOwnLevel)
{
    // The second level differs from the default, so a fade that began at a fixed kMusicVolume
    // would not pass both rounds.
    for (float level : {SoundManager::kMusicVolume, 0.6f}) {
        SCOPED_TRACE(level);
        SoundManager* m = Make();
        m->PlayBGMusic();
        m->ChangeVolume(level);
        Frames(1);
        AudioSource* music = m->MusicSource();
        m->FadeBGMusic();
        // Never louder than it played, and falling every frame.
        float last = music->volume;
        EXPECT_LE(last, level);
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            EXPECT_LE(music->volume, last);
            last = music->volume;
        }
        EXPECT_LT(last, level);
        // 20 frames are a third of a second, and the fade must still be under way by then.
        EXPECT_GT(last, 0.0f);
        Engine::ResetWorld();
    }
}

TEST_F(SoundManagerTest, TheFadeRunsOnGameTimeThenStopsTheMusic)
{
    SoundManager* m = Make();
    m->PlayBGMusic();
    Frames(1);
    AudioSource* music = m->MusicSource();
    m->FadeBGMusic();
    Frames(30);
    // Half a second into the fade: already quieter, but not yet silent.
    const float midway = music->volume;
    EXPECT_LT(midway, SoundManager::kMusicVolume);
    EXPECT_GT(midway, 0.0f);

    Engine::Time::timeScale = 0.0f;
    Frames(60);
    // The volume must hold exactly through a second of paused frames, and the music must not be
    // stopped meanwhile.
    EXPECT_FLOAT_EQ(music->volume, midway);
    EXPECT_TRUE(music->isPlaying());

    Engine::Time::timeScale = 1.0f;
    // Three more seconds of game time are enough to finish the fade.
    Frames(180);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(m->m_bIsMenuMusicPlaying);
    // Once the music has stopped the source is back at full volume, so it is not left silent by
    // the fade; starting a track sets its own level.
    EXPECT_FLOAT_EQ(music->volume, 1.0f);

    // Nothing to fade while no music plays.
    m->FadeBGMusic();
    Frames(2);
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
}

TEST_F(SoundManagerTest, WithoutItsOwnEffectSourceItBorrowsTheInterfaces)
{
    GameObject* uiObject = GameObject::Create("RunUI");
    uiObject->SetActive(false);
    AudioSource* uiSource = Source(uiObject, false);
    uiObject->AddComponent<RunTestSupport::FakeUi>(log);
    // The interface has to be live before the manager's first frame, when the search for a source
    // takes place.
    uiObject->SetActive(true);

    SoundManager* m = Make();
    // Cleared before the first frame, so the manager finds its effect source missing.
    m->FXAudioSource = nullptr;
    Frames(1);
    EXPECT_EQ(m->FXAudioSource.get(), uiSource);
    m->PlaySound("Jump");
    EXPECT_EQ(mix->Live("Jump"), 1);
}

TEST_F(SoundManagerTest, ThePlayersDefaultHostSoundsThroughTheManager)
{
    // The returned pointer is not needed, because the default host finds the manager by itself.
    Make();
    PlayerHost& host = PlayerHost::Current();
    host.PlaySound("Jump");
    EXPECT_EQ(mix->Live("Jump"), 1);
    host.PlayLoopAudio("Rocket");
    EXPECT_TRUE(loop->isPlaying());
    host.StopLoopSound();
    EXPECT_FALSE(loop->isPlaying());
    host.PlayChaseSound();  // the chase lines are not voiced
    // Jump and Rocket make two; the stopped loop still counts and the chase sound adds none.
    EXPECT_EQ(Voices(), 2);
}

TEST_F(SoundManagerTest, TheChaseVariantIsDrawnFromOneToThree)
{
    SoundManager* m = Make();
    std::set<int> seen;
    // With 200 draws, missing one of three values by chance is next to impossible, while a 0 or a
    // 4 would show up as an extra member.
    for (int i = 0; i < 200; ++i) {
        m->RandomiseChaseSound();
        seen.insert(m->chaseIndex);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(SoundManagerTest, AnEnabledObjectSoundsItsSourceWhenEffectsAreOn)
{
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        Settings::SetIsSoundFxOn(on);
        GameObject* go = GameObject::Create("Popup");
        go->SetActive(false);
        AudioSource* src = Source(go, false);
        src->SetClip(SilentClip("Whoosh", 0.4f));
        // The source is assigned while the object is inactive, because the component uses it as
        // soon as it is enabled.
        go->AddComponent<SoundFXEnable>()->src = src;
        go->SetActive(true);
        // Source turned play on awake off, so a playing source here was started by SoundFXEnable.
        EXPECT_EQ(src->isPlaying(), on);
    }
}
