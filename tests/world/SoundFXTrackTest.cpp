// The cutscene sound track end to end: SoundFXTrack, SoundFXClip and
// SoundFXBehaviour on a director bound to a real sound manager.
#include "world/SoundFXTrack.h"

#include "run/support/RunFixture.h"
#include "world/SoundFXClip.h"
#include "world/SoundManager.h"

#include "platform/engine/Audio.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayableDirector.h"
#include "profile/Settings.h"

#include "support/RecordingMixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Engine::GameObject;

namespace {

// Parses a timeline and reports a parse or shape error as a test failure. The checks do not stop
// the function, so the asset is returned even when it is null.
std::shared_ptr<const Engine::TimelineAsset> Timeline(std::string_view json)
{
    auto parsed = Engine::JsonIO::Parse(json);
    EXPECT_TRUE(parsed) << parsed.error;
    std::string error;
    auto asset = Engine::TimelineAsset::FromJson(*parsed.value, "SoundCheck", &error);
    EXPECT_TRUE(asset) << error;
    return asset;
}

// One cue as the shipped cutscenes author it (a millisecond, heard once),
// and one that lasts three frames (from 0.105 s to 0.155 s at 60 a second).
constexpr std::string_view kCues = R"({"duration": 0.5, "tracks": [{"name": "Sound FX Track",
    "type": "custom", "trackType": "SoundFXTrack", "clips": [
        {"start": 0.3, "duration": 0.001, "template": {"soundclip": "Jump"}},
        {"start": 0.105, "duration": 0.05, "template": {"soundclip": "Thud"}},
        {"start": 0.2, "duration": 0.001, "template": {"soundclip": ""}},
        {"start": 0.2, "duration": 0.001, "template": {"soundclip": "NotInTheTable"}}]}]})";

// Sets up a live SoundManager with two silent clips and a director that waits for Play. Sounds go
// to a recording mixer, and the tests count what it was asked to start.
class SoundFXTrackTest : public RunTestSupport::RunTest {
protected:
    SoundFXTrackTest()
    {
        // The mixer gets its own reference to the log, so the log can still be read whatever
        // happens to the mixer. Member initialisers have already run, so mix is not null here.
        Engine::Audio::SetMixer(std::make_unique<RecordingMixer>(mix));
        Settings::SetIsSoundFxOn(true);
        // Has to come before Timeline is called, because the JSON names its track kind as
        // SoundFXTrack.
        SoundFXTrack::Register();

        GameObject* root = GameObject::Create("SoundManager");
        // Inactive until the source and the clip table are filled in, so the manager wakes with
        // its setup complete.
        root->SetActive(false);
        auto* fx = GameObject::Create("FX", &root->transform())->AddComponent<Engine::AudioSource>();
        fx->playOnAwake = false;
        manager = root->AddComponent<SoundManager>();
        manager->FXAudioSource = fx;
        manager->AudioClipList = {{SilentClip("Jump", 0.3f), "Jump", "Jump"},
                                  {SilentClip("Thud", 0.3f), "Thud", "Thud"}};
        root->SetActive(true);

        director = GameObject::Create("Cutscene")->AddComponent<Engine::PlayableDirector>();
        director->SetPlayOnAwake(false);
    }
    ~SoundFXTrackTest() override
    {
        Engine::Debug::SetSink({});
        // The world goes first, while the mixer is still there for the sources being torn down.
        Engine::ResetWorld();
        Engine::Audio::SetMixer(nullptr);
    }

    std::shared_ptr<MixerLog> mix = std::make_shared<MixerLog>();
    SoundManager* manager = nullptr;
    Engine::PlayableDirector* director = nullptr;
};

}  // namespace

TEST_F(SoundFXTrackTest, EachCueSoundsThroughTheBoundManagerOnEveryFrameItIsActive)
{
    director->SetGenericBinding("Sound FX Track", manager);
    director->Play(Timeline(kCues));
    // 40 frames are about 0.67 s, longer than the 0.5 s timeline, so it plays to its end.
    Frames(40);
    EXPECT_EQ(mix->Started("Jump"), 1);
    // Frames 7, 8 and 9 fall at about 0.117, 0.133 and 0.150 s, inside the cue; frame 6 at 0.100
    // and frame 10 at 0.167 are outside.
    EXPECT_EQ(mix->Started("Thud"), 3);
    EXPECT_EQ(mix->voices.size(), 4u);  // the empty and unknown names sound nothing

    // The manager's own switch holds for cutscenes too.
    Settings::SetIsSoundFxOn(false);
    // Play without an asset runs the timeline given earlier once more, and the count must stay at
    // 4.
    director->Play();
    Frames(40);
    EXPECT_EQ(mix->voices.size(), 4u);
}

TEST_F(SoundFXTrackTest, OnlyASoundManagerBoundToTheTrackIsAskedToPlay)
{
    std::vector<std::string> logged;
    Engine::Debug::SetSink([&](Engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
    // Its object, or another component on it, is not the manager.
    director->SetGenericBinding("Sound FX Track", manager->gameObject());
    director->Play(Timeline(kCues));
    Frames(40);
    director->SetGenericBinding("Sound FX Track", manager->FXAudioSource.get());
    director->Play();
    Frames(40);
    EXPECT_TRUE(mix->voices.empty());
    // A binding of the wrong kind is passed over quietly, without a log line that would repeat on
    // each active frame.
    EXPECT_TRUE(logged.empty());
}

TEST_F(SoundFXTrackTest, AClipReadsItsTemplateAndRefusesOtherShapes)
{
    std::string error;
    auto clip = SoundFXClip::FromJson(Engine::Json::parse(R"({"template": {"soundclip": "Start"}})"), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->template_.soundclip, "Start");
    EXPECT_EQ(clip->clipCaps(), Engine::ClipCaps::All);
    // The playable is handed out as a base pointer; the cast proves its kind before the copied
    // name is read.
    auto made = std::dynamic_pointer_cast<SoundFXBehaviour>(clip->CreatePlayable());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->soundclip, "Start");

    // In turn: no template, a template that is not an object, a name that is not a string, and a
    // root that is not an object. Each must return null and fill in the error.
    for (const char* bad : {R"({})", R"({"template": "Start"})", R"({"template": {"soundclip": 7}})", R"([])"}) {
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_FALSE(SoundFXClip::FromJson(Engine::Json::parse(bad), &error));
        EXPECT_FALSE(error.empty());
    }
    // A well-formed name can still be refused for its length: 200 characters are too many.
    const std::string longName(200, 'a');
    EXPECT_FALSE(SoundFXClip::FromJson(Engine::Json{{"template", {{"soundclip", longName}}}}, &error));
}

TEST_F(SoundFXTrackTest, RegisteringTwiceKeepsTheKind)
{
    const auto first = Engine::TimelineAsset::FindTrackType(SoundFXTrack::kTypeName);
    ASSERT_TRUE(first);
    SoundFXTrack::Register();
    // The same pointer must come back, so a second registration does not replace the first.
    EXPECT_EQ(Engine::TimelineAsset::FindTrackType(SoundFXTrack::kTypeName), first);
}
