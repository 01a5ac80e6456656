#include "game/screens/RunHudAssembly.h"

#include "game/screens/TimeLineHudAssembly.h"
#include "game/screens/BoostsPanelAssembly.h"
#include "game/screens/GameOverAssembly.h"
#include "game/screens/MissionBannerPlace.h"
#include "game/screens/PausePanelAssembly.h"

#include "missions/level/MissionCompletedNotification.h"
#include "missions/level/MissionDisplayManager.h"
#include "missions/level/MissionItemScript.h"
#include "ui/frontend/BackKeyButtonHandler.h"
#include "ui/frontend/TweenAnchorAdjust.h"
#include "ui/run/GameHUDPanel.h"
#include "ui/run/NotificationToastScript.h"
#include "ui/run/PowerButtonScript.h"
#include "ui/run/RunUIManager.h"
#include "ui/run/TeamCharacterIcon.h"
#include "ui/run/TeamDisplay.h"
#include "game/wiring/TeamWiring.h"
#include "game/screens/WidgetKit.h"
#include "game/templates/DizzyStars.h"
#include "game/templates/PurchaseBurst.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenColor.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UISlider.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UISprite.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace RunHudAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;

using WidgetKit::AnchorToScreen;
using WidgetKit::kAtlas;
using WidgetKit::Frame;
using WidgetKit::Label;
using WidgetKit::Node;
namespace Missions = Orvel::QuormKodran::Missions;

// A label filling its parent widget with a margin.
UILabel* FillLabel(const std::string& name, Engine::UIWidget* parent, int size, Color color, int margin = 8,
                   UILabel::Alignment alignment = UILabel::Alignment::Center)
{
    UILabel* label = Label(name, parent->gameObject(), size, color, parent->depth() + 1, alignment);
    label->SetAnchor(parent->gameObject(), margin, margin, -margin, -margin);
    return label;
}

UISprite* Button(const std::string& name, GameObject* parent, const std::string& text, Color color, int depth,
                 std::function<void()> onClick)
{
    UISprite* s = Frame(name, parent, "Button", color, depth);
    auto* button = WidgetKit::Clickable(s);
    Engine::EventDelegate::Add(button->onClick, std::move(onClick));
    FillLabel(name + "Label", s, 30, Color::white())->SetText(text);
    return s;
}

// The back key presses this button while the panel is the topmost open one.
void BackKeyPresses(GameObject* panel, UISprite* button)
{
    auto* handler = panel->AddComponent<BackKeyButtonHandler>();
    handler->closeButton = button->gameObject()->GetComponent<Engine::UIButton>();
    // The HUD's buttons answer through their click actions, not a listener.
    handler->hasEventListener = false;
}

void Tag(RunUIManager& ui, GameObject* panel, PanelType kind)
{
    auto* tag = panel->AddComponent<GameHUDPanel>();
    tag->HudPanelType = kind;
    ui.GamePanels.push_back(tag);
}

// The power buttons: a column above the board button, the powers that run
// stacked without gaps.
constexpr int kPowerWidth = 120;
constexpr int kPowerHeight = 64;
constexpr int kPowerGap = 8;
constexpr int kBoardTop = 104;

// The screen's left inset in UI units: a strip hidden past the left edge
// must clear the notch too, and one shown must stand inside it.
int LeftInsetUnits(const Engine::UIRoot& root)
{
    const float pixels = Engine::UIRoot::safeArea().x - Engine::UIRoot::screenRect().x;
    return static_cast<int>(std::lround(pixels * root.pixelSizeAdjustment()));
}

// A toast row: a strip that slides in from beyond the screen's left edge to
// `kToastMargin` inside the safe area, in the row from `top` units below the
// safe top. Its frame follows its text: the label grows a line at a time as
// its text is set, and the adjuster hands the size to the toast at once, so
// the resize is over before the toast shows and starts its hide.
constexpr int kToastMargin = 16;
constexpr int kToastTextWidth = 330;
constexpr int kToastPadding = 40;  // the text's side margins together
constexpr int kToastRim = 12;      // the frame's margin above and below the text
constexpr int kToastRowCentre = 32;  // a row's middle, below its top

