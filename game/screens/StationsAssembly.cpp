/*
 * Builds three linked popups under the HUD: the main stations list with the station in play, the
 * full list of today's stations, and today's word. Shared helpers make the dimmed frame, the close
 * button and the row column, while panel scripts receive the widgets through their fields. List
 * rows are not placed here: Build registers row builders as templates, and the panels get the
 * template names. Each popup starts inactive; two buttons on the main one open the others, and the
 * main one is handed to the popup manager.
 */
#include "game/screens/StationsAssembly.h"

#include "game/screens/WidgetKit.h"

#include "missions/daily/ChallengePanelScript.h"
#include "missions/daily/ChallengeRowScript.h"
#include "missions/daily/DailyChallengePanelScript.h"
#include "missions/daily/StationPanelScript.h"
#include "missions/daily/StationRowScript.h"
#include "missions/daily/VillainScript.h"
#include "ui/frontend/BackKeyButtonHandler.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/home/HomeServices.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"

#include <string>

namespace StationsAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using Engine::Vector3;
using WidgetKit::Label;
using WidgetKit::Node;
namespace Missions = Orvel::QuormKodran::Missions;

// Names under which the row builders are registered; the panels refer to the rows by these
// strings, so both sides must use the same ones.
constexpr const char* kChallengeRow = "UI/ChallengeRow";
constexpr const char* kStationRow = "UI/StationRow";
// Over the home, under the alerts and the box popup.
constexpr int kDepth = 240;
// The grid's step from row to row. A challenge row's frame is 8 lower, 68, which leaves a gap
// between neighbours.
constexpr int kRowHeight = 76;
constexpr Color kRow{0.14f, 0.17f, 0.25f, 1.0f};
constexpr Color kClaim{0.97f, 0.75f, 0.1f, 1.0f};
constexpr Color kBox{0.55f, 0.35f, 0.75f, 1.0f};

GameObject* Button(const std::string& name, GameObject* parent, Color color, int w, int h, Vector3 at,
                   const char* text, int depth)
{
    UISprite* s = WidgetKit::Frame(name, parent, "Button", color, w, h, at, depth);
    WidgetKit::Clickable(s);
    Label(name + "Label", s->gameObject(), 24, w - 8, h - 8, {}, depth + 1)->SetText(text);
    return s->gameObject();
}

// The button must carry a UIButton, as those made by Button do; the component is used without a
// null check.
void OnTap(GameObject* button, std::function<void()> action)
{
    Engine::EventDelegate::Add(button->GetComponent<Engine::UIButton>()->onClick, std::move(action));
}

// Serves both as the list's template and as the single "station in play" row, so a change here
// shows in both places. It is built without a parent, and the caller places it.
GameObject* ChallengeRow()
{
    UISprite* back = WidgetKit::Frame("ChallengeRow", nullptr, "PanelFrame", kRow, 330, kRowHeight - 8, {},
                                      kDepth + 2);
    GameObject* row = back->gameObject();
    auto* script = row->AddComponent<Missions::ChallengeRowScript>();
    UILabel* word = Label("Word", row, 30, Color::white(), kDepth + 3, UILabel::Alignment::Left);
    word->SetDimensions(180, 56);
    word->transform().SetLocalPosition({-60, 0, 0});
    script->StationLabel = word;
    UILabel* claim = Label("ClaimIcon", row, 30, 30, 50, {60, 0, 0}, kDepth + 3);
    claim->SetText("!");
    claim->SetColor(kClaim);
    // The mark is a text label, but the script gets its object, so it can be shown or hidden as a
    // whole.
    script->ClaimIcon = claim->gameObject();
    script->Mysterybox = Button("BoxButton", row, kBox, 90, 52, {112, 0, 0}, "BOX", kDepth + 3);
    return row;
}

