/*
 * Plays timelines described in JSON through a PlayableDirector and checks what reaches the bound
 * objects and when. The first fixture covers the built-in tracks, which drive an animator, an
 * activated object, a sound receiver and a method call, and also how assets are found and refused.
 * The second registers a track kind of its own, whose clips write each call into a journal. Tracks
 * find their targets by track name through SetGenericBinding. Time moves only through Frames, at
 * 60 frames a second, so frame counts in the tests stand for seconds.
 */
#include "platform/engine/PlayableDirector.h"

#include "platform/engine/Animator.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

// Builds an asset straight from text, without files or the registry, and puts the parser's or the
// timeline's own message into the failure.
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

// Stands in for the audio side: it keeps the clip names in the order they were asked for and plays
// nothing.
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
            // The event is there to be read while the method is being called. Without one a
            // question mark is recorded, so finding 25 in the list proves that the marker's
            // parameter came through.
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
        // Clips and timelines are cached for the whole process, so entries from an earlier test
        // could otherwise answer a lookup in this one.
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
        // Starts inactive, so that the activation clip makes a visible difference and Revert has a
        // state to go back to.
        weapon->SetActive(false);
        enemy = GameObject::Create("Enemy")->AddComponent<Animator>();
        // The state names are what the timeline asks for; each maps to one of the clips registered
        // above, so those have to be registered first.
        auto parsed = JsonIO::Parse(R"({"layers": [{"states": {"Idle": "IdleClip", "Hit": "HitClip"}}]})");
        enemy->SetRuntimeAnimatorController(AnimatorController::FromJson(*parsed.value, "Enemy", nullptr));

        auto* go = GameObject::Create("Cutscene");
        messages = go->AddComponent<Messages>();
        director = go->AddComponent<PlayableDirector>();
        // Each test decides for itself when the director starts.
        director->SetPlayOnAwake(false);
        director->SetPlayableAsset(Asset("ZT_Hit", kCutscene));
        // The Messages track gets no binding: its marker reaches the component that sits on the
        // director's own object.
        director->SetGenericBinding("EnemyAnimationTrack", enemy);
        director->SetGenericBinding("WeaponActivationTrack", weapon);
        director->SetGenericBinding("Sound FX Track", &sounds);
        // Counts the starts by track name, so a clip that starts again on a later frame shows up
        // as a second entry.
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
    // Outputs follow the order of the tracks in the document, so index 2 is the sound track.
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
    // The clip covers 0.5 up to but not including 1.0, so at 60 frames the weapon is already off
    // again.
    Frames(20);  // 1.0 s
    EXPECT_FALSE(weapon->activeSelf());
    Frames(40);  // past 1.67 s
    EXPECT_EQ(messages->got, std::vector<std::string>{"25"});
    EXPECT_EQ(director->state(), PlayState::Playing);
    Frames(30);  // past the end: None stops by itself
    EXPECT_EQ(director->state(), PlayState::Paused);
    // The stop at the end also rewinds, so the next Play begins at the start.
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    EXPECT_EQ(stops, 1);
    // Every start once, however many frames each clip lasted.
    EXPECT_EQ(starts.Count("EnemyAnimationTrack"), 1);
    EXPECT_EQ(starts.Count("WeaponActivationTrack"), 1);
    EXPECT_EQ(starts.Count("Sound FX Track"), 1);
    EXPECT_EQ(sounds.played.size(), 1u);
    // A director that has stopped does not report the end again on later frames.
    Frames(30);
    EXPECT_EQ(stops, 1);
}

TEST_F(TimelineTest, LoopStartsEveryClipAgainAndHoldStaysAtTheEnd)
{
    director->SetExtrapolationMode(DirectorWrapMode::Loop);
    director->Play();
    Frames(150);  // 2.5 s: a second pass
    EXPECT_EQ(director->state(), PlayState::Playing);
    // 2.5 s into a loop of 2 s leaves 0.5 s; the tolerance is a little over one frame.
    EXPECT_NEAR(director->time(), 0.5, 0.02);
    EXPECT_EQ(starts.Count("EnemyAnimationTrack"), 2);
    EXPECT_EQ(sounds.played.size(), 2u);
    // The marker sits at 1.5, which the second pass has not reached, while the clips at 0 and 0.25
    // have come round twice.
    EXPECT_EQ(messages->got.size(), 1u);
    EXPECT_EQ(stops, 0);

    director->Stop();
    EXPECT_EQ(stops, 1);
    director->SetExtrapolationMode(DirectorWrapMode::Hold);
    director->Play();
    // 180 frames are 3 s, one more than the timeline lasts. Hold pins the time at the end and
    // still counts as playing, so no stop is reported.
    Frames(180);
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_DOUBLE_EQ(director->time(), 2.0);
    EXPECT_EQ(starts.Count("EnemyAnimationTrack"), 3);
}

