/*
 * Tests the state machine that picks clips from a controller document by means of parameters,
 * triggers, exit times and cross-fades. Most tests write a small controller as JSON over clips
 * registered in SetUp, set parameters, step frames at 60 per second, and read the current state or
 * the x position of the Body child. The clips hold Body at fixed positions, so a blend can be read
 * as a number. The last two tests drive the shipped hero controller through its moves. Changes
 * made through parameters take effect when a frame runs, while Play and CrossFade show at once.
 */
#include "platform/engine/Animator.h"

#include "support/EngineFixture.h"

#include <cmath>
#include <mutex>

using namespace Engine;

namespace {

// Collects what the engine logs while a test runs.
class LogCapture {
public:
    // Takes over the log sink until the destructor puts the previous one back. The sink captures
    // this, so the object must not be moved or outlived by it.
    LogCapture()
    {
        previous_ = Debug::SetSink([this](LogLevel level, std::string_view text) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { Debug::SetSink(previous_); }
    // Counts the lines of exactly this level that contain the part, so a test can look for a name
    // without knowing the whole message. The mutex is mutable so that this const method can lock
    // it.
    int Count(LogLevel level, std::string_view part) const
    {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& [l, t] : lines_) {
            n += (l == level && t.find(part) != std::string::npos) ? 1 : 0;
        }
        return n;
    }

private:
    Debug::Sink previous_;
    mutable std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

// Both keys have the same value, so x shows which clip is playing whatever its time is. In the
// fixture ClipA stands for 0, ClipB for 10 and ClipC for 20.
std::shared_ptr<AnimationClip> MakeClip(std::string name, float length, WrapMode mode, float bodyX)
{
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    clip->SetCurve("Body", "localPosition.x", AnimationCurve({{0.0f, bodyX}, {length, bodyX}}));
    clip->SetWrapMode(mode);
    return clip;
}

// For documents that are meant to be accepted: a refusal fails the test and prints the reader's
// reason.
std::shared_ptr<const AnimatorController> Controller(std::string_view json)
{
    auto parsed = JsonIO::Parse(json);
    EXPECT_TRUE(parsed) << parsed.error;
    std::string error;
    auto c = AnimatorController::FromJson(*parsed.value, "Test", &error);
    EXPECT_TRUE(c) << error;
    return c;
}

// Pulls an event's argument into a log so the test can see what arrived.
class Receiver : public Component {
public:
    CallLog* log = nullptr;
    // The methods are registered under the function names that the clip events use. The event is
    // fetched inside the callback, and a question mark in the log would mean that Step ran without
    // one.
    Receiver()
    {
        RegisterMethod("Step", [this] {
            const AnimationEvent* e = AnimationEvent::Current();
            log->Add("Step:" + (e ? e->stringParameter : std::string("?")));
        });
        RegisterMethod("Begin", [this] { log->Add("Begin"); });
    }
};

}  // namespace

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The caches are emptied first and the test clips registered afterwards. The controller
        // documents can then refer to them by name, with no files involved and nothing left over
        // from an earlier test.
        AnimationClip::ClearCache();
        AnimatorController::ClearCache();
        AnimationClip::Register(MakeClip("ClipA", 1.0f, WrapMode::Loop, 0.0f));
        AnimationClip::Register(MakeClip("ClipB", 0.5f, WrapMode::Once, 10.0f));
        AnimationClip::Register(MakeClip("ClipC", 1.0f, WrapMode::Loop, 20.0f));
        root = GameObject::Create("Hero");
        body = GameObject::Create("Body", &root->transform());
        animator = root->AddComponent<Animator>();
    }
    float BodyX() const { return body->transform().localPosition().x; }
    // Works for controllers whose states are called A, B and C; another name, or no state at all,
    // gives a question mark.
    std::string Current() const
    {
        const auto info = animator->GetCurrentAnimatorStateInfo(0);
        for (const char* n : {"A", "B", "C"}) {
            if (info.IsName(n)) {
                return n;
            }
        }
        return "?";
    }