// The widest text a toast row takes on this screen: a narrow or notched
// screen keeps the row inside the safe area with its margin on both sides.
int ToastTextWidth(const GameObject* parent, int padding)
{
    const auto* root = parent->GetComponentInParent<Engine::UIRoot>();
    if (!root) {
        return kToastTextWidth;
    }
    const float safeUnits = Engine::UIRoot::safeArea().width * root->pixelSizeAdjustment();
    const int room = static_cast<int>(safeUnits) - 2 * kToastMargin - padding;
    return std::clamp(room, kToastTextWidth / 2, kToastTextWidth + kToastPadding - padding);
}

template <class ToastType = NotificationToastScript>
ToastType* Toast(const std::string& name, GameObject* parent, int top, Color color, bool autoHide,
                 Engine::ObjectRef<UILabel>* labelOut = nullptr, int padding = kToastPadding)
{
    const int textWidth = ToastTextWidth(parent, padding);
    GameObject* holder = Node(name, parent);
    holder->SetActive(false);
    auto* hw = holder->AddComponent<Engine::UIWidget>();
    hw->SetDimensions(2, 2);
    // The real screen's edge, not the safe area's: hidden must mean unseen.
    hw->leftAnchor.SetToScreen(0.0f, -1, false);
    hw->rightAnchor.SetToScreen(0.0f, 1, false);
    hw->bottomAnchor.SetToScreen(1.0f, top - kToastRowCentre - 1, true);
    hw->topAnchor.SetToScreen(1.0f, top - kToastRowCentre + 1, true);
    // The strip, unanchored: its slide tween owns its place.
    GameObject* strip = Node(name + "Strip", holder);
    auto* container = strip->AddComponent<Engine::UIWidget>();
    container->SetPivot(Engine::Pivot::Left);
    UISprite* frame = Frame(name + "Frame", strip, "PanelFrame", color, 40);
    UILabel* label = Label(name + "Label", strip, 24, Color::white(), 41, UILabel::Alignment::Left);
    label->SetPivot(Engine::Pivot::Left);
    label->SetOverflow(UILabel::Overflow::ResizeHeight);
    label->SetDimensions(textWidth, 30);
    label->transform().SetLocalPosition({static_cast<float>(kToastPadding / 2), 0.0f, 0.0f});
    container->SetDimensions(textWidth + padding, label->height());
    frame->SetAnchor(strip, 0, -kToastRim, 0, kToastRim);
    auto* toast = holder->AddComponent<ToastType>();
    toast->TweenContainer = container;
    toast->isHorizontal = true;
    toast->padding = padding;
    auto* slide = strip->AddComponent<Engine::TweenPosition>();
    const auto* root = parent->GetComponentInParent<Engine::UIRoot>();
    const float shownX = static_cast<float>(kToastMargin + (root ? LeftInsetUnits(*root) : 0));
    slide->from = {toast->offset - static_cast<float>(container->width()), 0.0f, 0.0f};
    slide->to = {shownX, 0.0f, 0.0f};
    slide->duration = 0.35f;
    slide->SetEnabled(false);
    strip->transform().SetLocalPosition(slide->from);
    toast->tweenPosition = slide;
    toast->ToastLabel = label;
    toast->ShouldHideAutomatically = autoHide;
    auto* adjust = holder->AddComponent<TweenAnchorAdjust>();
    adjust->AnchorWidget = label;
    adjust->tweenWidget = toast;
    holder->SetActive(true);
    if (labelOut) {
        *labelOut = label;
    }
    return toast;
}

// The set-complete toast: its reward sits at the strip's right end, the next
// multiplier or, past the last one, a mystery box.
NotificationToastScript* SetCompleteToast(GameObject* parent, int top, Color color)
{
    constexpr int kReward = 110;
    auto* toast = Toast<Missions::MissionCompletedNotification>("MissionSetCompletedToast", parent, top, color, true,
                                                                 nullptr, kToastPadding + kReward);
    GameObject* strip = toast->TweenContainer->gameObject();
    if (UILabel* header = toast->ToastLabel.get()) {
        header->SetText("Mission set complete!");
    }
    const Color gold{1.0f, 0.85f, 0.2f, 1.0f};
    UILabel* reward = Label("RewardLabel", strip, 30, gold, 42, UILabel::Alignment::Right);
    reward->SetAnchor(strip, 0, 0, -kToastPadding / 2, 0);
    reward->leftAnchor.Set(strip, 1.0f, -kToastPadding / 2 - kReward);
    toast->RewardLabel = reward;
    UISprite* box = Frame("GiftBox", strip, "Button", gold, 42);
    box->SetAnchor(strip, 0, -6, -kToastPadding / 2, 6);
    box->leftAnchor.Set(strip, 1.0f, -kToastPadding / 2 - 56);
    FillLabel("GiftBoxLabel", box, 26, {0.3f, 0.15f, 0.0f, 1.0f}, 2)->SetText("?");
    box->gameObject()->SetActive(false);
    toast->GiftBox = box->gameObject();
    return toast;
}