TEST_F(TimelineTest, StopRevertsActivationAndPauseHoldsTheTime)
{
    director->Play();
    // 40 frames are 0.67 s, in the middle of the weapon's clip, so the stop below has an active
    // object to put back.
    Frames(40);
    ASSERT_TRUE(weapon->activeSelf());
    director->Pause();
    const double t = director->time();
    Frames(30);
    EXPECT_DOUBLE_EQ(director->time(), t);
    // Pause and Stop both end in the Paused state. They differ in the time, which Pause keeps and
    // Stop sets to 0, and in the stopped callback, which the count below shows only for Stop.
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
    // The binding still names the destroyed weapon, and the director has to notice that when the
    // activation clip starts. The frame after it lets the destruction take effect before playing.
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
    // The enemy's clip starts at 0, so this listener calls Stop while Play is still running. The
    // pass has to end there: one stop is reported, and the laugh at 0.25 is never reached in the
    // 60 frames below.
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
    // The asset is set after the component was added and still plays, because the automatic start
    // waits for the first frame.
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
    // Both names share the prefix Hero_, so a lookup needs enough of the name to tell them apart.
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
    // Written with B before A, so that the sorted result can't come from the order of creation.
    // The durations differ to show which file was really read.
    std::ofstream(root / "Timelines" / "ZT_Hit_B.json") << R"({"duration": 2})";
    std::ofstream(root / "Timelines" / "ZT_Hit_A.json") << R"({"duration": 1})";
    std::ofstream(root / "Timelines" / "ZT_Home.json") << R"({"duration": 3})";
    std::ofstream(root / "Timelines" / "notes.txt") << "not a timeline";
    ::setenv("KODRAN_DATA", root.c_str(), 1);
    Application::ResetFolders();
    // The names come without the extension, and files that are not JSON are left out.
    EXPECT_EQ(TimelineAsset::ListNames(), (std::vector<std::string>{"ZT_Hit_A", "ZT_Hit_B", "ZT_Home"}));
    auto hit = TimelineAsset::FindByPrefix("ZT_Hit");
    ::unsetenv("KODRAN_DATA");
    Application::ResetFolders();
    std::filesystem::remove_all(root);
    // Asserted only after the variable and the folder have been cleaned up, because a failing
    // ASSERT leaves the test at once and would pass both on to later tests.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name, "ZT_Hit_A");
    EXPECT_DOUBLE_EQ(hit->duration, 1.0);
}

