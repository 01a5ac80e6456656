/*
 * Plays small cutscenes built in memory and checks that each announces its end on the TimeLineEnd
 * topic exactly once, whether it runs out, is skipped or does not exist. Templates registered by
 * RegisterCutScene are loaded by name through the controller; in each, a timeline track switches
 * off an object carrying a TimeEndChecker when time is up. The fixture records every announced
 * type in tts and can unload the cutscene from inside the message callback. The last two tests
 * leave the topic aside and cover playing by index and the TimeLineBinder.
 */
#include "run/cutscene/TimeLineController.h"

#include "run/cutscene/TimeEndChecker.h"
#include "run/cutscene/TimeLineBinder.h"
#include "run/support/RunFixture.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "platform/engine/Templates.h"

#include <memory>
#include <string>
#include <vector>

using Engine::GameObject;
using Engine::TimelineAsset;

namespace {

// One frame at 60 per second, so frame counts below turn into seconds when divided by 60.
constexpr float kDt = 1.0f / 60.0f;

// A cutscene of `seconds` whose end checker the timeline switches off.
std::shared_ptr<const TimelineAsset> EndingTimeline(const std::string& name, double seconds)
{
    // The clip covers the whole duration, so the bound object stays on throughout, and the
    // Inactive setting turns it off only once the timeline is over.
    const Engine::Json doc{
        {"duration", seconds},
        {"tracks",
         {{{"name", "EndTrack"},
           {"type", "activation"},
           {"postPlayback", "Inactive"},
           {"clips", {{{"start", 0}, {"duration", seconds}}}}}}}};
    std::string error;
    auto asset = TimelineAsset::FromJson(doc, name, &error);
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. A failed
    // parse is reported with its error text and a null asset is returned.
    EXPECT_TRUE(asset) << error;
    return asset;
}

void RegisterCutScene(const std::string& name, TimeLineType type, double seconds)
{
    auto asset = EndingTimeline(name, seconds);
    // Every load builds fresh objects, while the asset is captured once and shared between them.
    Engine::Templates::Register("CutScene/" + name, [name, type, asset] {
        GameObject* root = GameObject::Create(name);
        auto* director = root->AddComponent<Engine::PlayableDirector>();
        GameObject* end = GameObject::Create("End", &root->transform());
        end->AddComponent<TimeEndChecker>()->timeLineType = type;
        // The binding is found by track name, so "EndTrack" must match the name given in
        // EndingTimeline; otherwise the checker would never be switched off.
        director->SetGenericBinding("EndTrack", end);
        director->SetPlayableAsset(asset);
        return root;
    });
}

class TimeLineControllerTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        ui = GameObject::Create("UI")->AddComponent<RunTestSupport::FakeUi>(log);
        parent = GameObject::Create("Cutscenes");
        controller = GameObject::Create("TimeLines")->AddComponent<TimeLineController>();
        controller->timeLineParent = parent;
        // Gives the new components a frame to start before a test calls them.
        Frames(1);
        ends = Orvel::MessageBroker::Subscribe(Orvel::Messages::TimeLineEnd,
                                               [this](std::string_view, const Orvel::MessageParameters* p) {
                                                   // A message without a type is recorded as -1, so it
                                                   // cannot be mistaken for 0, the type of an opening
                                                   // cutscene.
                                                   tts.push_back(p && p->contains("tt") ? (*p)["tt"].get<int>() : -1);
                                                   if (unloadOnEnd) {
                                                       // This unloads while the controller may still be in
                                                       // the middle of publishing, so the controller has to
                                                       // cope with losing its timeline inside its own call.
                                                       controller->UnloadTimeLine();
                                                   }
                                               });
        // The names follow the controller's pattern: LoadCutScene("T") looks for CutScene_T, and
        // LoadEndCutScene adds _Win or _Lose according to its second argument.
        RegisterCutScene("CutScene_T", TimeLineType::Start, 2.0);
        RegisterCutScene("CutScene_T_Win", TimeLineType::End, 2.0);
        RegisterCutScene("CutScene_T_Lose", TimeLineType::End, 2.0);
    }

    RunTestSupport::FakeUi* ui = nullptr;
    GameObject* parent = nullptr;
    TimeLineController* controller = nullptr;
    Orvel::Subscription ends;
    std::vector<int> tts;
    bool unloadOnEnd = true;  // as the interface answers
};

}  // namespace

TEST_F(TimeLineControllerTest, AMissingCutSceneEndsAtOnceWithItsType)
{
    EXPECT_EQ(TimeLineController::instance, controller);
    controller->LoadCutScene("NONE");
    // The end is published within the call itself, with no frame in between, so whoever waits for
    // the cutscene is not left waiting. Opening cutscenes report 0 and closing ones 2.
    EXPECT_EQ(tts, std::vector<int>{0});
    EXPECT_EQ(controller->loadedTimeLine.get(), nullptr);
    EXPECT_EQ(log.Count("ui.ShowTimeLineHUD:on:0"), 0) << "no HUD for a cutscene that is not there";

    controller->LoadEndCutScene("NONE", true, false);
    EXPECT_EQ(tts, (std::vector<int>{0, 2}));
    EXPECT_EQ(log.Count("ui.ShowTimeLineHUD:on:2"), 0);
}

