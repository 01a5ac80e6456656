/*
 * Tests the component that plays clips by name on an object tree: cross-fades, wrap modes, layers,
 * speed, events and the default clip. The clips hold one child at a fixed x position, a different
 * one for each of the fixture's three clips, so that position tells which clip drives the pose and
 * with what weight. The tests start clips, step a known number of frames at 60 per second, and
 * then read the states and the position.
 */
#include "platform/engine/Animation.h"

#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Both keys have the same x, so the pose doesn't depend on the clip's time, and the second key
// gives the clip its length.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, WrapMode mode, float x)
{
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    clip->SetCurve("Body", "localPosition.x", AnimationCurve({{0.0f, x}, {length, x}}));
    clip->SetWrapMode(mode);
    return clip;
}

class Receiver : public Component {
public:
    int steps = 0;
    // Clip events find their method by this registered name, so it must match the function name in
    // the event.
    Receiver() { RegisterMethod("Step", [this] { ++steps; }); }
};

}  // namespace

class AnimationTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        root = GameObject::Create("Enemy");
        // The name has to match the path in the clips' curves, or nothing would move.
        body = GameObject::Create("Body", &root->transform());
        anim = root->AddComponent<Animation>();
        anim->AddClip(Clip("Run", 1.0f, WrapMode::Loop, 0.0f));
        anim->AddClip(Clip("Jump", 0.5f, WrapMode::Once, 10.0f));
        anim->AddClip(Clip("Dead", 0.5f, WrapMode::ClampForever, 20.0f));
    }
    float BodyX() const { return body->transform().localPosition().x; }

    GameObject* root = nullptr;
    GameObject* body = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, CrossFadeEndsOnTheNewClip)
{
    anim->Play("Run");
    Frames(3);
    anim->CrossFade("Dead", 0.2f);
    Frames(6);  // 0.1 s: both play, half each
    EXPECT_TRUE(anim->IsPlaying("Run"));
    EXPECT_TRUE(anim->IsPlaying("Dead"));
    // The fade takes 0.2 s, or 12 frames. After 6 of them Dead has weight 0.5, so x is half of 0
    // plus half of 20, which is 10. Twelve more frames carry it well past the end.
    EXPECT_NEAR((*anim)["Dead"]->weight(), 0.5f, 0.02f);
    EXPECT_NEAR(BodyX(), 10.0f, 0.5f);
    Frames(12);
    EXPECT_FALSE(anim->IsPlaying("Run"));
    EXPECT_TRUE(anim->IsPlaying("Dead"));
    EXPECT_FLOAT_EQ((*anim)["Dead"]->weight(), 1.0f);
    EXPECT_FLOAT_EQ(BodyX(), 20.0f);
}

TEST_F(AnimationTest, PlayKeepsARunningClipAndWrapModesDecideTheEnd)
{
    anim->Play("Run");
    Frames(30);
    anim->Play("Run");  // played every frame by game code: must not rewind
    EXPECT_NEAR((*anim)["Run"]->normalizedTime(), 0.5f, 0.01f);

    anim->Play("Jump");
    EXPECT_FALSE(anim->IsPlaying("Run"));
    // 20 frames are 0.33 s, still inside the 0.5 s clip; the next 20 bring it to 0.67 s.
    Frames(20);
    EXPECT_TRUE(anim->IsPlaying("Jump"));
    Frames(20);  // past its 0.5 s: a Once clip stops and rewinds
    EXPECT_FALSE(anim->IsPlaying("Jump"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ((*anim)["Jump"]->time(), 0.0f);

    anim->Play("Dead");
    Frames(60);
    EXPECT_TRUE(anim->IsPlaying("Dead"));  // ClampForever holds its last frame
    // The clip's time runs on although the pose is held: 1 s over a 0.5 s clip is about 2.
    EXPECT_GT((*anim)["Dead"]->normalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(BodyX(), 20.0f);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, HigherLayerWinsAndSpeedScalesTime)
{
    anim->Play("Run");
    AnimationState* dead = (*anim)["Dead"];
    ASSERT_NE(dead, nullptr);
    // Has to come before Play, which stops the clips on the same layer and would end Run.
    dead->SetLayer(1);
    anim->Play("Dead");
    EXPECT_TRUE(anim->IsPlaying("Run"));  // another layer: left playing
    Frames(1);
    // Run pulls towards 0 and Dead towards 20. At full weight the higher layer covers the lower
    // one completely, with no blend.
    EXPECT_FLOAT_EQ(BodyX(), 20.0f);
    AnimationState* run = (*anim)["Run"];
    run->SetSpeed(0.5f);
    const float before = run->time();
    Frames(60);
    // 60 frames are one second, and at half speed the clip advances by 0.5 s.
    EXPECT_NEAR(run->time() - before, 0.5f, 0.01f);
    int n = 0;
    for (AnimationState& s : *anim) {
        n += s.enabled() ? 1 : 0;
    }
    // Run and Dead; Jump was added but not played, so its state is disabled.
    EXPECT_EQ(n, 2);
}

TEST_F(AnimationTest, EventsFireOncePerLoopAndUnknownNamesDoNothing)
{
    auto* receiver = root->AddComponent<Receiver>();
    auto clip = Clip("Steps", 0.5f, WrapMode::Loop, 0.0f);
    clip->AddEvent({0.2f, "Step", "", 0.0f, 0});
    anim->AddClip(clip);
    anim->Play("Steps");
    Frames(57);  // 0.95 s: crossings at 0.2 and 0.7
    EXPECT_EQ(receiver->steps, 2);
    EXPECT_EQ((*anim)["Missing"], nullptr);
    EXPECT_FALSE(anim->Play("Missing"));
    anim->CrossFade("Missing", 0.1f);
    // The unknown names have neither stopped nor faded out the clip that was playing.
    EXPECT_TRUE(anim->IsPlaying("Steps"));
}

TEST_F(AnimationTest, PlaysItsDefaultClipOnTheFirstFrame)
{
    auto* other = GameObject::Create("Idle")->AddComponent<Animation>();
    // Sets the default clip and also adds it to the list, which is why the count is 1 at the end.
    // Nothing plays until the first frame.
    other->SetClip(Clip("Idle", 1.0f, WrapMode::Loop, 0.0f));
    EXPECT_FALSE(other->isPlaying());
    Frames(1);
    EXPECT_TRUE(other->IsPlaying("Idle"));
    EXPECT_EQ(other->GetClipCount(), 1);
}
