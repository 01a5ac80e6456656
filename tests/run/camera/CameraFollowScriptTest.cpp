/*
 * Builds a small scene with a player, a camera and a faked run, steps it frame by frame and checks
 * where the camera ends up. The tests steer through three inputs: the player's transform, the
 * fields of the fake run and direct calls on the camera script; they read back its position,
 * rotation and public flags. Following has to be switched on and given a frame before the position
 * tests mean anything, which a helper does for mission mode. Endless mode takes longer to get
 * going, so its test counts the frames itself. The last two tests cover the swipe angle helper and
 * the route by which the player's side reaches the camera.
 */
#include "run/camera/CameraFollowScript.h"

#include "run/player/CalculateAngle.h"
#include "run/player/PlayerHost.h"

#include "run/support/FakeRunView.h"
#include "support/EngineFixture.h"

#include <cmath>

using Engine::GameObject;
using Engine::Vector3;

namespace {

// Sixty frames make one second, so a frame count divided by 60 gives the seconds a test lets pass.
constexpr float kDt = 1.0f / 60.0f;

class CameraFollowScriptTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The follow is held back until the player's z reaches this point's z. The player starts
        // level with it, so following is free to begin unless a test moves the line.
        run.start = {0.0f, 0.5f, 0.0f};
        player = GameObject::Create("Player");
        player->transform().SetPosition({0.0f, 0.5f, 0.0f});
        camObj = GameObject::Create("Main Camera");
        // The position has to be set before the script is added, because the script takes its
        // start position from the object as it wakes.
        camObj->transform().SetPosition({0.0f, 3.0f, -4.0f});
        cam = camObj->AddComponent<CameraFollowScript>();
        cam->SetTarget(&player->transform());
    }
    Vector3 CamPos() const { return camObj->transform().position(); }
    // Moves the target on by its speed each frame.
    void Run(int frames, Vector3 velocity)
    {
        for (int i = 0; i < frames; ++i) {
            player->transform().SetPosition(player->transform().position() + velocity * kDt);
            Frames(1, kDt);
        }
    }
    // Mission mode: one frame to take up the follow.
    void StartFollowing()
    {
        cam->shouldFollow = true;
        Frames(1, kDt);
        ASSERT_TRUE(cam->ShouldRotateCamera);
    }

    // Tests change these fields in the middle of a run, and the camera acts on the new values in
    // the frames that follow.
    FakeRunView run;
    GameObject* player = nullptr;
    GameObject* camObj = nullptr;
    CameraFollowScript* cam = nullptr;
};

}  // namespace

// A second script neither takes over the static pointer nor has to be gone for it to clear. After
// Destroy a frame is stepped before the pointer is checked.
TEST_F(CameraFollowScriptTest, TheFirstOneWokenIsTheInstance)
{
    EXPECT_EQ(CameraFollowScript::instace, cam);
    EXPECT_EQ(cam->startPosition, (Vector3{0.0f, 3.0f, -4.0f}));
    auto* second = GameObject::Create("Other")->AddComponent<CameraFollowScript>();
    EXPECT_EQ(CameraFollowScript::instace, cam);
    EXPECT_EQ(second->startPosition, Vector3{});
    Engine::Destroy(camObj);
    Frames(1);
    EXPECT_EQ(CameraFollowScript::instace, nullptr);
}

TEST_F(CameraFollowScriptTest, FollowsBehindAndAboveTheTarget)
{
    StartFollowing();
    EXPECT_NEAR(camObj->transform().eulerAngles().x, 15.0f, 1e-3f);
    Run(120, {0.0f, 0.0f, 10.0f});
    // A jump to the side lane with the player then standing still for 1.5 seconds gives the
    // smoothing time to settle. With the player at y 0.5 and z 20, the camera should rest near y 4
    // and z 16.
    player->transform().SetPosition({4.0f, 0.5f, player->transform().position().z});
    Run(90, {0.0f, 0.0f, 0.0f});
    const Vector3 p = player->transform().position();
    EXPECT_NEAR(CamPos().x, p.x, 0.01f);
    EXPECT_NEAR(CamPos().y, p.y + 2.5f + 1.0f, 0.05f);
    EXPECT_NEAR(CamPos().z, p.z - 4.0f, 0.01f);
}