    GameObject* root = nullptr;
    GameObject* body = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ATriggerIsUsedUpByTheOneTransitionItFires)
{
    // Both transitions wait for the same trigger. If the first did not use it up, the ten frames
    // below would carry the machine through B and on to C.
    animator->SetRuntimeAnimatorController(Controller(R"({
        "parameters": {"Go": "trigger"},
        "layers": [{"states": {"A": "ClipA", "B": "ClipC", "C": "ClipA"},
                    "transitions": [{"from": "A", "to": "B", "when": "Go"},
                                    {"from": "B", "to": "C", "when": "Go"}]}]})"));
    animator->SetTrigger("Go");
    Frames(10);
    EXPECT_EQ(Current(), "B");
    // Set a second time, the trigger now fires the transition out of B.
    animator->SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(Current(), "C");
    // Set and reset before a frame: nothing fires.
    animator->Play("A");
    animator->SetTrigger("Go");
    animator->ResetTrigger("Go");
    Frames(5);
    EXPECT_EQ(Current(), "A");
}

TEST_F(AnimatorTest, BoolTransitionThenExitTimeBringsItBack)
{
    animator->SetRuntimeAnimatorController(Controller(R"({
        "parameters": {"Flag": "bool"},
        "layers": [{"states": {"A": "ClipA", "B": "ClipB"},
                    "transitions": [{"from": "A", "to": "B", "when": ["Flag"]},
                                    {"from": "B", "to": "A", "exitTime": 1.0}]}]})"));
    Frames(5);
    EXPECT_EQ(Current(), "A");
    animator->SetBool("Flag", true);
    EXPECT_TRUE(animator->GetBool("Flag"));
    Frames(1);
    EXPECT_EQ(Current(), "B");
    // Cleared while B plays; otherwise A would go straight back to B after the return and the last
    // check would fail.
    animator->SetBool("Flag", false);
    // 0.4 s is 0.8 of the clip, short of the exit time of 1.0. The 8 frames after that bring it to
    // 0.53 s, past the end, and the machine goes back to A without a condition.
    Frames(24);  // 0.4 s of a 0.5 s clip
    EXPECT_EQ(Current(), "B");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.8f, 0.01f);
    Frames(8);
    EXPECT_EQ(Current(), "A");
}

TEST_F(AnimatorTest, StateNamesMatchShortAndFullPath)
{
    animator->SetRuntimeAnimatorController(Controller(R"({
        "layers": [{"name": "Base Layer", "defaultState": "B", "states": {"A": "ClipA", "B": "ClipB"}}]})"));
    // Read before a frame has run: the machine enters its default state as soon as the controller
    // is set, and that is B although A is listed first.
    const auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("B"));
    EXPECT_TRUE(info.IsName("Base Layer.B"));
    EXPECT_FALSE(info.IsName("A"));
    EXPECT_FALSE(info.IsName("Other Layer.B"));
    // The full path is the layer's name, a dot and the state's name. Both hashes come from the
    // same function, so game code can compute them ahead and compare numbers.
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.B"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("B"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    // No transition: the next state is empty and names nothing.
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).fullPathHash, 0);
    // An empty state must not match an empty name, or a check against an unset name would seem to
    // succeed.
    EXPECT_FALSE(animator->GetNextAnimatorStateInfo(0).IsName(""));
    // The hash of the full path works in place of the name, and the change shows without a frame.
    animator->Play(Animator::StringToHash("Base Layer.A"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
}

TEST_F(AnimatorTest, NormalizedTimeGrowsWithSpeed)
{
    animator->SetRuntimeAnimatorController(Controller(R"({
        "parameters": {"Mult": {"type": "float", "default": 1}},
        "layers": [{"states": {"A": {"clip": "ClipA", "speedParameter": "Mult"}, "B": {"clip": "ClipA", "speed": 2}}}]})"));
    // 30 frames are 0.5 s of a 1 s clip, multiplied by the animator's speed and the state's own. A
    // at animator speed 2 gives 1.0, and with Mult at 0.5 it gives 0.25. B has a fixed speed of 2
    // and gives 1.0 on its own. An animator speed of 0 stands still.
    struct Case {
        const char* state;
        float animatorSpeed;
        float mult;
        float expected;  // after 0.5 s
    } cases[] = {{"A", 1.0f, 1.0f, 0.5f}, {"A", 2.0f, 1.0f, 1.0f}, {"A", 1.0f, 0.5f, 0.25f},
                 {"B", 1.0f, 1.0f, 1.0f}, {"A", 0.0f, 1.0f, 0.0f}};
    for (const auto& c : cases) {
        // Starts the state from the beginning even when it is already current. The rows for A
        // follow one another, and without the restart their times would add up.
        animator->Play(c.state);
        animator->SetSpeed(c.animatorSpeed);
        animator->SetFloat("Mult", c.mult);
        Frames(30);
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, c.expected, 0.01f)
            << c.state << " speed " << c.animatorSpeed << " mult " << c.mult;
    }
}

