/*
 * Checks how a pointer position finds a 3D object once the picking hook is installed. Each test
 * puts a camera and box colliders in the scene, projects a box's centre to the screen and asks
 * UICamera what lies there, either through pick3D alone or through Raycast, where widgets come
 * first.
 */
#include "game/wiring/UiPicking.h"

#include "platform/engine/Physics.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UISprite.h"

#include "platform/widgets/WidgetFixture.h"

using namespace Engine;

class UiPickingTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        InstallUiPicking();
    }
    // The camera is never turned, so it looks along positive z: from z = -10, a box at z = 5 is in
    // front of it and one at z = -20 behind.
    static Camera* MainCamera(Vector3 at)
    {
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition(at);
        return go->AddComponent<Camera>();
    }
    static GameObject* Box(const char* name, Vector3 at, int layer = 0)
    {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->SetLayer(layer);
        go->AddComponent<BoxCollider>()->size = {2, 2, 2};
        return go;
    }
};

TEST_F(UiPickingTest, APointerOverAColliderInFrontOfTheMainCameraPicksItsObject)
{
    Camera* camera = MainCamera({0, 0, -10});
    GameObject* nearBox = Box("Near", {0, 0, 5});
    Box("Behind it", {0, 0, 15});
    Box("Behind the camera", {0, 0, -20});
    Frames(1);

    // Projecting the box's own centre keeps the test independent of the screen's size.
    const Vector3 s = camera->WorldToScreenPoint({0, 0, 5});
    ASSERT_TRUE(UICamera::pick3D);
    EXPECT_EQ(UICamera::pick3D({s.x, s.y}), nearBox) << "the nearest one";
    EXPECT_EQ(UICamera::Raycast({s.x, s.y}), nearBox);
    EXPECT_FALSE(UICamera::isOverUI());
    EXPECT_EQ(UICamera::pick3D({5, 5}), nullptr) << "nothing there";
}

TEST_F(UiPickingTest, AWidgetAboveTheColliderWinsAndWithoutACameraNothingIsPicked)
{
    Camera* camera = MainCamera({0, 0, -10});
    Box("Box", {0, 0, 5});
    Frames(1);
    const Vector3 s = camera->WorldToScreenPoint({0, 0, 5});

    // The box lies on the camera's axis and so projects to the middle of the screen, which this
    // 200 by 200 sprite at the origin covers.
    auto* button = Add<UISprite>("Button", {0, 0, 0}, 200, 200);
    button->gameObject()->AddComponent<UICollider>();
    Frames(1);
    EXPECT_EQ(UICamera::Raycast({s.x, s.y}), button->gameObject());

    camera->gameObject()->SetActive(false);
    EXPECT_EQ(UICamera::pick3D({s.x, s.y}), nullptr);
}

TEST_F(UiPickingTest, OnlyLayersTheCameraDrawsCanBePicked)
{
    Camera* camera = MainCamera({0, 0, -10});
    Box("Hidden", {0, 0, 5}, 8);
    Frames(1);
    // Clears bit 8 alone, the box's layer; the other layers stay drawn. The picks below run with
    // no frame between, so the mask counts at the time of the call.
    camera->cullingMask = ~(1u << 8);
    const Vector3 s = camera->WorldToScreenPoint({0, 0, 5});
    EXPECT_EQ(UICamera::pick3D({s.x, s.y}), nullptr);
    camera->cullingMask = LayerMask::kEverything;
    EXPECT_NE(UICamera::pick3D({s.x, s.y}), nullptr);
}
