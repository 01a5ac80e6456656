// A small panel (frame, sprite, button with a label, progress bar, coloured
// text and a child outside the clip) drawn off-screen by the software
// renderer and checked at a few pixels.

#include "WidgetFixture.h"

#include "platform/render/Camera.h"
#include "platform/render/Fonts.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Textures.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIModelView.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UISprite.h"

#include <cstdlib>

using namespace Engine;

namespace {

constexpr int kW = 640;
constexpr int kH = 360;  // half a pixel per UI unit

// Compares red, green and blue one by one and leaves alpha out. A channel that differs by exactly
// tol still passes.
bool Near(Color32 c, int r, int g, int b, int tol = 40)
{
    return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
}

class WidgetsRenderTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it sets the screen to 1280 x 720 and creates the root, and the
        // lines after it shrink the screen to the size of the target. The other way round the base
        // would overwrite kW and kH.
        WidgetFixture::SetUp();
        Screen::width = kW;
        Screen::height = kH;
        target_ = RenderTarget::CreateOffscreen(kW, kH);
        // A fatal failure here leaves SetUp and keeps the test body from running, so a null target
        // is not dereferenced below.
        ASSERT_NE(target_, nullptr);
        r2d_ = std::make_unique<Renderer2D>(*target_);
    }
    void TearDown() override
    {
        // The renderer was built on *target_, so it goes first. Textures are cleared last, after
        // the base has torn down the world and the atlas cache.
        r2d_.reset();
        target_.reset();
        WidgetFixture::TearDown();
        Textures::Clear();
    }
    UISprite* Sprite(const std::string& name, const char* sprite, Vector3 pos, int w, int h, int depth, Color c,
                     GameObject* parent, UISprite::Type type = UISprite::Type::Simple)
    {
        auto* s = Add<UISprite>(name, pos, w, h, depth, parent);
        s->SetAtlas("Toolkit");
        s->SetSpriteName(sprite);
        s->type = type;
        s->SetColor(c);
        return s;
    }
    Image Render()
    {
        // No frame is stepped here. A changed panel alpha or a dropped subject shows in the next
        // Render without a call to Frames, and the later tests rely on that.
        target_->BeginFrame(Color::black());
        RenderSystem::Get().RenderTo(*target_, *r2d_);
        return target_->ReadPixels();
    }
    // Screen pixel of a UI point.
    Color32 At(const Image& img, float x, float y) const
    {
        // At 640 x 360 a point (x, y) lands on pixel (320 + x / 2, 180 + y / 2), so (-200, 100) is
        // read at (220, 230).
        const Vector2 p = root->UIToScreen({x, y, 0});
        return img.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<Renderer2D> r2d_;
};

}  // namespace