TEST_F(CameraFollowScriptTest, TheLaneIsFollowedFasterThanTheHeight)
{
    StartFollowing();
    // The smoothed position and the transform are set together so that both start from the same
    // known point. The goal height is 2.5 + 3.5 = 6, which is 2 above the start.
    cam->posCamera = {0.0f, 4.0f, -4.0f};
    camObj->transform().SetPosition(cam->posCamera);
    player->transform().SetPosition({4.0f, 2.5f, 0.0f});  // 4 to the side, 2 up
    Run(6, {});
    // Both values are the share of the way covered after six frames, or 0.1 seconds. The camera
    // must have passed x = 3 of 4 by then, while its height is still between 4.4 and 4.9 on the
    // way from 4 to 6.
    const float lane = cam->posCamera.x / 4.0f;
    const float rise = (cam->posCamera.y - 4.0f) / 2.0f;
    EXPECT_GT(lane, 0.75f);
    EXPECT_LT(rise, 0.45f);
    EXPECT_GT(rise, 0.2f);
}

TEST_F(CameraFollowScriptTest, KeepsItsHeightWhileThePlayerJumps)
{
    StartFollowing();
    Run(60, {0.0f, 0.0f, 10.0f});
    const float heightBefore = CamPos().y;
    run.jumping = true;
    // The player climbs 8 * 0.5 = 4 units while the camera's height must not follow. The wide
    // tolerance on z leaves room for the camera trailing a moving target.
    Run(30, {0.0f, 8.0f, 10.0f});
    EXPECT_NEAR(CamPos().y, heightBefore, 0.01f);
    EXPECT_NEAR(CamPos().z, player->transform().position().z - 4.0f, 2.5f);
    run.jumping = false;
    // The player is not brought down again, so once the jump flag drops the camera has to climb to
    // the new height, 4.5 + 3.5 = 8.
    Run(90, {0.0f, 0.0f, 10.0f});
    EXPECT_NEAR(CamPos().y, player->transform().position().y + 3.5f, 0.1f);
}

// The roll takes 2.5 off the usual height of 3.5 above the player, so the camera sinks from 4 to
// 1.5. The follow starts in mission mode to keep the endless opening move out of this test.
TEST_F(CameraFollowScriptTest, RollingInEndlessModeDipsTheCamera)
{
    StartFollowing();
    run.infinite = true;  // already following: only the roll rule changes
    run.rolling = true;
    Run(120, {});
    EXPECT_NEAR(CamPos().y, 0.5f + 1.0f, 0.05f);
}

TEST_F(CameraFollowScriptTest, HoldsStillBeforeTheStartLine)
{
    run.start = {0.0f, 0.5f, 5.0f};
    StartFollowing();
    const Vector3 before = CamPos();
    // One unit short of the line, even a full lane change must leave the camera exactly where it
    // was. At z = 5 the line counts as reached, so the comparison includes equality.
    player->transform().SetPosition({4.0f, 0.5f, 4.0f});
    Run(30, {});
    EXPECT_EQ(CamPos(), before);
    player->transform().SetPosition({4.0f, 0.5f, 5.0f});
    Run(30, {});
    EXPECT_NE(CamPos(), before);
}

// The call itself counts as shake frame 1, nine more bring the timer to 10 with the shake still
// on, and the next one ends it and sets the timer to 0. The second hit at i == 4 would show up as
// a lower timer if it started the count again.
TEST_F(CameraFollowScriptTest, AHitShakesForTenFramesAndThenSettles)
{
    StartFollowing();
    Run(90, {});
    const Vector3 settled = CamPos();
    cam->ActiveShake(false);
    EXPECT_TRUE(cam->isShaking());
    EXPECT_EQ(cam->ShakeTimer, 1.0f);  // the first shake frame runs at once
    float furthest = 0.0f;
    for (int i = 0; i < 9; ++i) {
        if (i == 4) {
            cam->ActiveShake(true);  // a second hit in a shake changes nothing
        }
        Frames(1, kDt);
        furthest = std::max(furthest, (CamPos() - settled).magnitude());
    }
    EXPECT_TRUE(cam->isShaking());
    EXPECT_EQ(cam->ShakeTimer, 10.0f);
    Frames(1, kDt);
    EXPECT_FALSE(cam->isShaking());
    EXPECT_EQ(cam->ShakeTimer, 0.0f);
    // The noise speed alternates 20, -19 and is back at 20; the x amplitude
    // flipped ten times.
    EXPECT_EQ(cam->ShakeSpeed, 20.0f);
    EXPECT_EQ(cam->ShakeRange.x, 0.5f);
    // Guards against a shake that counts its frames without moving the camera.
    EXPECT_GT(furthest, 0.05f);
    Run(120, {});
    EXPECT_NEAR((CamPos() - settled).magnitude(), 0.0f, 0.02f);
}

