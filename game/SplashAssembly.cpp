/*
 * Builds the splash screen as a tree of widgets under one root and returns the script that drives
 * it. Anchors place each part by fractions of the screen plus unit offsets, so the layout follows
 * the screen's shape. The script is added last, because it is handed the progress bar and the tip
 * label built before it.
 */
#include "game/SplashAssembly.h"

#include "game/WidgetKit.h"
#include "ui/frontend/splash/SplashScript.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UISprite.h"

namespace SplashAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using WidgetKit::AnchorToScreen;

constexpr Color kBackdrop{0.06f, 0.09f, 0.16f, 1.0f};
constexpr Color kBand{0.1f, 0.16f, 0.28f, 1.0f};
constexpr Color kTitle{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color kBarTrack{0.02f, 0.03f, 0.06f, 0.9f};
constexpr Color kBarFill{0.25f, 0.75f, 0.35f, 1.0f};
constexpr Color kTipText{0.92f, 0.94f, 1.0f, 1.0f};

// Seconds each tip stays: long enough to read two lines.
constexpr float kTipSeconds = 2.5f;

}  // namespace

SplashScript* Build()
{
    GameObject* root = GameObject::Create("Splash");
    root->AddComponent<Engine::UIRoot>();

    WidgetKit::ScreenFill("Backdrop", root, kBackdrop, 0);
    // A lighter band behind the title, so the screen is not one flat colour.
    UISprite* band = WidgetKit::Frame("TitleBand", root, "WhiteSquare", kBand, 1);
    AnchorToScreen(band, 0.0f, 0, 0.56f, 0, 1.0f, 0, 0.76f, 0);

    UILabel* title = WidgetKit::Label("Title", root, 64, kTitle, 3);
    AnchorToScreen(title, 0.05f, 0, 0.6f, 0, 0.95f, 0, 0.72f, 0);
    title->SetText("KODRAN RUN");

    UILabel* tip = WidgetKit::Label("LoadingTip", root, 24, kTipText, 3);
    tip->bold = false;
    AnchorToScreen(tip, 0.08f, 0, 0.18f, 0, 0.92f, 0, 0.34f, 0);
    tip->maxLineCount = 4;

    UISprite* track = WidgetKit::Frame("ProgressTrack", root, "PanelFrame", kBarTrack, 2);
    // Bottom and top both hang on 0.1 of the screen height, the top 28 units higher, so the bar
    // keeps its height of 28 while its width stretches with the screen.
    AnchorToScreen(track, 0.12f, 0, 0.1f, 0, 0.88f, 0, 0.1f, 28);
    UISprite* fill = WidgetKit::Frame("ProgressFill", track->gameObject(), "WhiteSquare", kBarFill, 3);
    // An inset of 5 units on each side leaves a fill 18 units tall inside the track's 28.
    fill->SetAnchor(track->gameObject(), 5, 5, -5, -5);
    fill->type = UISprite::Type::Filled;
    auto* bar = track->gameObject()->AddComponent<Engine::UIProgressBar>();
    bar->foregroundWidget = fill;
    bar->backgroundWidget = track;
    // Set after both widgets are attached, so the bar starts out empty.
    bar->SetValue(0.0f);

    auto* splash = root->AddComponent<SplashScript>();
    splash->ProgressSlider = bar;
    splash->LoadingLabel = tip;
    splash->m_MessageChangeInterval = kTipSeconds;
    return splash;
}

}  // namespace SplashAssembly
