/*
 * Checks the projection of CameraView between world, viewport and screen, using a plain value with
 * its own target size and no engine running. Most cases start from Portrait, a tilted camera on a
 * 450x800 target.
 */
#include "platform/render/CameraView.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

CameraView Portrait()
{
    CameraView c;
    c.position = {0, 2, -5};
    c.rotation = Quaternion::Euler(10, 0, 0);
    c.fieldOfView = 60;
    c.targetWidth = 450;
    c.targetHeight = 800;
    return c;
}

}  // namespace

TEST(CameraViewTest, PointAheadLandsInTheMiddleOfTheScreen)
{
    const CameraView c = Portrait();
    // Seven units straight ahead must land on half of 450x800, (225, 400), with the distance 7 as
    // depth.
    const Vector3 s = c.WorldToScreenPoint(c.position + c.forward() * 7.0f);
    EXPECT_NEAR(s.x, 225.0f, 1e-3f);
    EXPECT_NEAR(s.y, 400.0f, 1e-3f);
    EXPECT_NEAR(s.z, 7.0f, 1e-4f);
}

TEST(CameraViewTest, ScreenYGrowsUpAndXGrowsRight)
{
    const CameraView c = Portrait();
    const Vector3 centre = c.WorldToScreenPoint(c.position + c.forward() * 10.0f);
    // Steps along the camera's own up and right, not the world's, so the depth stays at 10 and
    // just the screen position moves.
    const Vector3 above = c.WorldToScreenPoint(c.position + c.forward() * 10.0f + c.rotation * Vector3::up());
    const Vector3 right = c.WorldToScreenPoint(c.position + c.forward() * 10.0f + c.rotation * Vector3::right());
    EXPECT_GT(above.y, centre.y);
    EXPECT_GT(right.x, centre.x);
}

TEST(CameraViewTest, ScreenToWorldUndoesWorldToScreen)
{
    CameraView c = Portrait();
    // A rect covering an off-centre part of the target makes the way back undo an offset and a
    // scale as well as the projection.
    c.rect = {0.1f, 0.2f, 0.5f, 0.6f};
    for (const Vector3 w : {Vector3{0, 0, 10}, Vector3{-3, 1, 30}, Vector3{2, -1, 2}}) {
        const Vector3 back = c.ScreenToWorldPoint(c.WorldToScreenPoint(w));
        EXPECT_NEAR(back.x, w.x, 1e-3f);
        EXPECT_NEAR(back.y, w.y, 1e-3f);
        EXPECT_NEAR(back.z, w.z, 1e-3f);
    }
}

TEST(CameraViewTest, ViewportEdgesMatchTheFieldOfView)
{
    CameraView c;
    c.targetWidth = 100;
    c.targetHeight = 100;
    c.fieldOfView = 90;  // tan 45 = 1: the edges at depth d are d away
    // At depth 4 half the view is 4 * tan 45 = 4 high, so y = 4 is the top edge, 1 in viewport
    // terms. The target is square, so x = -4 is the left edge, 0.
    EXPECT_NEAR(c.WorldToViewportPoint({0, 4, 4}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(c.WorldToViewportPoint({-4, 0, 4}).x, 0.0f, 1e-4f);
    // Behind the camera reports a negative depth.
    EXPECT_LT(c.WorldToViewportPoint({0, 0, -3}).z, 0.0f);
}
