#include "platform/engine/PlayableDirector.h"

#include "platform/engine/Animator.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

std::shared_ptr<const TimelineAsset> Asset(std::string name, std::string_view json)
{
    auto parsed = JsonIO::Parse(json);
    EXPECT_TRUE(parsed) << parsed.error;
    std::string error;
    auto asset = TimelineAsset::FromJson(*parsed.value, std::move(name), &error);
    EXPECT_TRUE(asset) << error;
    return asset;
}

// A 2 s cutscene: the weapon shows from 0.5 to 1.0, a laugh at 0.25, a
// coin message at 1.5, the enemy plays "Hit" from the start.
constexpr std::string_view kCutscene = R"({
    "duration": 2.0,
    "tracks": [
        {"name": "EnemyAnimationTrack", "type": "animation", "clips": [{"start": 0, "duration": 1, "state": "Hit"}]},
        {"name": "WeaponActivationTrack", "type": "activation", "postPlayback": "Revert",
         "clips": [{"start": 0.5, "duration": 0.5}]},
        {"name": "Sound FX Track", "type": "audio", "clips": [{"start": 0.25, "duration": 0.5, "clip": "EnemyLaugh"}]},
        {"name": "Messages", "type": "signal", "markers": [{"time": 1.5, "method": "CoinUpdate", "parameter": "25"}]}
    ]})";

class Sounds : public ITimelineAudioReceiver {
public:
    std::vector<std::string> played;
    void PlayTimelineSound(std::string_view clipName) override { played.emplace_back(clipName); }
};

class Messages : public Component {
public:
    std::vector<std::string> got;
    Messages()
    {
        RegisterMethod("CoinUpdate", [this] {
            const AnimationEvent* e = AnimationEvent::Current();
            got.push_back(e ? e->stringParameter : "?");
        });
    }
};

}  // namespace

class TimelineTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        AnimationClip::ClearCache();
        TimelineAsset::ClearCache();
        auto hit = std::make_shared<AnimationClip>("HitClip");
        hit->SetLength(1.0f);
        AnimationClip::Register(hit);
        auto idle = std::make_shared<AnimationClip>("IdleClip");
        idle->SetLength(1.0f);
        idle->SetWrapMode(WrapMode::Loop);
        AnimationClip::Register(idle);

        weapon = GameObject::Create("Weapon");
        weapon->SetActive(false);
        enemy = GameObject::Create("Enemy")->AddComponent<Animator>();
        auto parsed = JsonIO::Parse(R"({"layers": [{"states": {"Idle": "IdleClip", "Hit": "HitClip"}}]})");
        enemy->SetRuntimeAnimatorController(AnimatorController::FromJson(*parsed.value, "Enemy", nullptr));

        auto* go = GameObject::Create("Cutscene");
        messages = go->AddComponent<Messages>();
        director = go->AddComponent<PlayableDirector>();
        director->SetPlayOnAwake(false);
        director->SetPlayableAsset(Asset("ZT_Hit", kCutscene));
        director->SetGenericBinding("EnemyAnimationTrack", enemy);
        director->SetGenericBinding("WeaponActivationTrack", weapon);
        director->SetGenericBinding("Sound FX Track", &sounds);
        director->clipStarted.push_back(
            [this](PlayableDirector&, const TimelineTrack& track, const TimelineClip&) { starts.Add(track.name); });
        director->stopped.push_back([this](PlayableDirector&) { ++stops; });
    }

    GameObject* weapon = nullptr;
    Animator* enemy = nullptr;
    Messages* messages = nullptr;
    PlayableDirector* director = nullptr;
    Sounds sounds;
    CallLog starts;
    int stops = 0;
};