// One power of the strip: its name, and a bar that fills as the power runs
// out; the whole button blinks near the end.
PowerButtonScript* PowerButton(GameObject* strip, TrackItem::ItemType type, const std::string& name,
                               const std::string& caption, Color color, bool hasProgress)
{
    UISprite* face = Frame(name, strip, "Button", color, 20);
    face->SetDimensions(kPowerWidth, kPowerHeight);
    UILabel* label = Label(name + "Label", face->gameObject(), 22, Color::white(), 22);
    label->SetAnchor(face->gameObject(), 6, hasProgress ? 18 : 6, -6, -4);
    label->SetText(caption);
    auto* button = face->gameObject()->AddComponent<PowerButtonScript>();
    button->itemType = type;
    if (hasProgress) {
        UISprite* track = Frame(name + "Track", face->gameObject(), "WhiteSquare", {0.0f, 0.0f, 0.0f, 0.55f}, 21);
        track->SetAnchor(face->gameObject(), 8, 6, -8, 0);
        track->topAnchor.Set(face->gameObject(), 0.0f, 18);
        UISprite* fill = Frame(name + "Fill", track->gameObject(), "WhiteSquare", {1.0f, 0.85f, 0.2f, 1.0f}, 22);
        fill->SetAnchor(track->gameObject(), 1, 1, -1, -1);
        fill->type = UISprite::Type::Filled;
        auto* bar = track->gameObject()->AddComponent<Engine::UISlider>();
        bar->foregroundWidget = fill;
        bar->backgroundWidget = track;
        bar->SetValue(0.0f);
        button->ProgressBar = bar;
    }
    auto* blink = face->gameObject()->AddComponent<Engine::TweenAlpha>();
    blink->from = 1.0f;
    blink->to = 0.3f;
    blink->style = Engine::UITweener::Style::PingPong;
    blink->duration = 0.25f;
    blink->SetEnabled(false);
    button->tweenAlpha = blink;
    face->gameObject()->SetActive(false);
    return button;
}

// The team row: one icon per member along the bottom right, beside the
// board button: the toasts slide over the top of the screen and the hero
// runs in the middle. The interface is handed the row only while a team plays.
void TeamRow(GameObject* parent, std::size_t icons)
{
    if (icons == 0) {
        return;
    }
    constexpr int kSize = 60;
    constexpr int kGap = 10;
    GameObject* row = Node("TeamDisplay", parent);
    row->AddComponent<Engine::UIWidget>();
    auto* display = row->AddComponent<TeamDisplay>();
    for (std::size_t i = 0; i < icons; ++i) {
        // Icon 0, the character in play, reads first: leftmost.
        const int left = -16 - static_cast<int>(icons - i) * kSize - static_cast<int>(icons - 1 - i) * kGap;
        UISprite* face = Frame("TeamIcon" + std::to_string(i), row, "Button", Color::white(), 24);
        AnchorToScreen(face, 1.0f, left, 0.0f, 32, 1.0f, left + kSize, 0.0f, 32 + kSize);
        GameObject* go = face->gameObject();
        go->AddComponent<Engine::UICollider>();
        Engine::UIEventListener::Get(go);
        FillLabel("Initial", face, 32, Color::white(), 4);
        UISprite* grey = Frame("Inactive", go, "Button", {0.12f, 0.12f, 0.14f, 0.78f}, 26);
        grey->SetAnchor(go, 0, 0, 0, 0);
        auto* icon = go->AddComponent<TeamCharacterIcon>();
        icon->characterSprite = face;
        icon->inactiveSprite = grey;
        display->teamIcons.push_back(icon);
    }
    TeamWiring::SetTeamRow(display);
    row->SetActive(false);
}

