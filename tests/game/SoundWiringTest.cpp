/*
 * Checks the sound table against the clips that can really be loaded, then builds the sound
 * manager and plays through it. The first test needs only the table; the second follows an effect
 * from the PlayerAnimation hooks that the build fills to the manager's own clip sets.
 */
#include "game/SoundWiring.h"

#include "run/PlayerAnimation.h"
#include "run/support/RunFixture.h"
#include "world/SoundClips.h"

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "profile/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class SoundWiringTest : public RunTestSupport::RunTest {
protected:
    // The hooks are static and outlive a test, so they are emptied here; otherwise the next test
    // would start with those of this one.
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
    // The reverse check: each row of the table, asked for above or not, must name a file that
    // loads.
    for (const AudioClipSet& set : table) {
        EXPECT_TRUE(Engine::AudioClip::Load("Sounds/" + set.FileName)) << set.audioName << " -> " << set.FileName;
    }
    // The two songs are loaded by their own names, without going through the table.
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
    // Music and effects need separate sources, so that neither takes the other's place.
    EXPECT_NE(m->FXAudioSource.get(), m->MusicSource());

    m->PlayLoopAudio(SoundClips::Rocket);
    EXPECT_TRUE(m->LoopAudioSource->isPlaying());
    m->PlayBGMusic();
    EXPECT_TRUE(m->MusicSource()->isPlaying());
    // The loop was started first and must play on once the music starts.
    EXPECT_TRUE(m->LoopAudioSource->isPlaying());

    ASSERT_TRUE(PlayerAnimation::sounds.isSoundFxOn && PlayerAnimation::sounds.playSound);
    EXPECT_EQ(PlayerAnimation::sounds.isSoundFxOn(), Settings::IsSoundFxOn());
    PlayerAnimation::sounds.playSound(SoundClips::EnemyLaugh);
    // The hook returns nothing to check, so the clip being present in the manager's set stands for
    // the sound having got through.
    EXPECT_TRUE(m->GetAudioSetWithFileName("EnemyLaugh")->IsDownloaded());
}