TEST_F(TimeLineControllerTest, ALoadedCutSceneIsPlacedAndShowsTheHud)
{
    controller->LoadCutScene("T");
    GameObject* loaded = controller->loadedTimeLine.get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->transform().parent(), &parent->transform());
    EXPECT_EQ(loaded->transform().localPosition(), (Engine::Vector3{0.0f, 0.0f, -2000.0f}));
    EXPECT_EQ(log.Count("ui.ShowTimeLineHUD:on:0"), 1);
    EXPECT_TRUE(tts.empty());

    // The closing cutscene is loaded over the opening one with no stop in between. The pointer is
    // fetched again afterwards because the earlier object has been replaced.
    controller->LoadEndCutScene("T", false, false);
    loaded = controller->loadedTimeLine.get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name(), "CutScene_T_Lose");
    EXPECT_NEAR(loaded->transform().localEulerAngles().y, 270.0f, 0.01f);
    EXPECT_TRUE(tts.empty()) << "replacing the opening cutscene does not end it";
}

TEST_F(TimeLineControllerTest, ASkipPublishesTheCurrentTypeOnce)
{
    struct Case {
        bool end;
        int tt;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 2}}) {
        SCOPED_TRACE(c.tt);
        // Runs both with a listener that unloads on the message and with one that does nothing;
        // the controller must let go of the cutscene either way.
        for (bool answered : {true, false}) {
            tts.clear();
            unloadOnEnd = answered;
            if (c.end) {
                controller->LoadEndCutScene("T", true, true);
            } else {
                controller->LoadCutScene("T");
            }
            // Ten frames are a sixth of a second, well before the natural end at two seconds.
            Frames(10, kDt);
            controller->StopTimeLine();
            EXPECT_EQ(tts, std::vector<int>{c.tt});
            EXPECT_EQ(controller->loadedTimeLine.get(), nullptr);
            // Three more seconds carry the clock past the natural end, and a second stop follows.
            // Neither may add another entry.
            Frames(180, kDt);
            controller->StopTimeLine();
            EXPECT_EQ(tts, std::vector<int>{c.tt}) << "the skipped cutscene never ends again";
        }
    }
}

TEST_F(TimeLineControllerTest, APlayedCutScenePublishesItsEndOnce)
{
    for (bool answered : {true, false}) {
        SCOPED_TRACE(answered);
        tts.clear();
        unloadOnEnd = answered;
        controller->LoadEndCutScene("T", true, false);
        // 110 frames are about 1.83 seconds, just short of the two-second end; the next 20 bring
        // it to about 2.17, just past it.
        Frames(110, kDt);
        EXPECT_TRUE(tts.empty());
        Frames(20, kDt);
        EXPECT_EQ(tts, std::vector<int>{2});
        // A late tap on the HUD and the unload add nothing.
        controller->StopTimeLine();
        controller->UnloadTimeLine();
        Frames(10, kDt);
        EXPECT_EQ(tts, std::vector<int>{2});
    }
}

TEST_F(TimeLineControllerTest, TheHomeTimelinesPlayByIndexClampedToTheLast)
{
    auto* director = GameObject::Create("Home")->AddComponent<Engine::PlayableDirector>();
    controller->playableDirectors.push_back(director);
    controller->PlayFromTimelines(0);  // nothing to play
    for (int i = 0; i < 3; ++i) {
        controller->timelines.push_back(EndingTimeline("Home" + std::to_string(i), 5.0));
    }
    // Index 7 is beyond the three entries and is clamped to 2, which selects Home2. The earlier
    // call with an empty list had no entry to clamp to and has to return quietly.
    controller->PlayFromTimelines(7);
    ASSERT_TRUE(director->playableAsset());
    EXPECT_EQ(director->playableAsset()->name, "Home2");
    controller->PlayFromTimelines(1);
    EXPECT_EQ(director->playableAsset()->name, "Home1");
}

TEST_F(TimeLineControllerTest, TheBinderIgnoresASecondTimelineUntilStopped)
{
    GameObject* obj = GameObject::Create("Binder");
    auto* director = obj->AddComponent<Engine::PlayableDirector>();
    auto* binder = obj->AddComponent<TimeLineBinder>();
    binder->timelineAssets = {EndingTimeline("ZZ_Home", 3.0), EndingTimeline("ZZ_Hit", 3.0)};
    Frames(1);
    EXPECT_EQ(TimeLineBinder::instance, binder);
    // The two words are joined to the asset name ZZ_Hit, and the last argument chooses looping.
    // Since this timeline loops, it holds the binder until StopTimeLine is called, and the request
    // for Home before that is dropped rather than queued.
    binder->PlayTimeLine("ZZ", "Hit", nullptr, nullptr, nullptr, true);
    ASSERT_TRUE(director->playableAsset());
    EXPECT_EQ(director->playableAsset()->name, "ZZ_Hit");
    EXPECT_EQ(director->extrapolationMode(), Engine::DirectorWrapMode::Loop);
    EXPECT_FLOAT_EQ(binder->playDuration, 3.0f);
    binder->PlayTimeLine("ZZ", "Home", nullptr, nullptr, nullptr, false);
    EXPECT_EQ(director->playableAsset()->name, "ZZ_Hit");
    binder->StopTimeLine();
    binder->PlayTimeLine("ZZ", "Home", nullptr, nullptr, nullptr, false);
    EXPECT_EQ(director->playableAsset()->name, "ZZ_Home");
    EXPECT_EQ(director->extrapolationMode(), Engine::DirectorWrapMode::None);
}