TEST_F(AnimatorTest, AnEventFiresOncePerCrossingIncludingLoops)
{
    auto clip = MakeClip("Stepping", 0.5f, WrapMode::Loop, 0.0f);
    clip->AddEvent({0.25f, "Step", "left", 0.0f, 0});
    clip->AddEvent({0.0f, "Begin", "", 0.0f, 0});
    AnimationClip::Register(clip);
    CallLog log;
    // The log is assigned before the first frame, because the event at time 0 fires as soon as the
    // clip starts.
    root->AddComponent<Receiver>()->log = &log;
    animator->SetRuntimeAnimatorController(Controller(R"({"layers": [{"states": {"Walk": "Stepping"}}]})"));
    Frames(54);  // 0.9 s: crossings of 0.25 at 0.25 and 0.75, of 0 at 0 and 0.5
    EXPECT_EQ(log.Count("Step:left"), 2);
    EXPECT_EQ(log.Count("Begin"), 2);
    // One long frame crosses two loops: each crossing counts.
    log.entries.clear();
    // Raises the limit on the frame time above 1 s, so that the long frame below is not cut short.
    // It takes the clip from 0.9 s to 1.9 s, over the event at 1.25 and at 1.75.
    Time::maximumDeltaTime = 2.0f;
    Frames(1, 1.0f);
    EXPECT_EQ(log.Count("Step:left"), 2);
}

TEST_F(AnimatorTest, CrossFadeBlendsThePoseAndReportsTheNextState)
{
    animator->SetRuntimeAnimatorController(Controller(R"({"layers": [{"states": {"A": "ClipA", "C": "ClipC"}}]})"));
    Frames(1);
    EXPECT_FLOAT_EQ(BodyX(), 0.0f);
    animator->CrossFade("C", 0.5f);
    // The fade is under way before a frame has run. Until it ends, the old state remains the
    // current one and the target is reported as the next.
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("C"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
    Frames(15);
    // 15 frames are 0.25 s, half of the fade, so x is half of 0 plus half of 20.
    EXPECT_NEAR(BodyX(), 10.0f, 0.5f);
    const auto clips = animator->GetCurrentAnimatorClipInfo(0);
    // Lists the clip of the current state only, not the one fading in; its weight has dropped to a
    // half by now.
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip->name(), "ClipA");
    EXPECT_NEAR(clips[0].weight, 0.5f, 0.05f);
    // Brings the total to 35 frames, or 0.58 s, past the end of the fade, so C is now the current
    // state at full weight.
    Frames(20);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("C"));
    EXPECT_FLOAT_EQ(BodyX(), 20.0f);
}

