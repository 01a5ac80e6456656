/*
 * Builds the cutscene's coin counter and hands it, with the coconut burst, to the run's interface.
 * TimeLineHUD sits on an outer object and the visible strip on a child, so the strip can be hidden
 * while the script's own object stays on. The script gets the strip, the label, the icon as the
 * coins' target, and a function that makes a flying coin.
 */
#include "game/screens/TimeLineHudAssembly.h"

#include "game/screens/WidgetKit.h"
#include "game/templates/CoconutBurst.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "ui/run/RunUIManager.h"
#include "ui/run/TimeLineHUD.h"

namespace TimeLineHudAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using WidgetKit::AnchorToScreen;

constexpr Color kGold{1.0f, 0.85f, 0.2f, 1.0f};
constexpr Color kInk{0.04f, 0.05f, 0.1f, 0.8f};
// Over the cutscene, under the toasts and the notice line.
constexpr int kDepth = 80;
constexpr int kCoinSize = 26;
constexpr int kStripW = 184;
constexpr int kStripH = 64;

}  // namespace

void Build(RunUIManager& ui, GameObject* root)
{
    GameObject* hudObject = WidgetKit::Node("TimeLineHUD", root);
    auto* hud = hudObject->AddComponent<TimeLineHUD>();
    GameObject* shown = WidgetKit::Node("CoinStrip", hudObject);
    Engine::UISprite* strip = WidgetKit::Frame("CoinFrame", shown, "PanelFrame", kInk, kDepth);
    AnchorToScreen(strip, 1.0f, -16 - kStripW, 1.0f, -16 - kStripH, 1.0f, -16, 1.0f, -16);
    Engine::UISprite* icon = WidgetKit::Frame("CoinIcon", strip->gameObject(), "Button", kGold, kDepth + 1);
    // The strip is kStripW by kStripH: the icon sits in its left end.
    constexpr int inset = (kStripH - kCoinSize) / 2;
    // The inset is (64 - 26) / 2 = 19, and the right edge 14 + 26 - 184 = -144, so the icon spans
    // 14 to 40 and is 26 square.
    icon->SetAnchor(strip->gameObject(), 14, inset, 14 + kCoinSize - kStripW, -inset);
    Engine::UILabel* count = WidgetKit::Label("CoinLabel", strip->gameObject(), 32, kGold, kDepth + 1,
                                              Engine::UILabel::Alignment::Right);
    count->SetAnchor(strip->gameObject(), 50, 4, -12, -4);
    count->SetText("0");
    shown->SetActive(false);
    hud->Root = shown;
    hud->CoinLabel = count;
    hud->CoinTarget = icon;
    // Same size and colour as the icon it flies to, one depth above it.
    hud->makeCoin = [](GameObject& parent) {
        Engine::UISprite* coin =
            WidgetKit::Frame("FlyingCoin", &parent, "Button", kGold, kCoinSize, kCoinSize, {}, kDepth + 2);
        return coin->gameObject();
    };
    ui.timelineHUD = hud;
    // A world object, hung on nothing: the interface shows it where it stands.
    ui.CoconutFX = CoconutBurst::Build();
}

}  // namespace TimeLineHudAssembly
