/*
 * Drives the avatar's animation states with short made-up clips and checks which state is current,
 * which clip plays and how fast. A state is a pointer to a member function in animationState; the
 * tests assign one and step frames, while the fake run view supplies the speed and takes the
 * rolling flag. The clip lengths are known, so the frame counts place each check before or after
 * the point where a state hands back to Run.
 */
#include "run/player/AnimationManager.h"

#include "run/support/FakeRunView.h"
#include "support/EngineFixture.h"

using Engine::GameObject;

namespace {

std::shared_ptr<Engine::AnimationClip> Clip(const std::string& name, float length)
{
    auto clip = std::make_shared<Engine::AnimationClip>(name);
    // The last key sits at the given length, which sets how long the clip lasts; the path "Body"
    // matches the child made in SetUp.
    clip->SetCurve("Body", "localEulerAngles.x", Engine::AnimationCurve({{0, 0}, {length, 30}}));
    return clip;
}

class AnimationManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Must be set before the first frame, which takes this speed as DefaultMoveSpeed; later
        // speeds are measured against 10.
        run.speed = 10.0f;
        go = GameObject::Create("Avatar");
        GameObject::Create("Body", &go->transform());
        clips = go->AddComponent<Engine::Animation>();
        clips->SetPlayAutomatically(false);
        go->SetActive(false);  // the sets are filled before the driver wakes, as a template does
        mgr = go->AddComponent<AnimationManager>();
        mgr->run = {Clip("run", 0.6f), 1.5f};
        mgr->roll = {Clip("roll", 1.0f), 1.0f};
        mgr->jumpLeft = {Clip("jumpLeft", 0.5f), 1.0f};
        mgr->jumpRight = {Clip("jumpRight", 0.5f), 1.0f};
        mgr->jumpLoop = {Clip("jumpLoop", 0.5f), 1.0f};
        mgr->jumpUp = {Clip("jumpUp", 0.5f), 1.0f};
        mgr->dead = {Clip("dead", 0.5f), 1.0f};
        go->SetActive(true);
        Frames(1);  // first frame: Run becomes current at the speed of that moment
    }
    bool Is(AnimationManager::AnimationHandle h) const { return mgr->animationState == h; }

    FakeRunView run;
    GameObject* go = nullptr;
    Engine::Animation* clips = nullptr;
    AnimationManager* mgr = nullptr;
};

}  // namespace

TEST_F(AnimationManagerTest, RunScalesWithSpeedButNeverPastItsOwn)
{
    EXPECT_TRUE(Is(&AnimationManager::Run));
    EXPECT_FLOAT_EQ(mgr->DefaultMoveSpeed, 10.0f);
    EXPECT_TRUE(clips->IsPlaying("run"));

    run.speed = 5.0f;
    Frames(1);
    // 5 / 10 of the set's own 1.5 is 0.75.
    EXPECT_FLOAT_EQ(mgr->MoveSpeed, 0.75f);
    EXPECT_FLOAT_EQ(clips->Find("run")->speed(), 0.75f);
    run.speed = 30.0f;
    Frames(1);
    // 30 / 10 * 1.5 is 4.5: MoveSpeed itself is not capped, only the speed handed to the clip,
    // which stops at 1.5.
    EXPECT_FLOAT_EQ(mgr->MoveSpeed, 4.5f);
    EXPECT_FLOAT_EQ(clips->Find("run")->speed(), 1.5f);
}

TEST_F(AnimationManagerTest, JumpGoesToTheLoopWithoutAStartClip)
{
    clips->Stop();
    mgr->animationState = &AnimationManager::Jump;
    // The change of state takes a frame of its own: this one only moves on to JumpLoop, and the
    // loop clip starts in the next.
    Frames(1);
    EXPECT_TRUE(Is(&AnimationManager::JumpLoop));
    EXPECT_FALSE(clips->isPlaying());
    Frames(1);
    EXPECT_TRUE(clips->IsPlaying("jumpLoop"));
    Frames(40);  // past the loop clip's end
    EXPECT_TRUE(Is(&AnimationManager::Run));
}

TEST_F(AnimationManagerTest, RollHoldsTheRollingFlagUntilItsEnd)
{
    clips->Stop();
    mgr->animationState = &AnimationManager::Roll;
    Frames(2);
    EXPECT_TRUE(run.rolling);
    EXPECT_TRUE(clips->IsPlaying("roll"));
    Frames(40);  // 0.7 s of a 1 s clip
    EXPECT_TRUE(run.rolling);
    EXPECT_TRUE(Is(&AnimationManager::Roll));
    // Now 54 frames in all, about 0.9 s of the 1 s clip, so the 0.85 s mark has gone by.
    Frames(12);  // past 85 per cent
    EXPECT_FALSE(run.rolling);
    EXPECT_TRUE(Is(&AnimationManager::Run));
}

TEST_F(AnimationManagerTest, TurnsHandBackToRunAndDeathStays)
{
    for (auto turn : {&AnimationManager::TurnLeft, &AnimationManager::TurnRight}) {
        clips->Stop();
        mgr->animationState = turn;
        Frames(20);  // 0.33 s of a 0.5 s clip: not yet 80 per cent
        EXPECT_TRUE(Is(turn));
        // 30 frames come to 0.5 s, beyond the 0.4 s at which a turn ends.
        Frames(10);
        EXPECT_TRUE(Is(&AnimationManager::Run));
    }
    clips->Stop();
    mgr->animationState = &AnimationManager::Dead;
    // 1.5 s is three times the clip's length, so a state that handed back to Run at its end would
    // have done so by now.
    Frames(90);
    EXPECT_TRUE(Is(&AnimationManager::Dead));
    EXPECT_TRUE(clips->IsPlaying("dead"));
}
