/*
 * Runs a Backend through whole frames and checks which of them are drawn, what the screenshot
 * holds and how SDL events reach the engine. A test fills in BackendOptions, calls Backend::Create
 * and hands the result to Run, whose list of drawn frames and written file are then compared with
 * what was asked for. The screen size, the headless flag and the quit request are process-wide, so
 * the fixture puts them back after each test.
 */
#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"
#include "platform/render/Backend.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/Textures.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnvironment.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using namespace Engine;

namespace {

using TestSupport::ScopedEnvironment;

class BackendTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        savedW_ = Screen::width;
        savedH_ = Screen::height;
        // The process id in the folder name keeps test processes running side by side from
        // overwriting each other's file.
        shot_ = std::filesystem::temp_directory_path() / ("kodran-shot-" + std::to_string(::getpid())) / "out.png";
    }
    void TearDown() override
    {
        // Deletes the folder, not just the picture; remove_all does not fail when a test wrote no
        // screenshot.
        std::filesystem::remove_all(shot_.parent_path());
        Screen::width = savedW_;
        Screen::height = savedH_;
        Application::SetHeadless(false);
        Application::ClearQuitRequest();
        EngineFixture::TearDown();
    }

    // Runs frames the way the game's loop does, drawing a marker quad.
    static std::vector<bool> Run(Backend& b, int frames)
    {
        std::vector<bool> drawn;
        for (int i = 0; i < frames; ++i) {
            b.PollEvents();
            b.BeginFrame();
            Engine::Step(1.0f / 60.0f);
            // Sampled between BeginFrame and EndFrame, so entry i tells whether frame i itself was
            // drawn.
            drawn.push_back(Graphics::drawing());
            if (Renderer2D* r = Graphics::renderer2D()) {
                // Covers x and y from 0 to 8 at the bottom left, so pixel (2, 2) is green in the
                // screenshot and (50, 50) keeps the background.
                r->DrawQuad({0, 0, 8, 8}, Color::green());
            }
            b.EndFrame();
        }
        return drawn;
    }

    // Turns the written file back into pixels by drawing it at its own size into an offscreen
    // target. A file that cannot be read gives a default Image, so the size checks of the caller
    // fail.
    static Image Decode(const std::filesystem::path& file)
    {
        const auto bytes = Resources::ReadFile(file);
        Image img;
        if (!bytes) {
            return img;
        }
        const TextureRef t = Textures::LoadFromMemory(*bytes);
        auto target = RenderTarget::CreateOffscreen(t.width, t.height);
        Renderer2D r(*target);
        target->BeginFrame(Color::clear());
        r.DrawTexture(t, {0, 0, static_cast<float>(t.width), static_cast<float>(t.height)});
        Textures::Release(t);
        return target->ReadPixels();
    }

    std::filesystem::path shot_;
    int savedW_ = 0;
    int savedH_ = 0;
};

}  // namespace

TEST_F(BackendTest, WithoutADisplayTheNullBackEndIsChosen)
{
    // SDL_VIDEODRIVER has to go too: it can name a driver that opens windows without a display, as
    // the dummy driver does further down.
    ScopedEnvironment display("DISPLAY", nullptr);
    ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
    BackendOptions o;
    auto b = Backend::Create(o);
    EXPECT_TRUE(b->headless());
    EXPECT_TRUE(Application::isHeadless());
}

TEST_F(BackendTest, HeadlessDrawsOnlyTheScreenshotFrameAndWritesIt)
{
    BackendOptions o;
    o.headless = true;
    o.width = 90;
    o.height = 160;
    o.frames = 3;
    o.screenshot = shot_;
    auto b = Backend::Create(o);
    ASSERT_TRUE(b->headless());
    EXPECT_EQ(Screen::width, 90);
    // One frame more than the three asked for: the third, at index 2, is drawn for the screenshot
    // and the fourth shows that drawing stops again.
    const auto drawn = Run(*b, 4);
    EXPECT_EQ(drawn, (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(b->finished());
    ASSERT_TRUE(b->screenshotWritten());
    const Image img = Decode(shot_);
    ASSERT_EQ(img.width, 90);
    ASSERT_EQ(img.height, 160);
    EXPECT_EQ(img.GetPixel(2, 2), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(img.GetPixel(50, 50), (Color32{0, 0, 0, 255}));
}

TEST_F(BackendTest, HeadlessWithoutAScreenshotNeverDraws)
{
    BackendOptions o;
    o.headless = true;
    auto b = Backend::Create(o);
    const auto drawn = Run(*b, 3);
    EXPECT_EQ(drawn, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(b->finished());
}

// The windowed back end on SDL's dummy video driver: a real window, events
// pushed into SDL's queue, and the screenshot from the window's renderer.
TEST_F(BackendTest, WindowBackEndPumpsEventsAndWritesItsScreenshot)
{
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    BackendOptions o;
    o.width = 120;
    o.height = 200;
    o.frames = 2;
    o.screenshot = shot_;
    o.vsync = false;
    o.targetFrameRate = 1000;
    auto b = Backend::Create(o);
    ASSERT_FALSE(b->headless()) << "the dummy driver opens windows";
    EXPECT_FALSE(Application::isHeadless());
    EXPECT_EQ(Screen::width, 120);
    EXPECT_EQ(Screen::height, 200);

    std::vector<bool> paused;
    // Collects each pause report in order, so a repeated or missing one changes the list.
    b->SetListener({[&](bool p) { paused.push_back(p); }, nullptr, nullptr});
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    // SDL_PushEvent returns 1 once the event is queued; it waits there until the first PollEvents
    // in Run.
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    SDL_Event min{};
    min.type = SDL_WINDOWEVENT;
    min.window.event = SDL_WINDOWEVENT_MINIMIZED;
    ASSERT_EQ(SDL_PushEvent(&min), 1);

    struct SpaceProbe : Component {
        bool sawDown = false;
        // Latches the result, because the key counts as newly down for one frame and a second
        // Update would otherwise overwrite it.
        void Update() override { sawDown = sawDown || Input::GetKeyDown(KeyCode::Space); }
    };
    auto* probe = GameObject::Create("probe")->AddComponent<SpaceProbe>();
    const auto drawn = Run(*b, 2);
    EXPECT_TRUE(probe->sawDown);
    EXPECT_EQ(paused, (std::vector<bool>{true}));
    // Minimised: only the screenshot frame is still drawn.
    EXPECT_EQ(drawn, (std::vector<bool>{false, true}));
    ASSERT_TRUE(b->screenshotWritten());
    const Image img = Decode(shot_);
    EXPECT_EQ(img.width, 120);
    EXPECT_EQ(img.GetPixel(2, 2), (Color32{0, 255, 0, 255}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Polling alone must raise the quit request, without a frame being run; TearDown clears it.
    b->PollEvents();
    EXPECT_TRUE(Application::quitRequested());
}
