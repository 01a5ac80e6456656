#include "game/screens/SplashAssembly.h"

#include "game/screens/WidgetKit.h"
#include "ui/frontend/splash/SplashScript.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITexture.h"

namespace SplashAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using WidgetKit::AnchorToScreen;

constexpr Color kBackdrop{0.06f, 0.09f, 0.16f, 1.0f};
constexpr Color kBand{0.03f, 0.05f, 0.1f, 0.72f};
constexpr Color kBarFill{1.0f, 0.72f, 0.16f, 1.0f};
constexpr Color kTipText{0.92f, 0.94f, 1.0f, 1.0f};

// Seconds each tip stays: long enough to read two lines.
constexpr float kTipSeconds = 2.5f;

}  // namespace

SplashScript* Build()
{
    GameObject* root = GameObject::Create("Splash");
    root->AddComponent<Engine::UIRoot>();

    WidgetKit::ScreenFill("Backdrop", root, kBackdrop, 0);
    // The home's own town at dusk behind everything, so the first screen
    // already looks like the game and the home that follows does not jump.
    auto* town = WidgetKit::Node("Town", root)->AddComponent<Engine::UITexture>();
    town->SetMainTexture(WidgetKit::kHomeBackground);
    town->SetDepth(1);
    AnchorToScreen(town, 0.0f, 0, 0.0f, 0, 1.0f, 0, 1.0f, 0);
    // A darker band low down keeps the tip readable over the picture.
    UISprite* band = WidgetKit::Frame("TipBand", root, "WhiteSquare", kBand, 2);
    AnchorToScreen(band, 0.0f, 0, 0.0f, 0, 1.0f, 0, 0.36f, 0);

    // The logo, scaled to fit the narrowest phone: 448 x 208 art in 380 units.
    auto* title = WidgetKit::Node("Title", root)->AddComponent<UISprite>();
    title->SetAtlas(WidgetKit::kFrontAtlas);
    title->SetSpriteName(WidgetKit::FrontSprite::kTitleLogo);
    title->SetColor(Color::white());
    title->SetDepth(3);
    AnchorToScreen(title, 0.5f, -190, 0.62f, 0, 0.5f, 190, 0.62f, 176);

    UILabel* tip = WidgetKit::Label("LoadingTip", root, 24, kTipText, 3);
    tip->bold = false;
    AnchorToScreen(tip, 0.08f, 0, 0.16f, 0, 0.92f, 0, 0.33f, 0);
    tip->maxLineCount = 4;

    auto* track = WidgetKit::Node("ProgressTrack", root)->AddComponent<UISprite>();
    track->SetAtlas(WidgetKit::kFrontAtlas);
    track->SetSpriteName(WidgetKit::FrontSprite::kProgressTrack);
    track->type = UISprite::Type::Sliced;
    track->SetColor(Color::white());
    track->SetDepth(3);
    AnchorToScreen(track, 0.12f, 0, 0.08f, 0, 0.88f, 0, 0.08f, 32);
    // A plain fill inset in the track: cut by the bar's value, the rounded
    // art would stretch its ends into a point.
    UISprite* fill = WidgetKit::Frame("ProgressFill", track->gameObject(), "WhiteSquare", kBarFill, 4);
    fill->SetAnchor(track->gameObject(), 9, 9, -9, -9);
    fill->type = UISprite::Type::Filled;
    auto* bar = track->gameObject()->AddComponent<Engine::UIProgressBar>();
    bar->foregroundWidget = fill;
    bar->backgroundWidget = track;
    bar->SetValue(0.0f);

    auto* splash = root->AddComponent<SplashScript>();
    splash->ProgressSlider = bar;
    splash->LoadingLabel = tip;
    splash->m_MessageChangeInterval = kTipSeconds;
    return splash;
}

}  // namespace SplashAssembly
