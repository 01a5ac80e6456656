#include "game/screens/BoostsPanelAssembly.h"

#include "economy/boards/BoosterButtonScript.h"
#include "economy/boards/BoostsPanelScript.h"
#include "game/screens/WidgetKit.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UIWidget.h"

#include <string>

namespace BoostsPanelAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;

constexpr int kWidth = 150;
constexpr int kHeight = 112;
// Off the left edge, and in place a little inside it.
constexpr float kHiddenX = -200.0f;
constexpr float kShownX = 16.0f + kWidth / 2.0f;

BoosterButtonScript* BoostButton(const std::string& name, GameObject* panel, const std::string& caption, Color color,
                                 TrackItem::ItemType kind, float y)
{
    UISprite* face = WidgetKit::Frame(name, panel, "Button", color, kWidth, kHeight, {kHiddenX, y, 0.0f}, 60);
    WidgetKit::Clickable(face);
    GameObject* go = face->gameObject();
    UILabel* title = WidgetKit::Label(name + "Label", go, 26, kWidth - 16, 60, {0.0f, -14.0f, 0.0f}, 61);
    title->SetText(caption);
    // The held count sits in a dark badge at the top so it reads on any colour.
    UISprite* badge = WidgetKit::Frame(name + "Badge", go, "Button", {0.05f, 0.07f, 0.12f, 0.92f}, 64, 40,
                                       {0.0f, 30.0f, 0.0f}, 62);
    UILabel* count = WidgetKit::Label(name + "Count", badge->gameObject(), 28, 60, 36, {0.0f, 0.0f, 0.0f}, 63);
    count->SetColor({1.0f, 0.85f, 0.2f, 1.0f});

    auto* slide = go->AddComponent<Engine::TweenPosition>();
    slide->from = {kHiddenX, y, 0.0f};
    slide->to = {kShownX, y, 0.0f};
    slide->duration = 0.3f;
    slide->SetEnabled(false);

    auto* button = go->AddComponent<BoosterButtonScript>();
    button->itemType = kind;
    button->PowerCountLabel = count;
    button->tweenPosition = slide;
    button->startPosition = slide->from;
    return button;
}

}  // namespace

BoostsPanelScript* Build(GameObject* hudRoot)
{
    // A point at the left edge's middle, below the toasts and above the
    // board button; the buttons under it are not anchored, so their slide
    // tweens own their positions.
    GameObject* panel = WidgetKit::Node("BoostsPanel", hudRoot);
    auto* point = panel->AddComponent<Engine::UIWidget>();
    point->SetDimensions(2, 2);
    WidgetKit::AnchorToScreen(point, 0.0f, 0, 0.5f, -1, 0.0f, 2, 0.5f, 1);
    BoosterButtonScript* head = BoostButton("HeadStartButton", panel, "HEAD START", {0.85f, 0.42f, 0.1f, 0.95f},
                                            TrackItem::ItemType::HeadStart, 0.0f);
    BoosterButtonScript* score = BoostButton("ScoreBoosterButton", panel, "SCORE BOOST", {0.45f, 0.2f, 0.75f, 0.95f},
                                             TrackItem::ItemType::ScoreBooster, -130.0f);
    auto* script = panel->AddComponent<BoostsPanelScript>();
    script->HeadStart = head;
    script->ScoreBooster = score;
    return script;
}

}  // namespace BoostsPanelAssembly