GameObject* StationRow()
{
    GameObject* row = Node("StationRow", nullptr);
    auto* script = row->AddComponent<Missions::StationRowScript>();
    // Joins this disc to the next one down: 36 high and centred 38 below, it spans -20 to -56. The
    // 44 wide discs end at -22 and begin again at -54, so the line tucks 2 units under each.
    UISprite* line = WidgetKit::Frame("Line", row, "WhiteSquare", Color{0.5f, 0.55f, 0.7f, 1.0f}, 6, kRowHeight - 40,
                                      {-110, -kRowHeight / 2, 0}, kDepth + 2);
    script->LineSprite = line;
    // The disc always shows; the circle above it takes the station's look.
    WidgetKit::Frame("Disc", row, "Button", Color{0.25f, 0.3f, 0.42f, 1.0f}, 44, 44, {-110, 0, 0}, kDepth + 3);
    script->CircleSprite = WidgetKit::Frame("Circle", row, "Button", Color::white(), 44, 44, {-110, 0, 0}, kDepth + 4);
    UILabel* word = Label("Word", row, 30, Color::white(), kDepth + 3, UILabel::Alignment::Left);
    word->SetDimensions(200, 50);
    word->transform().SetLocalPosition({20, 0, 0});
    script->StationLabel = word;
    return row;
}

// The dim takes the given depth, the frame one more and the title two more, so callers put their
// content at depth + 2 or higher. The title follows the height: 280 for a popup of 640, 170 for
// one of 420.
GameObject* Popup(const std::string& name, GameObject* parent, int w, int h, const char* title, int depth)
{
    GameObject* popup = Node(name, parent);
    popup->SetActive(false);
    WidgetKit::ScreenFill(name + "Dim", popup, WidgetKit::kDim, depth);
    WidgetKit::Frame(name + "Frame", popup, "PanelFrame", WidgetKit::kPopupFrame, w, h, {}, depth + 1);
    Label(name + "Title", popup, 34, w - 40, 50, {0, h / 2.0f - 40, 0}, depth + 2)->SetText(title);
    return popup;
}

// Gives each popup its own back key handler, tied to its X button. Callers put the 56 wide button
// 2 units inside the frame's corner: at (160, 290) it reaches 188 and 318 in a frame ending at 190
// and 320.
GameObject* Close(GameObject* popup, Vector3 at, int depth)
{
    GameObject* close = Button("CloseButton", popup, WidgetKit::kNegative, 56, 56, at, "X", depth + 2);
    popup->AddComponent<BackKeyButtonHandler>()->closeButton = close->GetComponent<Engine::UIButton>();
    return close;
}

// The position is the column's start; rows are spaced from there by the cell height.
Engine::UIGrid* Column(GameObject* parent, Vector3 top)
{
    auto* grid = Node("Grid", parent)->AddComponent<Engine::UIGrid>();
    grid->arrangement = Engine::UIGrid::Arrangement::Vertical;
    grid->cellWidth = 330;
    grid->cellHeight = kRowHeight;
    grid->transform().SetLocalPosition(top);
    return grid;
}

GameObject* BuildStations(GameObject* hud)
{
    // 260 lifts this popup over the main one at 240, which stays open beneath it; BuildToday takes
    // 280 for the same reason.
    constexpr int depth = kDepth + 20;
    GameObject* popup = Popup("StationPanel", hud, 380, 640, "TODAY'S STATIONS", depth);
    auto* panel = popup->AddComponent<Missions::StationPanelScript>();
    panel->StationRowTemplate = kStationRow;
    panel->Grid = Column(popup, {0, 190, 0});
    auto* face = Node("Villain", popup)->AddComponent<UISprite>();
    face->SetAtlas(WidgetKit::kAtlas);
    face->SetDimensions(40, 40);
    face->SetDepth(depth + 6);
    // The face goes to two scripts: VillainScript gets the sprite to draw with, the panel gets the
    // object.
    auto* villain = face->gameObject()->AddComponent<Missions::VillainScript>();
    villain->VillainSprite = face;
    panel->VashkoSprite = face->gameObject();
    panel->CloseButton = Close(popup, {160, 290, 0}, depth);
    return popup;
}