// The mission banner: a row that slides in from beyond the left edge, in
// the upper middle during a run and above the result's buttons on the
// result; its size is the sizer's, a band inside the safe area.
void MissionBanner(RunUIManager& ui, GameObject* root, Color color)
{
    GameObject* host = Node("MissionDisplay", root);
    host->SetActive(false);
    auto* sizer = host->AddComponent<Engine::UIWidget>();
    AnchorToScreen(sizer, 0.0f, 24, 0.5f, 120, 1.0f, -24, 0.5f, 200);
    auto* runBand = Node("MissionBannerRunBand", host)->AddComponent<Engine::UIWidget>();
    AnchorToScreen(runBand, 0.0f, 0, 0.5f, 120, 1.0f, 0, 0.5f, 200);
    // Over the hero's feet at most: the header above holds the run's numbers.
    auto* resultBand = Node("MissionBannerResultBand", host)->AddComponent<Engine::UIWidget>();
    AnchorToScreen(resultBand, 0.0f, 0, 0.0f, 228, 1.0f, 0, 0.0f, 308);
    GameObject* holder = Node("MissionBannerHolder", host);
    auto* edge = holder->AddComponent<Engine::UIWidget>();
    edge->SetDimensions(2, 2);
    // Its x is the real screen's left edge; the row's slide starts from there.
    edge->leftAnchor.SetToScreen(0.0f, -1, false);
    edge->rightAnchor.SetToScreen(0.0f, 1, false);
    edge->bottomAnchor.Set(runBand->gameObject(), 0.5f, -1);
    edge->topAnchor.Set(runBand->gameObject(), 0.5f, 1);
    auto* place = holder->AddComponent<MissionBannerPlace>();
    place->result = ui.ResultPanel;
    place->runBand = runBand->gameObject();
    place->resultBand = resultBand->gameObject();
    GameObject* rowObject = Node("MissionBanner", holder);
    auto* container = rowObject->AddComponent<Engine::UIWidget>();
    container->SetPivot(Engine::Pivot::Left);
    // Over the result's header and buttons, under its popups.
    UISprite* frame = Frame("MissionBannerFrame", rowObject, "PanelFrame", color, 76);
    frame->SetAnchor(rowObject, 0, 0, 0, 0);
    UILabel* text = FillLabel("MissionBannerLabel", frame, 26, Color::white(), 10);
    text->maxLineCount = 2;
    auto* row = rowObject->AddComponent<Missions::MissionItemScript>();
    row->MissionLabel = text;
    row->TweenContainer = container;
    auto* slide = rowObject->AddComponent<Engine::TweenPosition>();
    const auto* uiRoot = root->GetComponent<Engine::UIRoot>();
    const float shownX = static_cast<float>(24 + (uiRoot ? LeftInsetUnits(*uiRoot) : 0));
    slide->to = {shownX, 0.0f, 0.0f};
    slide->duration = 0.35f;
    slide->SetEnabled(false);
    row->ItemTween = slide;
    auto* banner = host->AddComponent<Missions::MissionDisplayManager>();
    banner->CurrentMission = row;
    banner->AnchorWidget = sizer;
    // Long enough to read the mission; the run's start takes it away then too.
    banner->hideTime = 2.5f;
    host->SetActive(true);
}

}  // namespace

