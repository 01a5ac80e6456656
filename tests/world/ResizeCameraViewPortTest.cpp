/*
 * Wakes a ResizeCameraViewPort next to a camera under several screen sizes and safe insets, and
 * checks the camera's pixel rectangle and the line that gets logged. Screen size, insets and the
 * log sink are global engine state, so the fixture saves or clears them around each test. They
 * have to be set before the object is activated, because the result is read straight afterwards
 * with no frame in between.
 */
#include "world/ResizeCameraViewPort.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/widgets/UIRoot.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ResizeCameraViewPortTest : public EngineFixture {
protected:
    // The sinks capture vectors local to a test body, which are gone by now, so the sink is
    // dropped before the base fixture tears down and could log.
    void TearDown() override
    {
        Engine::Screen::width = width_;
        Engine::Screen::height = height_;
        Engine::UIRoot::SetSafeInsets(0, 0, 0, 0);
        Engine::Debug::SetSink({});
        EngineFixture::TearDown();
    }

private:
    // Read when the fixture is constructed, before a test body changes the screen, so these are
    // the values to put back.
    int width_ = Engine::Screen::width;
    int height_ = Engine::Screen::height;
};

}  // namespace

TEST_F(ResizeCameraViewPortTest, TheCameraDrawsIntoTheSafeAreaOfEachScreen)
{
    struct Case {
        int width, height;
        float left, right, bottom, top;
        Engine::Rect pixels;
    };
    // In the portrait case the bottom inset lifts y to 48 and the height is 2340 - 48 - 120 =
    // 2172. In the last case 100 - 80 - 80 would be -60, so the width is held at 0 while x stays
    // at 80.
    const Case cases[] = {
        {540, 960, 0, 0, 0, 0, {0, 0, 540, 960}},
        // A notch on top and a gesture bar below, portrait.
        {1080, 2340, 0, 0, 48, 120, {0, 48, 1080, 2172}},
        // Landscape with the cut-out on the left.
        {2400, 1080, 90, 30, 0, 0, {90, 0, 2280, 1080}},
        // Insets larger than the screen leave an empty area, not a negative one.
        {100, 100, 80, 80, 0, 0, {80, 0, 0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::vector<std::string> errors;
        Engine::Debug::SetSink([&](Engine::LogLevel level, std::string_view text) {
            if (level == Engine::LogLevel::Error) {
                errors.emplace_back(text);
            }
        });
        Engine::Screen::width = c.width;
        Engine::Screen::height = c.height;
        Engine::UIRoot::SetSafeInsets(c.left, c.right, c.bottom, c.top);

        Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
        // Kept inactive while the components go on, so both wake together once the camera is
        // already in place.
        go->SetActive(false);
        auto* camera = go->AddComponent<Engine::Camera>();
        go->AddComponent<ResizeCameraViewPort>();
        go->SetActive(true);

        const Engine::Rect got = camera->pixelRect();
        EXPECT_NEAR(got.x, c.pixels.x, 0.01f);
        EXPECT_NEAR(got.y, c.pixels.y, 0.01f);
        EXPECT_NEAR(got.width, c.pixels.width, 0.01f);
        EXPECT_NEAR(got.height, c.pixels.height, 0.01f);
        // The area is reported at Error level, once per activation; a second line would mean the
        // work ran twice.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], ResizeCameraViewPort::Describe(c.pixels));
        EXPECT_EQ(errors[0].rfind("safe area ", 0), 0u);
        Engine::Destroy(go);
        Frames(1);
    }
}

TEST_F(ResizeCameraViewPortTest, WithoutACameraItOnlyLogsTheArea)
{
    std::vector<std::string> errors;
    Engine::Debug::SetSink([&](Engine::LogLevel, std::string_view text) { errors.emplace_back(text); });
    Engine::GameObject::Create("Empty")->AddComponent<ResizeCameraViewPort>();
    ASSERT_EQ(errors.size(), 1u);
    // The zero insets leave the whole screen, and its whole-number size is printed with two
    // decimals.
    EXPECT_EQ(errors[0], "safe area (x:0.00, y:0.00, width:" + std::to_string(Engine::Screen::width) +
                             ".00, height:" + std::to_string(Engine::Screen::height) + ".00)");
}
