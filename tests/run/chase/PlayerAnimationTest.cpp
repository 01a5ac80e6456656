/*
 * Checks one animation wrapper over two back ends: an Animator with a controller, and legacy
 * clips. With the Animator, an action sets parameters and the wrapper itself takes some of them
 * back on later frames, so the tests choose carefully between reading at once and stepping first.
 * With legacy clips the same calls play and stop clips and must leave the Animator's parameters
 * alone. The sound hooks are static and shared by all wrappers, and a laugh goes through them.
 */
#include "run/chase/PlayerAnimation.h"

#include "platform/engine/AnimationClip.h"
#include "support/EngineFixture.h"

#include <functional>
#include <map>
#include <string>

using Engine::Animator;
using Engine::GameObject;

namespace {

// A chaser on the hero's rig with the chasers' controller.
class PlayerAnimationTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        go = GameObject::Create("Chaser");
        auto* body = GameObject::Create("Body", &go->transform());
        body->transform().SetLocalPosition({0, 1, 0});
        for (const char* part : {"Head", "ArmL", "ArmR", "LegL", "LegR"}) {
            GameObject::Create(part, &body->transform());
        }
        animator = go->AddComponent<Animator>();
        // The controller has to be loaded before the wrapper is added, because the wrapper
        // initialises and sets Wait as soon as it is enabled.
        ASSERT_TRUE(animator->LoadController("Chaser"));
        anim = go->AddComponent<PlayerAnimation>();
    }
    void TearDown() override
    {
        // The hooks outlive the test that sets them, and the laugh test's lambdas refer to its
        // local variables. Clearing them here keeps a later call from reaching variables that are
        // gone.
        PlayerAnimation::sounds = {};
        EngineFixture::TearDown();
    }
    // Looks at the current state of layer 0. During a fade that is still the state being left, so
    // tests step enough frames for the fade to end.
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    // Takes all the bools together, so a test can also notice one that changed when it should not
    // have.
    std::map<std::string, bool> Bools() const
    {
        std::map<std::string, bool> out;
        for (const char* b : {"Jump", "Roll", "MoveLeft", "MoveRight", "Idle", "Tired", "Wait", "DidReact"}) {
            out[b] = animator->GetBool(b);
        }
        return out;
    }

    GameObject* go = nullptr;
    Animator* animator = nullptr;
    PlayerAnimation* anim = nullptr;
};

}  // namespace

TEST_F(PlayerAnimationTest, EnablingInitialisesAndShowsWait)
{
    EXPECT_EQ(anim->PlayerAnimator(), animator);
    // The states are hashed with their layer in front and Wait by its bare name. The two forms
    // give different hashes and cannot be swapped.
    EXPECT_EQ(anim->slideHash, Animator::StringToHash("Base Layer.Roll"));
    EXPECT_EQ(anim->rightStrafeHash, Animator::StringToHash("Base Layer.MoveRight"));
    EXPECT_EQ(anim->waitHash, Animator::StringToHash("Wait"));
    EXPECT_TRUE(animator->GetBool("Wait"));

    // Set by hand so that the second enabling has something to clear: it must drop DidReact and
    // raise Wait again, not just keep what was there.
    animator->SetBool("DidReact", true);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(animator->GetBool("DidReact"));
    EXPECT_TRUE(animator->GetBool("Wait"));
}

TEST_F(PlayerAnimationTest, EachActionSetsItsParameters)
{
    struct Case {
        const char* name;
        std::function<void(PlayerAnimation&)> act;
        std::map<std::string, bool> changed;  // against the state after enabling (Wait on)
    };
    // An empty list means that the action must end exactly where enabling left things, with Wait
    // still on. A Stop call therefore has to undo its own bool and no other.
    const Case cases[] = {
        {"strafe right", [](PlayerAnimation& a) { a.Strafe(true); }, {{"MoveRight", true}}},
        {"strafe left", [](PlayerAnimation& a) { a.Strafe(false); }, {{"MoveLeft", true}}},
        {"jump", [](PlayerAnimation& a) { a.Jump(); }, {{"Jump", true}}},
        {"slide", [](PlayerAnimation& a) { a.Slide(); }, {{"Roll", true}}},
        {"idle", [](PlayerAnimation& a) { a.ShowIdle(); }, {{"Idle", true}}},
        {"tired", [](PlayerAnimation& a) { a.ShowTired(); }, {{"Tired", true}}},
        {"run clears idle and wait", [](PlayerAnimation& a) { a.ShowIdle(); a.Run(); }, {{"Wait", false}}},
        {"stop wait", [](PlayerAnimation& a) { a.StopWait(); }, {{"Wait", false}}},
        {"stop jump", [](PlayerAnimation& a) { a.Jump(); a.StopJump(); }, {}},
        {"stop strafe", [](PlayerAnimation& a) { a.Strafe(true); a.Strafe(false); a.StopStrafe(); }, {}},
        {"stop slide", [](PlayerAnimation& a) { a.Slide(); a.StopSlide(); }, {}},
        {"stop tired", [](PlayerAnimation& a) { a.ShowTired(); a.StopTired(); }, {}},
        {"stop idle", [](PlayerAnimation& a) { a.ShowIdle(); a.StopIdle(); }, {}},
        {"attack", [](PlayerAnimation& a) { a.ShowIdle(); a.Attack(); }, {{"Wait", false}, {"DidReact", true}}},
        {"defeat", [](PlayerAnimation& a) { a.Defeat(); }, {{"Wait", false}, {"DidReact", true}}},
        {"reset", [](PlayerAnimation& a) { a.Jump(); a.Slide(); a.Strafe(true); a.Strafe(false); a.ShowTired(); a.ResetValues(); },
         {{"Wait", false}, {"Idle", true}}},
        {"idle() is legacy only", [](PlayerAnimation& a) { a.Idle(); }, {}},
    };
    // Each case starts from a newly enabled wrapper. No frame is stepped between the action and
    // the check, so the bools are read before the wrapper can take any of them back.
    for (const Case& c : cases) {
        SetUp();
        std::map<std::string, bool> expected = Bools();
        for (const auto& [k, v] : c.changed) {
            expected[k] = v;
        }
        c.act(*anim);
        EXPECT_EQ(Bools(), expected) << c.name;
        TearDown();
    }
}