TEST_F(CameraFollowScriptTest, AShakeFromABuildingKeepsTheCamerasTrackPosition)
{
    run.speed = 30.0f;  // the shake moves the camera by the run's speed
    StartFollowing();
    Run(60, {0.0f, 0.0f, 10.0f});
    for (bool building : {true, false}) {
        const float zBefore = CamPos().z;
        cam->ActiveShake(building);
        // Nine frames stop just short of the frame that ends the shake, so z is read while it is
        // still running. The player covers 1.5 units in that time.
        Run(9, {0.0f, 0.0f, 10.0f});
        if (building) {
            EXPECT_EQ(CamPos().z, zBefore);
        } else {
            EXPECT_GT(CamPos().z, zBefore + 1.0f);
        }
        // Half a second lets the shake end and the follow catch up, so the second pass starts from
        // a normal chase.
        Run(30, {0.0f, 0.0f, 10.0f});
    }
}

TEST_F(CameraFollowScriptTest, PullsBackOnACatchAndFurtherOnAFall)
{
    struct Case {
        float asked;
        float back;
    };
    for (const Case c : {Case{0.0f, 5.0f}, Case{8.0f, 8.0f}}) {
        // Each distance gets a newly built scene because the camera keeps the last distance it was
        // asked for. An argument of 0 means the kept distance, which is 5 on a new camera.
        SetUp();
        cam->shouldFollow = false;  // caught: following is switched off first
        const Vector3 from = CamPos();
        cam->MoveBackCamera(c.asked);
        Frames(40, kDt);
        EXPECT_NEAR(CamPos().x, from.x, 1e-4f) << c.asked;
        EXPECT_NEAR(CamPos().y, from.y + 3.0f, 0.01f) << c.asked;
        EXPECT_NEAR(CamPos().z, from.z - c.back, 0.02f) << c.asked;
        TearDown();
    }
    // The distance of a fall is kept for the next catch.
    SetUp();
    cam->MoveBackCamera(8.0f);
    Frames(40, kDt);
    // Taken after the first move has finished, so the second is measured by itself: 0 now pulls
    // back 8, not 5.
    const Vector3 from = CamPos();
    cam->MoveBackCamera(0.0f);
    Frames(40, kDt);
    EXPECT_NEAR(CamPos().z, from.z - 8.0f, 0.02f);
}

TEST_F(CameraFollowScriptTest, ResetReturnsToTheStartPoseAndRestartGoesBehindThePlayer)
{
    camObj->transform().SetLocalRotation(Engine::Quaternion::Euler(5.0f, 20.0f, 0.0f));
    // The old camera has to go, and a frame has to pass, before the new script wakes; otherwise
    // the old one would still be the instance. The new camera gets an odd position and rotation,
    // so that returning to them cannot be mistaken for a default pose.
    Engine::Destroy(camObj);
    Frames(1);
    camObj = GameObject::Create("Main Camera");
    camObj->transform().SetPosition({1.0f, 6.0f, -9.0f});
    camObj->transform().SetLocalRotation(Engine::Quaternion::Euler(20.0f, 10.0f, 0.0f));
    cam = camObj->AddComponent<CameraFollowScript>();
    cam->SetTarget(&player->transform());
    StartFollowing();
    Run(60, {0.0f, 0.0f, 10.0f});

    cam->Reset();
    EXPECT_FALSE(cam->shouldFollow);
    EXPECT_FALSE(cam->ShouldRotateCamera);
    EXPECT_EQ(CamPos(), (Vector3{1.0f, 6.0f, -9.0f}));
    EXPECT_LT(Engine::Quaternion::Angle(camObj->transform().localRotation(), cam->startAngle), 0.01f);

    player->transform().SetPosition({4.0f, 0.5f, 30.0f});
    // No frame is stepped, so the pose must be right as the call returns. The height is 0.5 + 3.5
    // = 4 and z is 30 - 4 = 26, but x is 0, the middle of the track, although the player stands at
    // 4.
    cam->ResetCameraForRestart();
    EXPECT_TRUE(cam->shouldFollow);
    EXPECT_TRUE(cam->ShouldRotateCamera);
    EXPECT_TRUE(cam->HasRotatedCamera);
    EXPECT_EQ(CamPos(), (Vector3{0.0f, 4.0f, 26.0f}));
}

// Show works on an inactive camera and switches it on. It stands 5 behind the target, not the 4 of
// the follow, and makes that place the new start position.
TEST_F(CameraFollowScriptTest, ShowPlacesTheCameraBehindTheTarget)
{
    camObj->SetActive(false);
    player->transform().SetPosition({0.0f, 0.5f, 10.0f});
    cam->Show();
    EXPECT_TRUE(camObj->activeSelf());
    EXPECT_EQ(CamPos(), (Vector3{0.0f, 4.0f, 5.0f}));
    EXPECT_EQ(cam->startPosition, CamPos());
}