GameObject* BuildToday(GameObject* hud)
{
    constexpr int depth = kDepth + 40;
    GameObject* popup = Popup("DailyChallengePanel", hud, 380, 420, "TODAY'S WORD", depth);
    auto* panel = popup->AddComponent<Missions::DailyChallengePanelScript>();
    // This group and the "Station complete!" one share the middle of the popup. Keeping each in
    // its own container lets the panel swap them as wholes.
    GameObject* open = Node("ActiveMission", popup);
    panel->ActiveMissionContainer = open;
    panel->ChallengeLabel = Label("Word", open, 44, 340, 60, {0, 80, 0}, depth + 2);
    UILabel* desc = Label("Desc", open, 24, 340, 80, {0, 0, 0}, depth + 2);
    desc->maxLineCount = 3;
    panel->DescLabel = desc;
    Label("RewardCaption", open, 22, 340, 30, {0, -70, 0}, depth + 2)->SetText("Reward");
    panel->AmountLabel = Label("Amount", open, 28, 340, 40, {0, -105, 0}, depth + 2);
    GameObject* done = Node("CompletedMission", popup);
    Label("Done", done, 30, 340, 80, {0, 20, 0}, depth + 2)->SetText("Station complete!");
    panel->CompletedMissionContainer = done;
    panel->CloseButton = Close(popup, {160, 180, 0}, depth);
    return popup;
}

}  // namespace

void Build(GameObject* hud)
{
    // The HUD can be built more than once while the templates stay registered. Both are registered
    // together, so checking the first name covers the second.
    if (!Engine::Templates::Has(kChallengeRow)) {
        Engine::Templates::Register(kChallengeRow, [] { return ChallengeRow(); });
        Engine::Templates::Register(kStationRow, [] { return StationRow(); });
    }
    GameObject* popup = Popup("ChallengePanel", hud, 380, 640, "STATIONS", kDepth);
    auto* panel = popup->AddComponent<Missions::ChallengePanelScript>();
    panel->StationRowTemplate = kChallengeRow;
    panel->Grid = Column(popup, {0, 200, 0});
    Label("CurrentCaption", popup, 22, 330, 30, {0, -160, 0}, kDepth + 2)->SetText("Station in play");
    GameObject* current = ChallengeRow();
    // The row was made without a parent; false drops its old world placement, and the next line
    // sets its place inside the popup.
    current->transform().SetParent(&popup->transform(), false);
    current->transform().SetLocalPosition({0, -205, 0});
    panel->CurrentChallenge = current->GetComponent<Missions::ChallengeRowScript>();
    panel->CloseButton = Close(popup, {160, 290, 0}, kDepth);

    // Both popups are children of the HUD, not of the main popup, so closing that one does not
    // hide them.
    GameObject* stations = BuildStations(hud);
    GameObject* today = BuildToday(hud);
    OnTap(Button("AllStationsButton", popup, Color{0.25f, 0.4f, 0.75f, 1.0f}, 160, 56, {-85, -275, 0}, "ALL STATIONS",
                 kDepth + 2),
          [ref = Engine::ObjectRef<GameObject>(stations)] {
              // The handler keeps a reference that turns null if the popup is destroyed, and then
              // a tap does nothing.
              if (GameObject* s = ref.get()) {
                  s->SetActive(true);
                  // The true includes inactive children, so the face is found even while it is
                  // hidden. This runs on each tap, after the popup is active.
                  if (auto* face = s->GetComponentInChildren<Missions::VillainScript>(true)) {
                      face->ShowExpression();
                  }
              }
          });
    OnTap(Button("TodayButton", popup, Color{0.2f, 0.55f, 0.55f, 1.0f}, 160, 56, {85, -275, 0}, "TODAY'S WORD",
                 kDepth + 2),
          [ref = Engine::ObjectRef<GameObject>(today)] {
              if (GameObject* t = ref.get()) {
                  t->SetActive(true);
              }
          });

    if (PopupManager* popups = PopupManager::Instance) {
        // The manager's StationPanel is the main popup with the two buttons, not the object named
        // "StationPanel" that BuildStations makes.
        popups->StationPanel = popup;
    }
    // Set last, when all three popups exist, to mark the stations screen as present for the home.
    HomeServices::Get().screens.stations = true;
}

}  // namespace StationsAssembly