TEST_F(TimelineTest, RefusesBrokenDocuments)
{
    // Each document breaks one rule: a root that is no object, a missing name, an unknown type, a
    // missing duration, a negative start, a clip without its sound or state, a marker without a
    // method, an unknown postPlayback, a custom track without trackType, and a duration that is no
    // number.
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
        R"({"tracks": [{"name": "T", "type": "custom", "clips": []}]})",
        R"({"duration": "long"})",
    };
    for (const char* text : bad) {
        auto parsed = JsonIO::Parse(text);
        // The text itself has to parse, so that the refusal below comes from the timeline rules
        // and not from the JSON syntax.
        ASSERT_TRUE(parsed) << text;
        std::string error;
        EXPECT_FALSE(TimelineAsset::FromJson(*parsed.value, "Bad", &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    EXPECT_FALSE(TimelineAsset::Load("NoSuchTimeline"));
}

// ---------------------------------------------------------------- custom tracks

namespace {

// A kind whose clips write what happens to them into one shared list, as
// "<label> <event>"; a clip with "stop": true stops its director when processed.
struct Journal {
    std::vector<std::string> lines;
    // One entry here and in clipTimes for each processed frame, in step with the frame lines.
    std::vector<Object*> playerData;
    std::vector<double> clipTimes;
    // Used only by clips that stop their director; while it is null they just record.
    PlayableDirector* director = nullptr;
    // Matches whole lines, so the label and the event must both agree.
    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
};

class JournalBehaviour : public PlayableBehaviour {
public:
    JournalBehaviour(Journal& j, std::string label, bool stop) : journal_(j), label_(std::move(label)), stop_(stop) {}
    void OnBehaviourPlay(const FrameData&) override { journal_.lines.push_back(label_ + " play"); }
    void ProcessFrame(const FrameData& info, Object* playerData) override
    {
        journal_.lines.push_back(label_ + " frame");
        journal_.playerData.push_back(playerData);
        journal_.clipTimes.push_back(info.clipTime);
        // Called from inside the director's own frame, with this behaviour still active. The
        // recording is done first, so the journal shows the frame that caused the stop.
        if (stop_ && journal_.director) {
            journal_.director->Stop();
        }
    }
    void OnBehaviourPause(const FrameData&) override { journal_.lines.push_back(label_ + " pause"); }

private:
    Journal& journal_;
    std::string label_;
    bool stop_;
};

// Holds what was read from the document and makes a new behaviour on every call, so no state
// passes from one play to the next.
class JournalClip : public PlayableAsset {
public:
    JournalClip(Journal& j, std::string label, bool stop) : journal_(j), label_(std::move(label)), stop_(stop) {}
    std::shared_ptr<PlayableBehaviour> CreatePlayable() const override
    {
        return std::make_shared<JournalBehaviour>(journal_, label_, stop_);
    }

private:
    Journal& journal_;
    std::string label_;
    bool stop_;
};

// Links the document to the code: trackType in the JSON is matched with TypeName, and each clip's
// JSON is then handed to CreateClip.
class JournalTrack : public TrackAsset {
public:
    explicit JournalTrack(Journal& j) : journal_(j) {}
    std::string_view TypeName() const override { return "JournalTrack"; }
    std::shared_ptr<const PlayableAsset> CreateClip(const Json& clip, std::string* error) const override
    {
        // The label is required, and refusing means returning null with a reason in error, which a
        // later test finds in the log. A missing stop counts as false.
        const auto label = clip.find("label");
        if (label == clip.end() || !label->is_string()) {
            *error = "a journal clip needs a label";
            return nullptr;
        }
        return std::make_shared<JournalClip>(journal_, label->get<std::string>(), clip.value("stop", false));
    }

private:
    Journal& journal_;
};

// "long" spans 0.2 to 0.7 s; "blink" lasts a millisecond, less than a frame.
constexpr std::string_view kJournalTimeline = R"({
    "duration": 1.5,
    "tracks": [{"name": "Notes", "type": "custom", "trackType": "JournalTrack", "clips": [
        {"start": 0.2, "duration": 0.5, "label": "long"},
        {"start": 1.0, "duration": 0.001, "label": "blink"}]}]})";

// Has no behaviour of its own; the tests only compare its address with the player data that the
// clips receive.
class Bound : public Component {};

}  // namespace

class TimelineCustomTrackTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Shared by all tests of this fixture, so lines from the one before have to go.
        journal = {};
        // The registry outlives the test: the kind writes into a journal that does too.
        TimelineAsset::RegisterTrackType(std::make_shared<JournalTrack>(journal));
        auto* go = GameObject::Create("Director");
        director = go->AddComponent<PlayableDirector>();
        director->SetPlayOnAwake(false);
        bound = GameObject::Create("Bound")->AddComponent<Bound>();
        journal.director = director;
        // The sink captures this fixture, so TearDown must take it out again before the fixture is
        // gone.
        Debug::SetSink([this](LogLevel, std::string_view text) { logged.emplace_back(text); });
    }
    void TearDown() override
    {
        Debug::SetSink({});
        EngineFixture::TearDown();
    }

    static inline Journal journal;
    PlayableDirector* director = nullptr;
    Bound* bound = nullptr;
    std::vector<std::string> logged;
};

TEST_F(TimelineCustomTrackTest, EachClipIsPlayedProcessedEveryActiveFrameAndPausedWithItsBinding)
{
    director->SetGenericBinding("Notes", bound);
    director->Play(Asset("Journal", kJournalTimeline));
    // 100 frames are 1.67 s, beyond the duration of 1.5 s.
    Frames(100);  // past the end: the director has stopped

    // 0.5 s at 60 frames a second, give or take the frame each edge falls in.
    const int longFrames = journal.Count("long frame");
    EXPECT_GE(longFrames, 29);
    EXPECT_LE(longFrames, 31);
    // A clip shorter than a frame is still processed, exactly once.
    EXPECT_EQ(journal.Count("blink frame"), 1);
    std::vector<std::string> edges;
    for (const auto& line : journal.lines) {
        // Frame lines are dropped because their number may vary by one; the order of the edges may
        // not.
        if (!line.ends_with(" frame")) {
            edges.push_back(line);
        }
    }
    EXPECT_EQ(edges, (std::vector<std::string>{"long play", "long pause", "blink play", "blink pause"}));
    for (Object* data : journal.playerData) {
        EXPECT_EQ(data, bound);
    }
    // Clip time counts from the clip's own start at 0.2 s, not from that of the timeline, so the
    // first value is less than one frame.
    EXPECT_GE(journal.clipTimes.front(), 0.0);
    EXPECT_LT(journal.clipTimes.front(), 1.0 / 60.0);
    EXPECT_TRUE(logged.empty());
}

