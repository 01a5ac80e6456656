#include "game/screens/MissionCardAssembly.h"

#include "game/RunStarter.h"
#include "game/screens/WidgetKit.h"

#include "missions/level/MissionDisplayScreen.h"
#include "run/controller/GameManager.h"
#include "ui/frontend/BackKeyButtonHandler.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITexture.h"

#include <string>

namespace MissionCardAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using Engine::Vector3;
using WidgetKit::Label;
using WidgetKit::Node;
namespace Missions = Orvel::QuormKodran::Missions;

// Over the HUD, under the popups.
constexpr int kDepth = 260;
constexpr Color kCardFrame{0.08f, 0.1f, 0.16f, 0.92f};
constexpr Color kMap{0.25f, 0.4f, 0.75f, 1.0f};
constexpr Color kVideo{0.55f, 0.35f, 0.75f, 1.0f};
// The distance between the centres of neighbouring buttons.
constexpr float kButtonCell = 140.0f;

// The scene's card; null before the HUD is built and once it is gone.
Engine::ObjectRef<Missions::MissionDisplayScreen>& Built()
{
    static Engine::ObjectRef<Missions::MissionDisplayScreen> screen;
    return screen;
}

GameObject* Button(const std::string& name, GameObject* parent, Color color, int w, int h, Vector3 at,
                   const char* text, int size)
{
    UISprite* s = WidgetKit::Frame(name, parent, "Button", color, w, h, at, kDepth + 2);
    WidgetKit::Clickable(s);
    Label(name + "Label", s->gameObject(), size, w - 10, h - 10, {}, kDepth + 3)->SetText(text);
    return s->gameObject();
}

}  // namespace

void Build(GameObject* hud)
{
    GameObject* root = Node("MissionDisplayScreen", hud);
    root->SetActive(false);
    // The card sits high so the hero stays in sight below it.
    GameObject* card = Node("MissionCard", root);
    card->transform().SetLocalPosition({0, 150, 0});
    WidgetKit::Frame("CardFrame", card, "PanelFrame", kCardFrame, 360, 330, {}, kDepth);
    auto* screen = root->AddComponent<Missions::MissionDisplayScreen>();
    auto* picture = Node("MissionTexture", card)->AddComponent<Engine::UITexture>();
    picture->SetDimensions(320, 180);
    picture->transform().SetLocalPosition({0, 55, 0});
    picture->SetDepth(kDepth + 1);
    screen->MissionTexture = picture;
    UILabel* task = Label("MissionLabel", card, 26, 330, 90, {0, -100, 0}, kDepth + 2);
    task->maxLineCount = 3;
    screen->MissionLabel = task;

    // One row between the card and the hero, who stands at the foot of the
    // screen: map, play, replay, centred on the buttons shown.
    GameObject* row = Node("ButtonRow", root);
    row->transform().SetLocalPosition({0, -110, 0});
    auto* grid = row->AddComponent<Engine::UIGrid>();
    grid->pivot = Engine::Pivot::Center;
    grid->cellWidth = kButtonCell;
    grid->hideInactive = true;
    screen->ButtonGrid = grid;
    GameObject* map = Button("MapButton", row, kMap, 110, 64, {}, "MAP", 24);
    screen->MapButton = map;
    screen->PlayButton = Button("PlayButton", row, WidgetKit::kPositive, 150, 84, {}, "PLAY", 34);
    screen->VideoButton = Button("VideoButton", row, kVideo, 110, 64, {}, "REPLAY", 24);
    root->AddComponent<BackKeyButtonHandler>()->closeButton = map->GetComponent<Engine::UIButton>();

    screen->startRun = [] { RunStarter::PlayRequested(); };
    // A starter that presses play for the player presses the card's too.
    Missions::MissionDisplayScreen::pressesPlayForPlayer = [] {
        return RunStarter::instance && RunStarter::instance->pressPlayWhenReady;
    };
    Built() = screen;
}

bool Open()
{
    Missions::MissionDisplayScreen* screen = Built().get();
    // A store opened since the level was chosen keeps the screen: the card
    // would pull the player out of it.
    const GameManager* manager = GameManager::instance;
    if (!screen || (manager && manager->m_GameState == GameState::Store)) {
        return false;
    }
    if (!screen->IsShowing()) {
        screen->Show();
    }
    return true;
}

}  // namespace MissionCardAssembly