TEST_F(CameraFollowScriptTest, EndlessModeSlidesInAndSwings)
{
    run.infinite = true;
    cam->shouldFollow = true;
    const Vector3 start = cam->startPosition;
    // The frame counts follow from the slide: one unit in x and one in z is 1.414 units, which at
    // 5 a second takes 0.283 seconds. Frame 16 has covered 1.333 and frame 17 would cover 1.417,
    // so the slide ends on the seventeenth, 6 + 11.
    Frames(6, kDt);
    EXPECT_FALSE(cam->ShouldRotateCamera);
    EXPECT_FALSE(cam->canMove);
    Frames(11, kDt);  // the slide covers 1.41 units at 5 a second
    EXPECT_TRUE(cam->canMove);
    EXPECT_NEAR(CamPos().x, start.x + 1.0f, 1e-4f);
    EXPECT_NEAR(CamPos().z, start.z - 1.0f, 1e-4f);
    Frames(1, kDt);  // the swing starts
    EXPECT_TRUE(cam->ShouldRotateCamera);
    const float firstYaw = camObj->transform().localEulerAngles().y;
    // DeltaAngle compares around the circle, so a yaw reported as 301 degrees counts as equal to
    // -59.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(firstYaw, -59.0f), 0.0f, 0.5f);
    Frames(8, kDt);  // past 0.1 s the swing is over
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(camObj->transform().localEulerAngles().y, 0.0f), 0.0f, 0.01f);
    EXPECT_NEAR(camObj->transform().localEulerAngles().x, 15.0f, 0.01f);
    // The swing being over and HasRotatedCamera being set are separate moments: the flag follows
    // at some point in the next half second.
    EXPECT_FALSE(cam->HasRotatedCamera);
    Frames(30, kDt);
    EXPECT_TRUE(cam->HasRotatedCamera);
}

// The menu flag alone is not enough to hide the camera; it goes off once the run is also no longer
// in the game.
TEST_F(CameraFollowScriptTest, TheMenuSwitchesTheCameraOff)
{
    run.menuOrStore = true;
    run.inGame = true;
    Frames(1);
    EXPECT_TRUE(camObj->activeSelf());
    run.inGame = false;
    Frames(1);
    EXPECT_FALSE(camObj->activeSelf());
}

// The results depend on the slope and not on the quadrant: 30/30 and -30/-30 both give 45, and a
// swipe straight left gives 0 just like one straight right. A caller has to tell left from right
// by other means.
TEST(CalculateAngleTest, SwipeAngles)
{
    struct Case {
        Vector3 to;
        float degrees;
    };
    const Case cases[] = {
        {{50, 0, 0}, 0.0f},   {{30, 30, 0}, 45.0f},   {{-30, 30, 0}, -45.0f}, {{-30, -30, 0}, 45.0f},
        {{0, 20, 0}, 90.0f},  {{0, -20, 0}, -90.0f},  {{-50, 0, 0}, 0.0f},
    };
    const Vector3 from{100, 200, 0};
    for (const Case& c : cases) {
        EXPECT_NEAR(CalculateAngle::GetAngle(from, from + c.to), c.degrees, 1e-3f) << c.to.x << "," << c.to.y;
    }
    // Without movement there is no slope and the result is NaN. Ordered comparisons with NaN are
    // false, so a range check on such a swipe takes its "no" branch.
    EXPECT_TRUE(std::isnan(CalculateAngle::GetAngle(from, from)));
    EXPECT_FLOAT_EQ(CalculateAngle::RadianToDegrees(1.0f), 57.29578f);
}

// The calls go through PlayerHost and never touch the script directly, so this checks the link
// between the two. An argument of 0 gives the pull-back of 5 that a new camera starts with.
TEST_F(CameraFollowScriptTest, ThePlayersHostReachesTheCamerasFollowFlagAndPullBack)
{
    PlayerHost& host = PlayerHost::Current();
    host.SetCameraShouldFollow(true);
    EXPECT_TRUE(host.CameraShouldFollow());
    // Caught: the player's side stops the follow and pulls the camera back.
    host.SetCameraShouldFollow(false);
    EXPECT_FALSE(host.CameraShouldFollow());
    const Vector3 from = CamPos();
    host.MoveBackCamera(0.0f);
    Frames(40, kDt);
    EXPECT_NEAR(CamPos().z, from.z - 5.0f, 0.02f);
}