TEST_F(PlayerAnimationTest, RunSpeedAndResetSpeed)
{
    // With the Animator the first argument becomes Speed as it is. With legacy clips the second
    // argument sets the pace instead.
    anim->SetRunSpeed(1.4f, 0.9f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.4f);
    anim->ResetValues();
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
}

// Attack leads to Defeat without a return to Run, and a reset leaves even Defeat for Idle.
TEST_F(PlayerAnimationTest, TriggersReachTheirStates)
{
    anim->Run();
    Frames(20);
    EXPECT_TRUE(In("Run"));
    anim->Attack();
    Frames(10);
    EXPECT_TRUE(In("Attack"));
    anim->Defeat();
    Frames(10);
    EXPECT_TRUE(In("Defeat"));
    anim->ResetValues();  // fires "Transition"
    Frames(10);
    EXPECT_TRUE(In("Idle"));
}

// A bool that stayed set would start its move again as soon as it ended. It has to last until the
// Animator has begun the fade, though, which is why the wrapper drops it one frame later and not
// at once.
TEST_F(PlayerAnimationTest, OneShotBoolsFallBackAsTheirStateBegins)
{
    anim->Run();
    Frames(20);
    anim->Slide();
    Frames(1);  // the animator starts fading into Roll
    EXPECT_TRUE(animator->IsInTransition(0));
    Frames(1);  // the wrapper sees it and lets the bool go
    EXPECT_FALSE(animator->GetBool("Roll"));
    Frames(60);
    EXPECT_TRUE(In("Run"));  // and the roll played once

    anim->Strafe(true);
    Frames(2);
    EXPECT_FALSE(animator->GetBool("MoveRight"));

    // The jump is held until the character lands.
    anim->Jump();
    Frames(3);
    EXPECT_TRUE(animator->GetBool("Jump"));
    // After three frames the fade may or may not be over, so Jump can be either the current state
    // or the next one.
    EXPECT_TRUE(In("Jump") || animator->GetNextAnimatorStateInfo(0).IsName("Jump"));
}

// By default Roll is already off after two frames. With the flag false it must still be on after
// five.
TEST_F(PlayerAnimationTest, WithoutResettingTheBoolsStay)
{
    anim->shouldResetAnimation = false;
    anim->Run();
    Frames(20);
    anim->Slide();
    Frames(5);
    EXPECT_TRUE(animator->GetBool("Roll"));
}

TEST_F(PlayerAnimationTest, LaughsOncePerResetAndOnlyWithSound)
{
    bool soundOn = false;
    std::vector<std::string> played;
    PlayerAnimation::sounds.isSoundFxOn = [&] { return soundOn; };
    PlayerAnimation::sounds.playSound = [&](std::string_view s) { played.emplace_back(s); };

    // A laugh that is silent because sound is off must not use up the one allowed per reset, so
    // didLaugh stays false and the next call can still play.
    anim->Laugh();
    EXPECT_TRUE(played.empty());
    EXPECT_FALSE(anim->didLaugh);
    soundOn = true;
    anim->Laugh();
    anim->Laugh();
    EXPECT_EQ(played, std::vector<std::string>{"EnemyLaugh"});
    anim->ResetValues();
    anim->Laugh();
    EXPECT_EQ(played.size(), 2u);
}

