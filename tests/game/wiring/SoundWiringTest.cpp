/*
 * Checks that the sounds the game asks for exist, and that they reach the sound manager from the
 * run and from cutscenes. The tests set SoundWiring's clip table against the shipped files and
 * timelines, then build the manager and play through it. The last one counts what a recording
 * mixer was told to start.
 */
#include "game/wiring/SoundWiring.h"

#include "game/templates/CutSceneTemplates.h"
#include "game/templates/HeroTemplate.h"
#include "run/chase/PlayerAnimation.h"
#include "run/cutscene/TimeLineController.h"
#include "run/support/RunFixture.h"
#include "world/SoundClips.h"
#include "world/SoundFXClip.h"
#include "world/SoundFXTrack.h"

#include "platform/engine/Audio.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/TimelineAsset.h"
#include "profile/Settings.h"

#include "support/RecordingMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class SoundWiringTest : public RunTestSupport::RunTest {
protected:
    // Build fills these static hooks. Emptying them keeps later tests from calling a manager that
    // is gone.
    ~SoundWiringTest() override { PlayerAnimation::sounds = {}; }
};

bool InTable(const std::vector<AudioClipSet>& table, std::string_view name)
{
    return std::any_of(table.begin(), table.end(), [&](const AudioClipSet& s) { return s.audioName == name; });
}

}  // namespace

TEST_F(SoundWiringTest, EveryNameTheGameAsksForHasAShippedSound)
{
    const std::vector<AudioClipSet> table = SoundWiring::ClipTable();
    for (std::string_view name :
         {SoundClips::Thud, SoundClips::Power, SoundClips::Coin, SoundClips::Jump, SoundClips::Roll, SoundClips::Lanes,
          SoundClips::Missions, SoundClips::Play, SoundClips::Store, SoundClips::Rewards, SoundClips::GameStart,
          SoundClips::Hit, SoundClips::Squirt, SoundClips::EnemyLaugh, SoundClips::EnemyRun, SoundClips::Dizzy,
          SoundClips::Rocket, SoundClips::EnemyTaunt1, SoundClips::EnemyTaunt2, SoundClips::EnemyTaunt3,
          SoundClips::EnemyTaunt4, SoundClips::EnemyLaugh2, SoundClips::Coconut, SoundClips::GunShot,
          SoundClips::Scratching, SoundClips::Eating, SoundClips::StoreUnlock}) {
        EXPECT_TRUE(InTable(table, name)) << name;
    }
    // Cutscenes name their own sounds too.
    EXPECT_TRUE(InTable(table, "Caught"));
    for (const AudioClipSet& set : table) {
        // A row maps the name the game asks for to a file name, and the two may differ, so finding
        // a name in the table does not yet prove that its file exists.
        EXPECT_TRUE(Engine::AudioClip::Load("Sounds/" + set.FileName)) << set.audioName << " -> " << set.FileName;
    }
    // Songs are loaded by their own name, without a row in the table.
    for (std::string_view song : {SoundClips::Theme, SoundClips::InGame}) {
        EXPECT_TRUE(Engine::AudioClip::Load("Sounds/" + std::string(song))) << song;
    }
}

TEST_F(SoundWiringTest, TheBuiltManagerPlaysEffectsLoopsAndTheCharactersLaugh)
{
    Engine::GameObject* root = SoundWiring::Build();
    SoundManager* m = root->GetComponent<SoundManager>();
    ASSERT_EQ(SoundManager::instance, m);
    ASSERT_TRUE(m->FXAudioSource && m->LoopAudioSource && m->MusicSource());
    // Effects and music need separate sources, so that one can play without taking over the
    // other's.
    EXPECT_NE(m->FXAudioSource.get(), m->MusicSource());

    m->PlayLoopAudio(SoundClips::Rocket);
    EXPECT_TRUE(m->LoopAudioSource->isPlaying());
    m->PlayBGMusic();
    EXPECT_TRUE(m->MusicSource()->isPlaying());
    // Still playing after the music began: the loop has a source of its own.
    EXPECT_TRUE(m->LoopAudioSource->isPlaying());

    ASSERT_TRUE(PlayerAnimation::sounds.isSoundFxOn && PlayerAnimation::sounds.playSound);
    EXPECT_EQ(PlayerAnimation::sounds.isSoundFxOn(), Settings::IsSoundFxOn());
    PlayerAnimation::sounds.playSound(SoundClips::EnemyLaugh);
    // Shows that the hook led to this manager: the clip it holds under that name is loaded once
    // the laugh was asked for.
    EXPECT_TRUE(m->GetAudioSetWithFileName("EnemyLaugh")->IsDownloaded());
}

TEST_F(SoundWiringTest, EveryShippedCutsceneCueIsATableSoundAuthoredToBeHeardOnce)
{
    SoundWiring::Build();
    const std::vector<AudioClipSet> table = SoundWiring::ClipTable();
    int cues = 0;
    for (const std::string& name : Engine::TimelineAsset::ListNames()) {
        const auto asset = Engine::TimelineAsset::Load(name);
        ASSERT_TRUE(asset) << name;
        for (const Engine::TimelineTrack& track : asset->tracks) {
            // Picked by its authored name, then checked by type, so a sound track saved with the
            // wrong type fails instead of being skipped unseen.
            if (track.name != "Sound FX Track") {
                continue;
            }
            EXPECT_EQ(track.type, Engine::TimelineTrackType::Custom) << name;
            EXPECT_EQ(track.customType, SoundFXTrack::kTypeName) << name;
            for (const Engine::TimelineClip& clip : track.clips) {
                std::string error;
                // Parsed by the clip's own reader, so data it refuses fails here with its message.
                const auto cue = SoundFXClip::FromJson(clip.data, &error);
                ASSERT_TRUE(cue) << name << ": " << error;
                EXPECT_TRUE(InTable(table, cue->template_.soundclip)) << name << ": " << cue->template_.soundclip;
                // A cue sounds on every frame it is active: shorter than a
                // frame at any rate we draw, it sounds once.
                EXPECT_LT(clip.duration, 1.0 / 240.0) << name;
                ++cues;
            }
        }
    }
    EXPECT_GT(cues, 0);  // the loop above found the cutscenes
}

TEST_F(SoundWiringTest, AnOpeningCutsceneSoundsEachOfItsCuesOnceThroughTheManager)
{
    // The engine takes ownership of the mixer, while the log is shared, so the test can still read
    // it.
    auto mix = std::make_shared<MixerLog>();
    Engine::Audio::SetMixer(std::make_unique<RecordingMixer>(mix));
    Settings::SetIsSoundFxOn(true);
    SoundWiring::Build();
    // The templates are registered before the cutscene is loaded, since it builds its actors from
    // them.
    HeroTemplate::RegisterHeroTemplate();
    CutSceneTemplates::RegisterCutSceneTemplates();
    auto* controller = Engine::GameObject::Create("TimeLines")->AddComponent<TimeLineController>();
    Frames(1);

    controller->LoadCutScene("A");  // a laugh at 0.4 s, the start call at 1.2 s
    // Runs well past both cues, so a cue that sounded again would raise its count above one.
    Seconds(4.0f);
    EXPECT_EQ(mix->Started(std::string(SoundClips::EnemyLaugh)), 1);
    EXPECT_EQ(mix->Started(std::string(SoundClips::GameStart)), 1);
    // The world goes first, so its audio sources are gone before the recording mixer is taken
    // away.
    Engine::ResetWorld();
    Engine::Audio::SetMixer(nullptr);
}