TEST_F(WidgetsRenderTest, ASmallPanelDrawsItsWidgetsInsideItsClip)
{
    ASSERT_TRUE(Fonts::Available());
    auto* panelObj = GameObject::Create("Panel", &rootObject->transform());
    auto* panel = panelObj->AddComponent<UIPanel>();
    panel->clipping = UIPanel::Clipping::Clip;
    // Centre and size: x runs from -300 to 300 and y from -200 to 200. The Outside sprite spans
    // 370 to 430, so the clip removes all of it although it has the highest depth.
    panel->baseClipRegion = {0, 0, 600, 400};

    Sprite("Frame", "PanelFrame", {}, 600, 400, 0, {0.1f, 0.2f, 0.6f, 1}, panelObj, UISprite::Type::Sliced);
    Sprite("Icon", "WhiteSquare", {-200, 100, 0}, 100, 100, 1, Color::green(), panelObj);
    auto* button = Sprite("Button", "Button", {150, 100, 0}, 200, 80, 1, {1, 0.5f, 0, 1}, panelObj,
                          UISprite::Type::Sliced);
    button->gameObject()->AddComponent<UIButton>();
    auto* caption = Add<UILabel>("Caption", {}, 180, 60, 2, button->gameObject());
    caption->SetFontSize(40);
    caption->SetText("Play");

    Sprite("BarBack", "WhiteSquare", {0, -120, 0}, 400, 30, 1, Color::gray(), panelObj);
    auto* fill = Sprite("BarFill", "ProgressFill", {0, -120, 0}, 400, 30, 2, Color::red(), panelObj,
                        UISprite::Type::Sliced);
    auto* bar = panelObj->AddComponent<UIProgressBar>();
    // The fill spans -200 to 200. At 0.5 it reaches from the left up to 0, so the pixel at -100 is
    // red and the one at 100 shows the grey back beneath it.
    bar->foregroundWidget = fill;
    bar->SetValue(0.5f);

    auto* score = Add<UILabel>("Score", {-150, 0, 0}, 250, 60, 3, panelObj);
    score->SetFontSize(44);
    score->SetColor(Color::yellow());
    // The tag turns the digits red and [-] goes back to the label's own yellow, so both colours
    // are looked for in one box.
    score->SetText("Sc [ff0000]42[-]");

    Sprite("Outside", "WhiteSquare", {400, 0, 0}, 60, 60, 5, Color::magenta(), panelObj);
    Frames(2);

    const Image img = Render();
    EXPECT_TRUE(Near(At(img, -200, 100), 0, 255, 0)) << "sprite";
    EXPECT_TRUE(Near(At(img, 75, 100), 255, 128, 0)) << "button face";
    EXPECT_TRUE(Near(At(img, -100, -120), 255, 0, 0)) << "filled half of the bar";
    EXPECT_TRUE(Near(At(img, 100, -120), 128, 128, 128)) << "empty half of the bar";
    EXPECT_TRUE(Near(At(img, 400, 0), 0, 0, 0, 5)) << "clipped out";
    // This point is 10 units below the frame's top edge at 200. The tint alone gives about 26, 51,
    // 153, hence the limits on blue and red.
    const Color32 frame = At(img, 0, 190);
    EXPECT_GT(frame.b, 100) << "frame rim";
    EXPECT_LT(frame.r, 60);

    // Text: yellow letters and a red number inside the score label's box.
    int yellow = 0;
    int red = 0;
    int caption_white = 0;
    // worldRect is in screen pixels already, so it indexes the image directly, without At.
    const Rect box = score->worldRect();
    for (int y = static_cast<int>(box.yMin()); y < static_cast<int>(box.yMax()); ++y) {
        for (int x = static_cast<int>(box.xMin()); x < static_cast<int>(box.xMax()); ++x) {
            const Color32 c = img.GetPixel(x, y);
            // With a tolerance of 50, yellow needs a green of 185 or more and red a green of 50 or
            // less, so no pixel counts as both.
            yellow += Near(c, 255, 235, 4, 50) ? 1 : 0;
            red += Near(c, 255, 0, 0, 50) ? 1 : 0;
        }
    }
    const Rect cap = caption->worldRect();
    for (int y = static_cast<int>(cap.yMin()); y < static_cast<int>(cap.yMax()); ++y) {
        for (int x = static_cast<int>(cap.xMin()); x < static_cast<int>(cap.xMax()); ++x) {
            caption_white += Near(img.GetPixel(x, y), 255, 255, 255, 30) ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 20);
    EXPECT_GT(red, 20);
    EXPECT_GT(caption_white, 20);
    // The pixel checks above do not stop the test when they fail, so the picture is still written
    // for a look at what was drawn. Without the variable nothing is saved.
    if (const char* out = std::getenv("KODRAN_WIDGET_SHOT")) {
        img.SavePNG(out);
    }
}

TEST_F(WidgetsRenderTest, PanelsDrawInDepthOrderAndHiddenPanelsNotAtAll)
{
    auto* low = GameObject::Create("Low", &rootObject->transform());
    low->AddComponent<UIPanel>()->depth = 1;
    auto* high = GameObject::Create("High", &rootObject->transform());
    auto* highPanel = high->AddComponent<UIPanel>();
    highPanel->depth = 2;
    // Created first but in the higher panel: drawn last, on top.
    Sprite("Top", "WhiteSquare", {}, 100, 100, 0, Color::blue(), high);
    // Its widget depth of 50 against 0 does not lift it: panel depth decides first, and widget
    // depth orders widgets within a panel.
    Sprite("Under", "WhiteSquare", {}, 100, 100, 50, Color::red(), low);
    Frames(1);
    EXPECT_TRUE(Near(At(Render(), 0, 0), 0, 0, 255, 5));
    highPanel->alpha = 0.0f;
    EXPECT_TRUE(Near(At(Render(), 0, 0), 255, 0, 0, 5));
}

// A model window draws its subject, seen by its own camera, between the
// panels under and over it, inside its rectangle only; the world's pass
// never draws the subject.
TEST_F(WidgetsRenderTest, AModelWindowDrawsItsSubjectInItsPlaceInTheWidgetOrder)
{
    GameObject* subject = GameObject::Create("Subject");
    subject->transform().SetPosition({1000, -1000, 0});
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube, "Cube", &subject->transform());
    cube->transform().SetLocalScale({4, 4, 4});
    cube->GetComponent<MeshRenderer>()->color = Color::red();
    cube->GetComponent<MeshRenderer>()->lit = false;
    GameObject* eye = GameObject::Create("Eye", &subject->transform());
    // The eye and the cube are both children of the subject, so the 10 units between them hold
    // wherever the subject is placed.
    eye->transform().SetLocalPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::Nothing;
    // The window draws through the pointer it is given below, so the camera serves it even while
    // switched off.
    camera->SetEnabled(false);

    Sprite("Under", "WhiteSquare", {}, 400, 200, 1, Color::green(), nullptr);
    auto* window = Add<UIModelView>("Window", {}, 200, 200, 2);
    window->subject = subject;
    window->camera = camera;
    Sprite("Over", "WhiteSquare", {60, 60, 0}, 40, 40, 3, Color::blue(), nullptr);
    Frames(1);
    const Image img = Render();
    EXPECT_TRUE(Near(At(img, 0, 0), 255, 0, 0)) << "the subject in the window";
    EXPECT_TRUE(Near(At(img, 60, 60), 0, 0, 255, 5)) << "a widget over the window covers it";
    // The window covers -100 to 100 while the green sprite reaches 200, so 170 lies on green
    // beside the window.
    EXPECT_TRUE(Near(At(img, 170, 0), 0, 255, 0, 5)) << "nothing spills beside the window";

    window->subject.reset();
    EXPECT_TRUE(Near(At(Render(), 0, 0), 0, 255, 0, 5)) << "no subject, nothing drawn";
}