namespace {

// One curve is enough to make a playable clip: it turns Body about x from 0 to 30 degrees over the
// given length.
std::shared_ptr<Engine::AnimationClip> Clip(const std::string& name, float length)
{
    auto clip = std::make_shared<Engine::AnimationClip>(name);
    clip->SetCurve("Body", "localEulerAngles.x", Engine::AnimationCurve({{0, 0}, {length, 30}}));
    return clip;
}

// The same wrapper over legacy clips.
class PlayerAnimationLegacyTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        go = GameObject::Create("Enemy");
        GameObject::Create("Body", &go->transform());
        clips = go->AddComponent<Engine::Animation>();
        // Keeps the component from starting a clip on its own, so what plays is what the wrapper
        // asked for.
        clips->SetPlayAutomatically(false);
        for (const char* n : {"Run", "Jump", "Roll", "MoveRight", "MoveLeft", "BackwardDeath", "ForwardDeath", "Idle",
                              "Tired", "Wait"}) {
            clips->AddClip(Clip(n, 1.0f));
        }
        // The Animator is there to be left alone: later tests read its parameters to show that
        // legacy mode does not write them.
        animator = go->AddComponent<Animator>();
        animator->LoadController("Chaser");
        anim = go->AddComponent<PlayerAnimation>();
        anim->useMecanim = false;
        anim->slowRunSpeed = 0.8f;
        anim->fastRunSpeed = 1.6f;
        // Adding the wrapper already initialised it for the Animator. After the switch to legacy
        // mode it has to be initialised again to set up the clips.
        anim->Init();
    }

    GameObject* go = nullptr;
    Engine::Animation* clips = nullptr;
    Animator* animator = nullptr;
    PlayerAnimation* anim = nullptr;
};

}  // namespace

// A higher layer takes precedence over a lower one, so strafes, jumps and rolls play over Run,
// deaths over those, and Idle over everything. Because Idle is on top, it has to be stopped before
// Run can be seen.
TEST_F(PlayerAnimationLegacyTest, InitSetsWrapModesAndLayers)
{
    using W = Engine::WrapMode;
    struct Case {
        const char* clip;
        W mode;
        int layer;
    };
    const Case cases[] = {
        {"Run", W::Loop, 0},          {"MoveRight", W::Once, 1},         {"MoveLeft", W::Once, 1},
        {"Jump", W::ClampForever, 1}, {"Roll", W::ClampForever, 1},      {"BackwardDeath", W::ClampForever, 2},
        {"ForwardDeath", W::ClampForever, 2}, {"Idle", W::Loop, 3},
    };
    for (const Case& c : cases) {
        const Engine::AnimationState* s = clips->Find(c.clip);
        ASSERT_NE(s, nullptr) << c.clip;
        EXPECT_EQ(s->wrapMode(), c.mode) << c.clip;
        EXPECT_EQ(s->layer(), c.layer) << c.clip;
    }
}

TEST_F(PlayerAnimationLegacyTest, ActionsPlayClipsAndLeaveTheAnimatorAlone)
{
    anim->ShowIdle();
    Frames(12);
    EXPECT_TRUE(clips->IsPlaying("Idle"));
    anim->Run();
    EXPECT_FALSE(clips->IsPlaying("Idle"));  // the run stops everything else
    Frames(30);
    EXPECT_TRUE(clips->IsPlaying("Run"));

    anim->SetRunSpeed(3.0f, 0.5f);
    // The second argument is the share of the way from slow to fast: 0.8 + 0.5 * (1.6 - 0.8) =
    // 1.2. The first argument, 3.0, has no effect here.
    EXPECT_FLOAT_EQ(clips->Find("Run")->speed(), 1.2f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);  // the controller's default, untouched

    anim->Jump();
    Frames(10);
    EXPECT_TRUE(clips->IsPlaying("Jump"));
    EXPECT_FALSE(animator->GetBool("Jump"));

    // Set directly on the Animator, so that it would be seen to drop if StopJump reached past the
    // clips.
    animator->SetBool("Jump", true);
    anim->StopJump();
    anim->StopWait();
    EXPECT_TRUE(animator->GetBool("Jump"));

    // Pausing sets the speed of every clip to 0, whether it is playing or not. Resuming gives Jump
    // its speed of 1 back.
    anim->OnPauseGame(true);
    for (Engine::AnimationState& s : *clips) {
        EXPECT_EQ(s.speed(), 0.0f) << s.name();
    }
    anim->OnPauseGame(false);
    EXPECT_EQ(clips->Find("Jump")->speed(), 1.0f);

    anim->ResetValues();
    EXPECT_TRUE(clips->IsPlaying("Idle"));
}

TEST_F(PlayerAnimationLegacyTest, IdleTakesTheClipsWhenNoneWereTaken)
{
    // Stands for a wrapper that never picked up its clips. Idle has to find them on the object
    // before it can play anything.
    anim->thisAnimation.reset();
    anim->Idle();
    EXPECT_EQ(anim->thisAnimation.get(), clips);
    EXPECT_EQ(clips->Find("Idle")->wrapMode(), Engine::WrapMode::Loop);
    EXPECT_TRUE(clips->IsPlaying("Idle"));
}
