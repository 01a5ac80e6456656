/*
 * Checks that Camera::ScreenPointToRay is the reverse of WorldToScreenPoint, and that its rays hit
 * what is seen at a pixel. The fixture sets a 720x1280 screen and a camera tilted by 15 degrees,
 * so a mix-up of axes or a forgotten rotation shows in the numbers.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Physics.h"
#include "platform/engine/Screen.h"

#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class CameraRayTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        savedW_ = Screen::width;
        savedH_ = Screen::height;
        // The pixels used in the tests rely on this size; {360, 640} is its centre.
        Screen::width = 720;
        Screen::height = 1280;
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({0, 3, -6});
        go->transform().SetRotation(Quaternion::Euler(15, 0, 0));
        camera = go->AddComponent<Camera>();
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        Screen::width = savedW_;
        Screen::height = savedH_;
    }
    Camera* camera = nullptr;

private:
    int savedW_ = 0;
    int savedH_ = 0;
};

}  // namespace

TEST_F(CameraRayTest, TheRayStartsOnTheNearPlaneAndRunsThroughThePixel)
{
    const Vector2 pixels[] = {{360, 640}, {0, 0}, {700, 1200}, {100, 900}};
    for (const Vector2 p : pixels) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
        const Ray ray = camera->ScreenPointToRay(p);
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
        // The z of a screen point is its depth along the view, so a ray starting on the near plane
        // reports nearClipPlane here, also for pixels off the centre.
        const Vector3 atNear = camera->WorldToScreenPoint(ray.origin);
        EXPECT_NEAR(atNear.x, p.x, 0.05f);
        EXPECT_NEAR(atNear.y, p.y, 0.05f);
        EXPECT_NEAR(atNear.z, camera->nearClipPlane, 1e-4f);
        const Vector3 far = camera->WorldToScreenPoint(ray.GetPoint(40.0f));
        EXPECT_NEAR(far.x, p.x, 0.05f);
        EXPECT_NEAR(far.y, p.y, 0.05f);
    }
    const Ray centre = camera->ScreenPointToRay({360, 640});
    EXPECT_NEAR(Vector3::Dot(centre.direction, camera->view().forward()), 1.0f, 1e-5f);
}

TEST_F(CameraRayTest, ARayThroughAColliderOnScreenHitsIt)
{
    auto* box = GameObject::Create("Sign");
    box->transform().SetPosition({2, 1, 12});
    box->AddComponent<BoxCollider>()->size = {1, 1, 1};
    // No engine step runs in this test, so the box's placement is passed to the physics by hand
    // before the casts.
    Physics::SyncTransforms();

    const Vector3 onScreen = camera->WorldToScreenPoint(box->transform().position());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({onScreen.x, onScreen.y}), hit));
    EXPECT_EQ(hit.gameObject(), box);
    // The same height but 150 pixels to the left passes beside the box, which is one unit wide.
    EXPECT_FALSE(Physics::Raycast(camera->ScreenPointToRay({onScreen.x - 150, onScreen.y}), hit));
}