TEST_F(TimelineTest, PlaysItsTracksOnceThroughAndStopsAtTheEnd)
{
    std::vector<PlayableBinding> outs = director->outputs();
    ASSERT_EQ(outs.size(), 4u);
    EXPECT_EQ(outs[2].streamName, "Sound FX Track");
    EXPECT_EQ(outs[2].type, TimelineTrackType::Audio);
    EXPECT_DOUBLE_EQ(director->duration(), 2.0);

    director->Play();
    // Clips at 0 act inside Play.
    EXPECT_EQ(starts.Count("EnemyAnimationTrack"), 1);
    EXPECT_TRUE(enemy->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
    Frames(20);  // 0.33 s
    EXPECT_EQ(sounds.played, std::vector<std::string>{"EnemyLaugh"});
    EXPECT_FALSE(weapon->activeSelf());
    Frames(20);  // 0.67 s
    EXPECT_TRUE(weapon->activeSelf());
    Frames(20);  // 1.0 s
    EXPECT_FALSE(weapon->activeSelf());
    Frames(40);  // past 1.67 s
    EXPECT_EQ(messages->got, std::vector<std::string>{"25"});
    EXPECT_EQ(director->state(), PlayState::Playing);
    Frames(30);  // past the end: None stops by itself
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    EXPECT_EQ(stops, 1);
    // Every start once, however many frames each clip lasted.
    EXPECT_EQ(starts.Count("EnemyAnimationTrack"), 1);
    EXPECT_EQ(starts.Count("WeaponActivationTrack"), 1);
    EXPECT_EQ(starts.Count("Sound FX Track"), 1);
    EXPECT_EQ(sounds.played.size(), 1u);
    Frames(30);
    EXPECT_EQ(stops, 1);
}

TEST_F(TimelineTest, LoopStartsEveryClipAgainAndHoldStaysAtTheEnd)
{
    director->SetExtrapolationMode(DirectorWrapMode::Loop);
    director->Play();
    Frames(150);  // 2.5 s: a second pass
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_NEAR(director->time(), 0.5, 0.02);
    EXPECT_EQ(starts.Count("EnemyAnimationTrack"), 2);
    EXPECT_EQ(sounds.played.size(), 2u);
    EXPECT_EQ(messages->got.size(), 1u);
    EXPECT_EQ(stops, 0);

    director->Stop();
    EXPECT_EQ(stops, 1);
    director->SetExtrapolationMode(DirectorWrapMode::Hold);
    director->Play();
    Frames(180);
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_DOUBLE_EQ(director->time(), 2.0);
    EXPECT_EQ(starts.Count("EnemyAnimationTrack"), 3);
}

TEST_F(TimelineTest, StopRevertsActivationAndPauseHoldsTheTime)
{
    director->Play();
    Frames(40);
    ASSERT_TRUE(weapon->activeSelf());
    director->Pause();
    const double t = director->time();
    Frames(30);
    EXPECT_DOUBLE_EQ(director->time(), t);
    EXPECT_EQ(director->state(), PlayState::Paused);
    director->Resume();
    Frames(1);
    EXPECT_GT(director->time(), t);
    director->Stop();
    EXPECT_FALSE(weapon->activeSelf());  // back to how it was before the play
    EXPECT_EQ(stops, 1);
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    director->Stop();  // stopping a stopped director tells no one
    EXPECT_EQ(stops, 1);
}

TEST_F(TimelineTest, UnboundAndDestroyedBindingsDoNothing)
{
    director->ClearGenericBinding("Sound FX Track");
    Destroy(weapon);
    Frames(1);
    director->Play();
    Frames(130);
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(starts.Count("Sound FX Track"), 1);  // the director still tells its listeners
    EXPECT_EQ(stops, 1);
}

TEST_F(TimelineTest, AStopFromAStartCallbackEndsThePass)
{
    director->clipStarted.push_back([](PlayableDirector& d, const TimelineTrack&, const TimelineClip&) { d.Stop(); });
    director->Play();
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_EQ(stops, 1);
    Frames(60);
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(TimelineTest, PlaysOnAwakeWhenAsked)
{
    auto* go = GameObject::Create("Auto");
    auto* auto_director = go->AddComponent<PlayableDirector>();
    auto_director->SetPlayableAsset(Asset("Auto", kCutscene));
    EXPECT_EQ(auto_director->state(), PlayState::Paused);
    Frames(1);
    EXPECT_EQ(auto_director->state(), PlayState::Playing);
    go->SetActive(false);  // a disabled director stops
    EXPECT_EQ(auto_director->state(), PlayState::Paused);
}

TEST_F(TimelineTest, FindsAssetsByNamePrefix)
{
    TimelineAsset::Register(Asset("ZT_Hit", kCutscene));
    TimelineAsset::Register(Asset("Hero_Home", R"({"duration": 1})"));
    TimelineAsset::Register(Asset("Hero_GameOver", R"({"duration": 3})"));
    auto hit = TimelineAsset::FindByPrefix("ZT_Hit");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name, "ZT_Hit");
    auto home = TimelineAsset::FindByPrefix("Hero_Home");
    ASSERT_TRUE(home);
    EXPECT_DOUBLE_EQ(home->duration, 1.0);
    EXPECT_FALSE(TimelineAsset::FindByPrefix("Nobody_"));
}

TEST_F(TimelineTest, FindsShippedFilesByPrefixInNameOrder)
{
    const auto root = std::filesystem::temp_directory_path() / "kodran-timeline-test";
    std::filesystem::create_directories(root / "Timelines");
    std::ofstream(root / "Timelines" / "ZT_Hit_B.json") << R"({"duration": 2})";
    std::ofstream(root / "Timelines" / "ZT_Hit_A.json") << R"({"duration": 1})";
    std::ofstream(root / "Timelines" / "ZT_Home.json") << R"({"duration": 3})";
    std::ofstream(root / "Timelines" / "notes.txt") << "not a timeline";
    ::setenv("KODRAN_DATA", root.c_str(), 1);
    Application::ResetFolders();
    EXPECT_EQ(TimelineAsset::ListNames(), (std::vector<std::string>{"ZT_Hit_A", "ZT_Hit_B", "ZT_Home"}));
    auto hit = TimelineAsset::FindByPrefix("ZT_Hit");
    ::unsetenv("KODRAN_DATA");
    Application::ResetFolders();
    std::filesystem::remove_all(root);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name, "ZT_Hit_A");
    EXPECT_DOUBLE_EQ(hit->duration, 1.0);
}

TEST_F(TimelineTest, RefusesBrokenDocuments)
{
    const char* bad[] = {
        R"([])",
        R"({"tracks": [{"type": "audio"}]})",
        R"({"tracks": [{"name": "T", "type": "video"}]})",
        R"({"tracks": [{"name": "T", "type": "activation", "clips": [{"start": 0}]}]})",
        R"({"tracks": [{"name": "T", "type": "activation", "clips": [{"start": -1, "duration": 1}]}]})",
        R"({"tracks": [{"name": "T", "type": "audio", "clips": [{"start": 0, "duration": 1}]}]})",
        R"({"tracks": [{"name": "T", "type": "animation", "clips": [{"start": 0, "duration": 1}]}]})",
        R"({"tracks": [{"name": "T", "type": "signal", "markers": [{"time": 1}]}]})",
        R"({"tracks": [{"name": "T", "type": "activation", "postPlayback": "Explode"}]})",
        R"({"duration": "long"})",
    };
    for (const char* text : bad) {
        auto parsed = JsonIO::Parse(text);
        ASSERT_TRUE(parsed) << text;
        std::string error;
        EXPECT_FALSE(TimelineAsset::FromJson(*parsed.value, "Bad", &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    EXPECT_FALSE(TimelineAsset::Load("NoSuchTimeline"));
}