TEST_F(AnimatorTest, OverrideClipReplacesTheStatesClip)
{
    animator->SetRuntimeAnimatorController(Controller(R"({"layers": [{"states": {"A": "ClipA"}}]})"));
    AnimatorOverrideController overrides;
    // The override is keyed by the name of the clip it replaces, not by the state. The new clip
    // holds Body at 7, so the position shows which one is used, and clearing the overrides brings
    // back 0.
    overrides.Set("ClipA", MakeClip("Downloaded", 1.0f, WrapMode::Loop, 7.0f));
    animator->SetOverrides(overrides);
    Frames(1);
    EXPECT_FLOAT_EQ(BodyX(), 7.0f);
    animator->ClearOverrides();
    Frames(1);
    EXPECT_FLOAT_EQ(BodyX(), 0.0f);
}

TEST_F(AnimatorTest, DisablingRestartsTheMachineUnlessAskedToKeepIt)
{
    animator->SetRuntimeAnimatorController(Controller(R"({
        "parameters": {"Flag": "bool"},
        "layers": [{"states": {"A": "ClipA", "C": "ClipC"}, "transitions": [{"from": "A", "to": "C", "when": "Flag"}]}]})"));
    animator->SetBool("Flag", true);
    Frames(2);
    // The machine has to be away from its default state, or the checks on keeping and restarting
    // could not tell the two apart.
    ASSERT_EQ(Current(), "C");
    animator->SetKeepAnimatorStateOnDisable(true);
    // Goes off through the object here and through the component below, so both ways of disabling
    // are covered.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(Current(), "C");
    animator->SetKeepAnimatorStateOnDisable(false);
    animator->SetEnabled(false);
    Frames(3);  // a disabled animator does not move
    animator->SetEnabled(true);
    // Without the keep setting the machine is back in its default state and the parameters at
    // their defaults. Flag has to go too, since a true value would lead from A to C again on the
    // next frame.
    EXPECT_EQ(Current(), "A");
    EXPECT_FALSE(animator->GetBool("Flag"));
}

