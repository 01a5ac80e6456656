#include "game/screens/RunHudAssembly.h"

#include "game/screens/TimeLineHudAssembly.h"
#include "game/screens/BoostsPanelAssembly.h"
#include "game/screens/GameOverAssembly.h"
#include "game/screens/PausePanelAssembly.h"

#include "ui/frontend/BackKeyButtonHandler.h"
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
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UISprite.h"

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

// A strip that slides in from above the screen's top edge.
NotificationToastScript* Toast(const std::string& name, GameObject* parent, int top, Color color, bool autoHide,
                               Engine::ObjectRef<UILabel>* labelOut = nullptr)
{
    // The holder is a point at the top centre; the strip under it is not
    // anchored, so its slide tween owns its position.
    GameObject* holder = Node(name, parent);
    auto* hw = holder->AddComponent<Engine::UIWidget>();
    hw->SetDimensions(2, 2);
    AnchorToScreen(hw, 0.5f, -1, 1.0f, top - 33, 0.5f, 1, 1.0f, top - 31);
    GameObject* strip = Node(name + "Strip", holder);
    auto* s = strip->AddComponent<UISprite>();
    s->SetAtlas(kAtlas);
    s->SetSpriteName("PanelFrame");
    s->type = UISprite::Type::Sliced;
    s->SetColor(color);
    s->SetDepth(40);
    s->SetDimensions(370, 60);
    UILabel* label = Label(name + "Label", strip, 24, Color::white(), 41);
    label->SetDimensions(350, 50);
    auto* toast = holder->AddComponent<NotificationToastScript>();
    auto* slide = strip->AddComponent<Engine::TweenPosition>();
    // Hidden above the top edge; shown in place.
    slide->from = {0.0f, 400.0f, 0.0f};
    slide->to = {0.0f, 0.0f, 0.0f};
    slide->duration = 0.35f;
    slide->SetEnabled(false);
    strip->transform().SetLocalPosition(slide->from);
    toast->tweenPosition = slide;
    toast->ToastLabel = label;
    toast->ShouldHideAutomatically = autoHide;
    if (labelOut) {
        *labelOut = label;
    }
    return toast;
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
    ui.MissionSetCompletedToast = Toast("MissionSetCompletedToast", root, -240, {0.35f, 0.15f, 0.4f, 0.92f}, true);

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

    UISprite* banner = Frame("MissionBanner", root, "PanelFrame", dark, 30);
    AnchorToScreen(banner, 0.0f, 24, 0.5f, 120, 1.0f, -24, 0.5f, 200);
    ui.MissionBannerLabel = FillLabel("MissionBannerLabel", banner, 26, Color::white(), 10);
    ui.MissionBanner = banner->gameObject();
    banner->gameObject()->SetActive(false);

    BoostsPanelAssembly::Build(root);
    // A world object, not a widget: the interface hangs it on the hero's head.
    ui.DizzyFX = DizzyStars::Build();
    ui.PurchaseFX = PurchaseBurst::Build(root);
    return root;
}

}  // namespace RunHudAssembly