TEST_F(TimelineCustomTrackTest, AStopPausesWhatPlaysAndEveryPassMakesFreshBehaviours)
{
    director->SetGenericBinding("Notes", bound);
    director->SetExtrapolationMode(DirectorWrapMode::Loop);
    director->Play(Asset("Journal", kJournalTimeline));
    Frames(30);  // 0.5 s: inside "long"
    ASSERT_EQ(journal.Count("long play"), 1);
    director->Stop();
    // A stop in the middle of a clip still delivers its pause, as the last thing in the journal.
    EXPECT_EQ(journal.lines.back(), "long pause");

    journal.lines.clear();
    director->Play();
    Frames(120);  // 2 s: the first pass, then 0.5 s of the second
    // The second pass has entered the long clip at 1.7 s but leaves it only at 2.2 s, hence two
    // plays and one pause. The short clip would come round again at 2.5 s.
    EXPECT_EQ(journal.Count("long play"), 2);
    EXPECT_EQ(journal.Count("blink frame"), 1);
    EXPECT_EQ(journal.Count("long pause"), 1);
}

TEST_F(TimelineCustomTrackTest, ABehaviourThatStopsTheDirectorEndsThePassSafely)
{
    director->SetGenericBinding("Notes", bound);
    director->Play(Asset("Stopper", R"({"duration": 1, "tracks": [{"name": "Notes", "type": "custom",
        "trackType": "JournalTrack", "clips": [{"start": 0.1, "duration": 0.5, "label": "s", "stop": true}]}]})"));
    Frames(30);
    // One frame and one pause: the behaviour is not processed again after its own stop, and the
    // pause is not delivered twice.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"s play", "s frame", "s pause"}));
    EXPECT_EQ(director->state(), PlayState::Paused);
}

TEST_F(TimelineCustomTrackTest, UnknownKindsAndUnfitClipsAreWarnedOnlyWhenTheTrackIsBound)
{
    // The first track names a kind that nobody registered. The second has a known kind, with one
    // clip that lacks its label and one that is complete.
    constexpr std::string_view kMixed = R"({"duration": 1, "tracks": [
        {"name": "Ghost", "type": "custom", "trackType": "NobodysTrack", "clips": [{"start": 0, "duration": 1}]},
        {"name": "Notes", "type": "custom", "trackType": "JournalTrack", "clips": [
            {"start": 0, "duration": 0.5},
            {"start": 0, "duration": 0.5, "label": "fit"}]}]})";
    director->Play(Asset("Mixed", kMixed));
    // 70 frames are 1.17 s, so each play runs past the one-second end before the next begins.
    Frames(70);
    EXPECT_TRUE(logged.empty());  // unbound: nothing to play, nothing to say
    EXPECT_TRUE(journal.lines.empty());

    director->SetGenericBinding("Ghost", bound);
    director->SetGenericBinding("Notes", bound);
    director->Play();
    Frames(70);
    ASSERT_EQ(logged.size(), 2u);
    // The warnings come in track order, one for the unknown kind and one for the unfit clip.
    EXPECT_NE(logged[0].find("NobodysTrack"), std::string::npos);
    EXPECT_NE(logged[1].find("needs a label"), std::string::npos);
    // A refused clip does not take its neighbour along; the complete one still plays.
    EXPECT_EQ(journal.Count("fit play"), 1);

    // Read once per asset: a second play says nothing new.
    director->Play();
    Frames(70);
    EXPECT_EQ(logged.size(), 2u);
}

TEST_F(TimelineCustomTrackTest, BuiltInNamesCannotBeTaken)
{
    for (const char* taken : {"animation", "activation", "audio", "signal", "custom"}) {
        // A well-formed kind whose only fault is the name it reports, so the refusal can have no
        // other cause.
        class Named : public TrackAsset {
        public:
            explicit Named(std::string n) : name_(std::move(n)) {}
            std::string_view TypeName() const override { return name_; }
            std::shared_ptr<const PlayableAsset> CreateClip(const Json&, std::string*) const override { return {}; }

        private:
            std::string name_;
        };
        EXPECT_FALSE(TimelineAsset::RegisterTrackType(std::make_shared<Named>(taken))) << taken;
    }
    EXPECT_FALSE(TimelineAsset::RegisterTrackType(nullptr));
    // The refusals leave the kind registered in SetUp in place.
    EXPECT_EQ(TimelineAsset::FindTrackType("JournalTrack")->TypeName(), "JournalTrack");
    EXPECT_EQ(logged.size(), 5u);  // each refusal says why
}