GameObject* Build(RunUIManager& ui)
{
    GameObject* root = GameObject::Create("RunHud");
    root->AddComponent<Engine::UIRoot>();
    const Color dark{0.05f, 0.07f, 0.12f, 0.78f};
    const Color gold{1.0f, 0.85f, 0.2f, 1.0f};

    // Score panel: distance left, multiplier centre, coins right.
    UISprite* score = Frame("ScorePanel", root, "PanelFrame", dark, 10);
    AnchorToScreen(score, 0.0f, 12, 1.0f, -84, 1.0f, -104, 1.0f, -12);
    ui.ScorePanel = score->gameObject();
    ui.DistanceLabel = FillLabel("DistanceLabel", score, 34, Color::white(), 12, UILabel::Alignment::Left);
    ui.CoinCountLabel = FillLabel("CoinCountLabel", score, 34, gold, 12, UILabel::Alignment::Right);
    UILabel* multiplier = FillLabel("ScoreMultiplierLabel", score, 30, {0.7f, 0.9f, 1.0f, 1.0f}, 12);
    auto* blink = multiplier->gameObject()->AddComponent<Engine::TweenColor>();
    blink->from = multiplier->color();
    blink->to = gold;
    blink->style = Engine::UITweener::Style::PingPong;
    blink->duration = 0.3f;
    blink->SetEnabled(false);
    ui.ScoreMultiplierLabel = multiplier;

    // Game panel: the pause button at the top right.
    GameObject* game = Node("GamePanel", root);
    game->AddComponent<Engine::UIWidget>();
    Tag(ui, game, PanelType::GamePanel);
    UISprite* pause = Button("PauseButton", game, "II", {0.2f, 0.25f, 0.4f, 0.9f}, 20, [] {
        if (RunUIManager* manager = RunUIManager::instance) {
            manager->PauseButtonTapped();
        }
    });
    AnchorToScreen(pause, 1.0f, -96, 1.0f, -84, 1.0f, -12, 1.0f, -12);
    // The back key pauses a run in play, as the pause button does.
    BackKeyPresses(game, pause);
    // The team row belongs to the run in play, not to the home or the map
    // that show while the team's level is the next one.
    TeamRow(game, TeamWiring::LargestTeam());
    game->SetActive(false);

    // Power strip and board button, down the left side.
    GameObject* powers = Node("PowerPanel", root);
    powers->AddComponent<Engine::UIWidget>();
    ui.PowerPanel = powers;
    // The interface binds the board's ride to this button when it starts.
    UISprite* board = Button("BoardButton", powers, "BOARD", {0.15f, 0.45f, 0.3f, 0.9f}, 20, [] {});
    AnchorToScreen(board, 0.0f, 16, 0.0f, 24, 0.0f, 136, 0.0f, 104);
    ui.BoardButton = board->gameObject();
    auto* boardPower = board->gameObject()->AddComponent<PowerButtonScript>();
    boardPower->itemType = TrackItem::ItemType::Board;
    UILabel* cooldown = Label("BoardCountDown", board->gameObject(), 22, {1.0f, 0.85f, 0.2f, 1.0f}, 22);
    cooldown->SetAnchor(board->gameObject(), 0, 0, 0, 0);
    cooldown->bottomAnchor.Set(board->gameObject(), 1.0f, 2);
    cooldown->topAnchor.Set(board->gameObject(), 1.0f, 32);
    boardPower->CountDownLabel = cooldown->gameObject();
    // The boards in stock, beside the button: a player taps knowing the count.
    UILabel* stock =
        Label("BoardCount", board->gameObject(), 28, {1.0f, 0.85f, 0.2f, 1.0f}, 22, UILabel::Alignment::Left);
    stock->SetAnchor(board->gameObject(), 0, 0, 0, 0);
    stock->leftAnchor.Set(board->gameObject(), 1.0f, 8);
    stock->rightAnchor.Set(board->gameObject(), 1.0f, 72);
    boardPower->PowerCountLabel = stock;
    boardPower->LabelCounter = cooldown;
    cooldown->gameObject()->SetActive(false);
    ui.BoardPower = boardPower;
    ui.PowerButtons.push_back(boardPower);
    // The column's foot: a point just above the board button, centred on it.
    GameObject* column = Node("PowerGrid", powers);
    auto* foot = column->AddComponent<Engine::UIWidget>();
    foot->SetDimensions(2, 2);
    constexpr int kFootX = 16 + kPowerWidth / 2;
    constexpr int kFootY = kBoardTop + kPowerGap + kPowerHeight / 2;
    AnchorToScreen(foot, 0.0f, kFootX - 1, 0.0f, kFootY - 1, 0.0f, kFootX + 1, 0.0f, kFootY + 1);
    auto* grid = column->AddComponent<Engine::UIGrid>();
    grid->arrangement = Engine::UIGrid::Arrangement::Vertical;
    grid->pivot = Engine::Pivot::BottomLeft;
    grid->cellWidth = static_cast<float>(kPowerWidth);
    grid->cellHeight = static_cast<float>(kPowerHeight + kPowerGap);
    grid->hideInactive = true;
    ui.PowerGrid = grid;
    using Item = TrackItem::ItemType;
    const Color powerColor{0.2f, 0.3f, 0.55f, 0.92f};
    for (PowerButtonScript* power : {
             PowerButton(column, Item::Magnet, "MagnetPower", "MAGNET", powerColor, true),
             PowerButton(column, Item::JetPack, "JetPackPower", "JETPACK", powerColor, true),
             PowerButton(column, Item::ScoreMultiply, "ScoreMultiplyPower", "2X SCORE", powerColor, true),
             PowerButton(column, Item::Sprint, "SprintPower", "SPRINT", powerColor, false),
             PowerButton(column, Item::DoubleJump, "DoubleJumpPower", "HIGH JUMP", powerColor, false),
         }) {
        ui.PowerButtons.push_back(power);
    }
    powers->SetActive(false);

    // Pause panel: over the start's transition and the fade, so a pause
    // early in a run is not dimmed, and over a tutorial hint that holds the
    // run when the player pauses; under every popup.
    constexpr int kPauseDepth = 160;
    UISprite* pausePanel = Frame("PausePanel", root, "PanelFrame", {0.03f, 0.04f, 0.08f, 1.0f}, kPauseDepth);
    // Wider than the banners and toasts, so none shows at its sides.
    AnchorToScreen(pausePanel, 0.0f, 16, 0.5f, -160, 1.0f, -16, 0.5f, 200);
    // The frame's picture is see-through; a solid fill inside its rim keeps
    // the run's banners from reading through.
    UISprite* backing = Frame("PauseBacking", pausePanel->gameObject(), "WhiteSquare", {0.03f, 0.04f, 0.08f, 1.0f},
                              kPauseDepth - 1);
    backing->SetAnchor(pausePanel->gameObject(), 6, 6, -6, -6);
    UILabel* paused = Label("PausedLabel", pausePanel->gameObject(), 48, Color::white(), kPauseDepth + 1);
    paused->SetAnchor(pausePanel->gameObject(), 0, 0, 0, 0);
    paused->bottomAnchor.Set(pausePanel->gameObject(), 1.0f, -110);
    paused->topAnchor.Set(pausePanel->gameObject(), 1.0f, -20);
    paused->SetText("PAUSED");
    UISprite* resume = Button("ResumeButton", pausePanel->gameObject(), "RESUME", {0.15f, 0.5f, 0.25f, 1.0f},
                              kPauseDepth + 2, [] {
        if (RunUIManager* manager = RunUIManager::instance) {
            manager->ResumeButtonTapped();
        }
    });
    resume->SetAnchor(pausePanel->gameObject(), 40, 0, -40, 0);
    resume->bottomAnchor.Set(pausePanel->gameObject(), 0.5f, -30);
    resume->topAnchor.Set(pausePanel->gameObject(), 0.5f, 50);
    UISprite* home = Button("HomeButton", pausePanel->gameObject(), "HOME", {0.45f, 0.2f, 0.2f, 1.0f},
                            kPauseDepth + 2, [] {
        if (RunUIManager* manager = RunUIManager::instance) {
            manager->HomeButtonTapped();
        }
    });
    home->SetAnchor(pausePanel->gameObject(), 40, 0, -40, 0);
    home->bottomAnchor.Set(pausePanel->gameObject(), 0.0f, 40);
    home->topAnchor.Set(pausePanel->gameObject(), 0.0f, 120);
    Tag(ui, pausePanel->gameObject(), PanelType::PausePanel);
    PausePanelAssembly::Dress(pausePanel->gameObject(), kPauseDepth);
    // Back again resumes: the panel is on top of the game panel's entry.
    BackKeyPresses(pausePanel->gameObject(), resume);
    pausePanel->gameObject()->SetActive(false);

    // Countdown digit; one scale tween on real time per digit.
    GameObject* counter = Node("Counter", root);
    auto* digitBox = counter->AddComponent<Engine::UIWidget>();
    digitBox->SetDimensions(200, 200);
    UILabel* digit = Label("CounterDigit", counter, 150, gold, 80);
    digit->SetDimensions(200, 200);
    auto* pulse = counter->AddComponent<Engine::TweenScale>();
    pulse->from = {1.0f, 1.0f, 1.0f};
    pulse->to = {1.6f, 1.6f, 1.0f};
    pulse->duration = 0.8f;
    pulse->SetEnabled(false);
    ui.Counter = counter;
    counter->SetActive(false);

    // Transition and fade overlays over everything but the toasts.
    UISprite* transition = Frame("TransitionEffect", root, "WhiteSquare", {0.0f, 0.0f, 0.0f, 0.55f}, 90);
    AnchorToScreen(transition, 0.0f, 0, 0.0f, 0, 1.0f, 0, 1.0f, 0);
    // It covers the switch into the run, then clears over its time: the run
    // under it is already playing, and the first obstacles must be seen.
    auto* clearing = transition->gameObject()->AddComponent<Engine::TweenAlpha>();
    clearing->from = transition->alpha();
    clearing->to = 0.0f;
    clearing->method = Engine::UITweener::Method::EaseOut;
    clearing->duration = RunUIManager::kTransitionSeconds;
    clearing->SetEnabled(false);
    ui.TransitionEffect = transition->gameObject();
    transition->gameObject()->SetActive(false);
    UISprite* fade = Frame("FadeTransition", root, "WhiteSquare", {1.0f, 1.0f, 1.0f, 0.0f}, 95);
    AnchorToScreen(fade, 0.0f, 0, 0.0f, 0, 1.0f, 0, 1.0f, 0);
    auto* fadeTween = fade->gameObject()->AddComponent<Engine::TweenAlpha>();
    fadeTween->from = 0.0f;
    fadeTween->to = 1.0f;
    fadeTween->SetEnabled(false);
    ui.FadeTransition = fade;
    ui.fadeAlphaTween = fadeTween;

    // Toasts below the score panel.
    const Color toastColor{0.1f, 0.2f, 0.35f, 0.92f};
    ui.MsgToast = Toast("MsgToast", root, -100, toastColor, true);
    ui.RewardToast = Toast("RewardToast", root, -100, {0.35f, 0.25f, 0.05f, 0.92f}, true);
    ui.DailyMissionToast = Toast("DailyMissionToast", root, -170, toastColor, true, &ui.InGameDailyMissionLabel);
    ui.MissionCompletedToast = Toast("MissionCompletedToast", root, -170, {0.1f, 0.35f, 0.15f, 0.92f}, true);
    if (Engine::UILabel* done = ui.MissionCompletedToast->ToastLabel.get()) {
        done->SetText("Daily mission complete!");
    }
    ui.MissionCompleteToast = Toast("MissionCompleteToast", root, -240, {0.1f, 0.35f, 0.15f, 0.92f}, true,
                                    &ui.MissionLabel);
    ui.MissionSetCompletedToast = SetCompleteToast(root, -240, {0.35f, 0.15f, 0.4f, 0.92f});

    // Stand-ins: the result, the notice line, the cutscene's skip hint and
    // the current mission's banner.
    GameOverAssembly::Build(ui, root);

    UISprite* notice = Frame("NoticePanel", root, "WhiteSquare", {0.45f, 0.05f, 0.05f, 0.85f}, 85);
    AnchorToScreen(notice, 0.0f, 0, 0.0f, 150, 1.0f, 0, 0.0f, 210);
    ui.NoticeLabel = FillLabel("NoticeLabel", notice, 20, Color::white(), 6);
    ui.NoticePanel = notice->gameObject();
    notice->gameObject()->SetActive(false);

    UILabel* skip = Label("SkipHint", root, 24, {1.0f, 1.0f, 1.0f, 0.8f}, 85, UILabel::Alignment::Right);
    AnchorToScreen(skip, 0.0f, 16, 0.0f, 230, 1.0f, -16, 0.0f, 270);
    skip->SetText("tap or SPACE to skip");
    ui.SkipHint = skip->gameObject();
    skip->gameObject()->SetActive(false);
    TimeLineHudAssembly::Build(ui, root);

    MissionBanner(ui, root, dark);

    BoostsPanelAssembly::Build(root);
    // A world object, not a widget: the interface hangs it on the hero's head.
    ui.DizzyFX = DizzyStars::Build();
    ui.PurchaseFX = PurchaseBurst::Build(root);
    return root;
}

}  // namespace RunHudAssembly