TEST_F(AnimatorTest, MissingControllerIsLoggedAndTheComponentStaysInert)
{
    LogCapture logs;
    // The failed load is reported by the return value and by one error line that contains the
    // name.
    EXPECT_FALSE(animator->LoadController("NoSuchController"));
    EXPECT_EQ(logs.Count(LogLevel::Error, "NoSuchController"), 1);
    // With no controller there are no parameters or states, so these calls change nothing: the
    // bool still reads false and the state hash stays 0.
    animator->SetBool("Anything", true);
    animator->SetTrigger("Jump");
    animator->Play("Run");
    Frames(5);
    EXPECT_FALSE(animator->GetBool("Anything"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, 0);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(BodyX(), 0.0f);
}

TEST_F(AnimatorTest, UnknownParameterIsAWarningOnce)
{
    LogCapture logs;
    animator->SetRuntimeAnimatorController(Controller(R"({"parameters": {"Flag": "bool"},
        "layers": [{"states": {"A": "ClipA"}}]})"));
    // Game code may set a parameter every frame, so three calls with the same unknown name must
    // give a single warning.
    for (int i = 0; i < 3; ++i) {
        animator->SetBool("Nope", true);
    }
    animator->SetFloat("Flag", 1.0f);  // the right name with the wrong type
    // The wrong type is reported like an unknown name, with the parameter's name in quotes, and
    // neither call moves the machine.
    EXPECT_EQ(logs.Count(LogLevel::Warning, "'Nope'"), 1);
    EXPECT_EQ(logs.Count(LogLevel::Warning, "'Flag'"), 1);
    EXPECT_FALSE(animator->GetBool("Nope"));
    Frames(2);
    EXPECT_EQ(Current(), "A");
}

TEST_F(AnimatorTest, BadControllerDocumentsAreRefused)
{
    // Valid JSON throughout, so the controller reader has to find the mistake. Less obvious ones
    // are a transition with neither a condition nor an exit time, a trigger compared with a
    // number, and a threshold that is not a number. Names of states and parameters have to exist
    // in the same document.
    const char* bad[] = {
        R"([])",
        R"({"layers": []})",
        R"({"layers": [{"states": {}}]})",
        R"({"parameters": {"X": "colour"}, "layers": [{"states": {"A": "ClipA"}}]})",
        R"({"layers": [{"states": {"A": "ClipA"}, "transitions": [{"from": "A", "to": "Z", "exitTime": 1}]}]})",
        R"({"layers": [{"states": {"A": "ClipA"}, "transitions": [{"from": "Q", "to": "A", "exitTime": 1}]}]})",
        R"({"layers": [{"states": {"A": "ClipA"}, "transitions": [{"from": "A", "to": "A"}]}]})",
        R"({"layers": [{"states": {"A": "ClipA"}, "transitions": [{"to": "A", "when": "Missing"}]}]})",
        R"({"parameters": {"T": "trigger"}, "layers": [{"states": {"A": "ClipA"}, "transitions": [{"to": "A", "when": "T > 1"}]}]})",
        R"({"parameters": {"F": "float"}, "layers": [{"states": {"A": "ClipA"}, "transitions": [{"to": "A", "when": "F > x"}]}]})",
        R"({"layers": [{"defaultState": "Nope", "states": {"A": "ClipA"}}]})",
    };
    for (const char* text : bad) {
        auto parsed = JsonIO::Parse(text);
        ASSERT_TRUE(parsed) << text;
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(*parsed.value, "Bad", &error)) << text;
        // A refusal must also give a reason.
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(AnimatorTest, ConditionsCompareNumbers)
{
    // Transitions without a from state apply whichever state is current. Conditions in a list must
    // hold together, and a condition can be written as text or as an object.
    animator->SetRuntimeAnimatorController(Controller(R"({
        "parameters": {"Speed": "float", "Lane": "int"},
        "layers": [{"states": {"A": "ClipA", "B": "ClipB", "C": "ClipC"},
                    "transitions": [{"to": "B", "when": ["Speed > 0.5", "Lane != 0"]},
                                    {"to": "C", "when": {"parameter": "Lane", "mode": "Equals", "threshold": 0}}]}]})"));
    // Set before the first frame because an int starts at 0, and Lane equal to 0 would take the
    // machine straight to C.
    animator->SetInteger("Lane", 2);
    Frames(2);
    EXPECT_EQ(Current(), "A");  // Speed is not above 0.5 yet
    // Now 0.6 is above 0.5 and Lane is 2, so both conditions of the first transition hold.
    animator->SetFloat("Speed", 0.6f);
    Frames(1);
    EXPECT_EQ(Current(), "B");
    EXPECT_EQ(animator->GetInteger("Lane"), 2);
    // This breaks the first transition's condition and meets the second one's, which leads from B
    // to C.
    animator->SetInteger("Lane", 0);
    Frames(1);
    EXPECT_EQ(Current(), "C");
}

// The shipped hero controller, driven the way the player controller drives it.
class HeroAnimatorTest : public EngineFixture {
protected:
    // Builds the parts that the hero's clips move, under the names the tests look up. Loading is
    // asserted, because without the controller the animator stays inert and the checks on states
    // would fail with no clear cause.
    void SetUp() override
    {
        EngineFixture::SetUp();
        hero = GameObject::Create("Hero");
        auto* bodyGo = GameObject::Create("Body", &hero->transform());
        bodyGo->transform().SetLocalPosition({0, 1, 0});
        for (const char* part : {"Head", "ArmL", "ArmR", "LegL", "LegR"}) {
            GameObject::Create(part, &bodyGo->transform());
        }
        animator = hero->AddComponent<Animator>();
        ASSERT_TRUE(animator->LoadController("Hero"));
    }
    // Takes the short state name or the full path with the layer in front.
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }
    // The path goes from the hero down, with slashes between names, and must lead to an existing
    // part because the result is dereferenced.
    Transform& Part(const char* path) const { return *hero->transform().Find(path); }

    GameObject* hero = nullptr;
    Animator* animator = nullptr;
};

TEST_F(HeroAnimatorTest, RunsJumpsRollsAndDies)
{
    LogCapture logs;
    EXPECT_TRUE(In("Idle"));
    animator->SetBool("IsRunning", true);
    animator->SetTrigger("StartRun");
    Frames(20);
    EXPECT_TRUE(In("Base Layer.Run"));
    // Legs swing while running.
    const float legBefore = Part("Body/LegL").localRotation().x;
    Frames(15);
    // Compares the x component of the rotation over 15 frames, or 0.25 s, to show that the run
    // clip really moves the leg and not just that the state has changed.
    EXPECT_GT(std::fabs(Part("Body/LegL").localRotation().x - legBefore), 0.05f);

    animator->SetTrigger("ShouldJump");
    animator->SetBool("isJumping", true);
    // Six frames leave time for the blend, since a state becomes current when the blend into it
    // has ended.
    Frames(6);
    EXPECT_TRUE(In("Jump"));
    Frames(60);  // airborne as long as the jump lasts
    EXPECT_TRUE(In("Jump"));
    // The jump lasts as long as this flag is set and not for a fixed time; clearing it lets the
    // hero go back to running.
    animator->SetBool("isJumping", false);
    Frames(10);
    EXPECT_TRUE(In("Run"));

    animator->SetTrigger("Roll");
    Frames(1);
    // One frame in, the roll is still blending, so it is the next state and not yet the current
    // one. Five frames later it has taken over.
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Base Layer.Roll"));
    Frames(5);
    EXPECT_TRUE(In("Roll"));
    // No parameter is cleared here: the roll ends by itself and returns to the run within these 45
    // frames.
    Frames(45);
    EXPECT_TRUE(In("Run"));

    animator->SetBool("MoveLeft", true);
    Frames(6);
    EXPECT_TRUE(In("JumpLeft"));
    // The flag goes off while the side jump is playing, and the state finds its own way back to
    // the run.
    animator->SetBool("MoveLeft", false);
    Frames(30);
    EXPECT_TRUE(In("Run"));

    animator->SetBool("Dead", true);
    Frames(10);
    EXPECT_TRUE(In("Death"));
    animator->SetTrigger("ShouldJump");  // ignored while dead
    Frames(10);
    EXPECT_TRUE(In("Death"));
    // An unknown parameter or a wrong type is logged as a warning, so none here means the names
    // used above fit the shipped controller.
    EXPECT_EQ(logs.Count(LogLevel::Warning, "[Animator]"), 0);
}

TEST_F(HeroAnimatorTest, RidesAndRollsOnTheBoard)
{
    animator->SetBool("IsRunning", true);
    Frames(20);
    // The trigger starts the ride and the flag stays on for as long as it lasts.
    animator->SetTrigger("StartFrisbee");
    animator->SetBool("IsFrisbeeOn", true);
    Frames(20);
    EXPECT_TRUE(In("Ride"));
    animator->SetTrigger("Roll");
    Frames(6);
    // The same Roll trigger that leads to Roll from the run leads to this state from the ride, so
    // the outcome depends on where the machine stands.
    EXPECT_TRUE(In("Bike_slide"));
    Frames(60);
    // The slide ends by itself and returns to the ride, not to the run, as the board flag is still
    // on.
    EXPECT_TRUE(In("Ride"));
    // IsRunning has stayed on since the start, so leaving the board leads back to Run.
    animator->SetBool("IsFrisbeeOn", false);
    Frames(20);
    EXPECT_TRUE(In("Run"));
}
