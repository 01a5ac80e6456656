/*
 * Builds the scene's sound object and the table that turns a sound's name into its file. Build
 * creates the three audio sources, gives the manager the table from ClipTable, and only then
 * switches the object on. After that the character animation reaches the manager through two
 * function slots, which look it up at each call.
 */
#include "game/wiring/SoundWiring.h"

#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "profile/Settings.h"
#include "run/chase/PlayerAnimation.h"
#include "world/SoundClips.h"
#include "world/SoundFXTrack.h"

#include <string>

namespace SoundWiring {

namespace {

// Outfits with a voice of their own; "P" answers for every "P_" outfit.
constexpr std::string_view kVoicedOutfits[] = {"ZT", "QV", "XQ", "P"};

// Play-on-awake is turned off so that switching the finished object on does not start a source by
// itself.
Engine::AudioSource* Source(Engine::GameObject* on, bool loop)
{
    auto* source = on->AddComponent<Engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = loop;
    return source;
}

}  // namespace

std::vector<AudioClipSet> ClipTable()
{
    // The table comes to 44 rows: 27 shared names, 5 for the interface and cutscenes, and 3 for
    // each of the 4 voices. The clip pointer starts null in each row; only the name and the file
    // are given.
    std::vector<AudioClipSet> table;
    auto add = [&](std::string_view name, std::string_view file) {
        table.push_back({nullptr, std::string(name), std::string(file)});
    };
    for (std::string_view name :
         {SoundClips::Thud, SoundClips::Power, SoundClips::Coin, SoundClips::Jump, SoundClips::Roll,
          SoundClips::Lanes, SoundClips::Missions, SoundClips::Play, SoundClips::Store, SoundClips::Rewards,
          SoundClips::GameStart, SoundClips::Hit, SoundClips::Squirt, SoundClips::EnemyLaugh, SoundClips::EnemyRun,
          SoundClips::Dizzy, SoundClips::Rocket, SoundClips::EnemyTaunt1, SoundClips::EnemyTaunt2,
          SoundClips::EnemyTaunt3, SoundClips::EnemyTaunt4, SoundClips::EnemyLaugh2, SoundClips::Coconut,
          SoundClips::GunShot, SoundClips::Scratching, SoundClips::Eating, SoundClips::StoreUnlock}) {
        add(name, name);
    }
    // The interface's and the cutscenes' own.
    for (std::string_view name : {"Caught", "Magnet", "Click", "Countdown", "GameOver"}) {
        add(name, name);
    }
    for (std::string_view voice : kVoicedOutfits) {
        // Each voice gets three names but two files. For "ZT", the hit name with "_ZT" behind it
        // and the same name with "ZT_" in front both lead to one hit file; the store sound has
        // only the first form.
        const std::string hit = std::string(SoundClips::Hit) + "_" + std::string(voice);
        const std::string store = std::string(SoundClips::Store) + "_" + std::string(voice);
        add(hit, hit);
        add(store, store);
        // The end-of-run check asks by "<short>_hit" whether the character has a cry.
        add(std::string(voice) + "_" + std::string(SoundClips::Hit), hit);
    }
    return table;
}

Engine::GameObject* Build()
{
    // Before any cutscene is played: their sound cues are tracks of this kind.
    SoundFXTrack::Register();
    Engine::GameObject* root = Engine::GameObject::Create("SoundManager");
    // Kept inactive while it is put together, so the manager is not switched on before its sources
    // and its table are set.
    root->SetActive(false);
    Source(root, true);  // the music
    Engine::AudioSource* fx = Source(Engine::GameObject::Create("FXAudioSource", &root->transform()), false);
    Engine::AudioSource* loop = Source(Engine::GameObject::Create("LoopAudioSource", &root->transform()), true);
    auto* manager = root->AddComponent<SoundManager>();
    manager->FXAudioSource = fx;
    manager->LoopAudioSource = loop;
    manager->AudioClipList = ClipTable();
    root->SetActive(true);

    PlayerAnimation::sounds.isSoundFxOn = [] { return Settings::IsSoundFxOn(); };
    // The manager is looked up at each sound, so the slot holds no pointer to a manager of an
    // earlier scene; with none alive the sound is dropped.
    PlayerAnimation::sounds.playSound = [](std::string_view clip) {
        if (SoundManager::instance) {
            SoundManager::instance->PlaySound(clip);
        }
    };
    return root;
}

}  // namespace SoundWiring
