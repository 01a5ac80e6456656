/*
 * Builds two closed popups out of toolkit widgets and hands each panel's script the widgets it
 * will drive. Both builders switch the panel off first, then add the frame, labels, rows, progress
 * bar and buttons at depths counted up from one base, so later layers draw over earlier ones. The
 * replay panel is registered with the popup registry at the end, once its script's fields are set.
 * The home panel is returned to its caller and announced through HomeServices instead.
 */
#include "game/screens/MissionsPanelAssembly.h"

#include "game/screens/WidgetKit.h"
#include "game/RunStarter.h"

#include "missions/daily/CheckMarkRow.h"
#include "missions/level/AnimatedMissionPanel.h"
#include "missions/level/MissionItemScript.h"
#include "missions/level/MissionsPanelScript.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/BackKeyButtonHandler.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/TweenSlider.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UISprite.h"

#include <string>

namespace MissionsPanelAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using Engine::Vector3;
using WidgetKit::Label;
using WidgetKit::Node;
namespace Missions = Orvel::QuormKodran::Missions;

// Over the result screen and the HUD, under the alerts.
constexpr int kDepth = 280;
// Also the colour of both progress tracks, so rows and bars keep one tone.
constexpr Color kRow{0.14f, 0.17f, 0.25f, 1.0f};
constexpr Color kMark{0.3f, 0.85f, 0.4f, 1.0f};
constexpr Color kGold{0.97f, 0.85f, 0.0f, 1.0f};
constexpr Color kBarFill{0.3f, 0.78f, 0.4f, 1.0f};
// Shared by the check mark's fade and its scaling, so the two end together when started together.
constexpr float kMarkSeconds = 0.35f;

// The label box is 10 units smaller each way and one depth higher: a 220 by 76 button gets a 210
// by 66 label. The depth counts from kDepth for the home panel's close button too, which puts it
// at 282, above everything else in that panel, whose own depths end at 235.
GameObject* Button(const std::string& name, GameObject* parent, Color color, int w, int h, Vector3 at,
                   const char* text)
{
    UISprite* s = WidgetKit::Frame(name, parent, "Button", color, w, h, at, kDepth + 2);
    WidgetKit::Clickable(s);
    Label(name + "Label", s->gameObject(), 30, w - 10, h - 10, {}, kDepth + 3)->SetText(text);
    return s->gameObject();
}

using WidgetKit::Tween;

// Makes one row centred at height y and wires its script. The index disc and the check mark share
// the spot at x -135; the mark draws at kDepth + 5 against the index's kDepth + 4, so a shown mark
// lies over the number.
Missions::CheckMarkRow* Row(const std::string& name, GameObject* parent, float y)
{
    UISprite* back = WidgetKit::Frame(name, parent, "PanelFrame", kRow, 340, 92, {0, y, 0}, kDepth + 2);
    GameObject* row = back->gameObject();
    auto* script = row->AddComponent<Missions::CheckMarkRow>();
    UISprite* disc = WidgetKit::Frame(name + "Disc", row, "Button", Color{0.25f, 0.3f, 0.42f, 1.0f}, 60, 60,
                                      {-135, 0, 0}, kDepth + 3);
    script->IndexLabel = Label(name + "Index", disc->gameObject(), 30, 56, 56, {}, kDepth + 4);
    UILabel* mark = Label(name + "Check", row, 46, 60, 60, {-135, 0, 0}, kDepth + 5);
    mark->SetText("\u2713");
    mark->SetColor(kMark);
    script->CheckMark = mark;
    // Both tweens sit on the mark's own object, so the disc and index under it are not affected.
    // The starting scale is taken from CheckMarkRow, which keeps the tween and the script agreed
    // on how large a waiting mark is.
    auto* alpha = Tween<Engine::TweenAlpha>(mark->gameObject(), kMarkSeconds);
    alpha->from = 0.0f;
    alpha->to = 1.0f;
    auto* scale = Tween<Engine::TweenScale>(mark->gameObject(), kMarkSeconds);
    scale->from = {Missions::CheckMarkRow::kWaitingScale, Missions::CheckMarkRow::kWaitingScale, 1.0f};
    scale->to = {1.0f, 1.0f, 1.0f};
    script->tweenAlpha = alpha;
    script->tweenScale = scale;
    UILabel* text = Label(name + "Text", row, 22, Color::white(), kDepth + 3, UILabel::Alignment::Left);
    // Counted from its centre at x 30, the text runs from -95 to 155: clear of the disc, which
    // ends at -105, and inside the row's edge at 170.
    text->SetDimensions(250, 80);
    text->transform().SetLocalPosition({30, 0, 0});
    text->maxLineCount = 3;
    script->RowLabel = text;
    return script;
}

}  // namespace

void Build(GameObject* hud)
{
    GameObject* panel = Node("AnimatedMissionPanel", hud);
    // Switched off first, so everything added below joins an inactive hierarchy and nothing shows
    // until the panel is opened.
    panel->SetActive(false);
    WidgetKit::ScreenFill("MissionsDim", panel, WidgetKit::kDim, kDepth);
    WidgetKit::Frame("MissionsFrame", panel, "PanelFrame", WidgetKit::kPopupFrame, 380, 620, {}, kDepth + 1);
    auto* script = panel->AddComponent<Missions::AnimatedMissionPanel>();

    UILabel* header = Label("Header", panel, 26, 350, 70, {0, 255, 0}, kDepth + 2);
    header->maxLineCount = 2;
    script->HeaderLabel = header;

    GameObject* multiplier = Node("MultiplierWidget", panel);
    multiplier->transform().SetLocalPosition({0, 175, 0});
    // One badge carries both kinds of reward on the same spot and at the same depth: the
    // multiplier's number and the mystery box text. The box text starts hidden so that the two do
    // not overprint.
    UISprite* badge = WidgetKit::Frame("MultiplierBadge", multiplier, "Button", Color{0.85f, 0.35f, 0.12f, 1.0f}, 110,
                                       70, {}, kDepth + 2);
    script->MultiplierWidget = badge;
    UILabel* number = Label("Multiplier", badge->gameObject(), 40, 100, 60, {}, kDepth + 3);
    number->SetColor(kGold);
    script->Multiplier = number;
    UILabel* box = Label("Mysterybox", badge->gameObject(), 20, 100, 60, {}, kDepth + 3);
    box->SetText("MYSTERY\nBOX");
    box->maxLineCount = 2;
    box->gameObject()->SetActive(false);
    script->Mysterybox = box->gameObject();
    // The badge shrinks from 1.8 times its size to its natural size while it fades in over the
    // same 0.45 seconds. The tween is on the badge, so both labels scale with it as its children.
    auto* scaleUp = Tween<Engine::TweenScale>(badge->gameObject(), 0.45f);
    scaleUp->from = {1.8f, 1.8f, 1.8f};
    scaleUp->to = {1.0f, 1.0f, 1.0f};
    auto* fadeIn = Tween<Engine::TweenAlpha>(badge->gameObject(), 0.45f);
    fadeIn->from = 0.0f;
    fadeIn->to = 1.0f;
    script->MultiplierScaleTween = scaleUp;
    script->MultiplierAlphaTween = fadeIn;

    // Rows are 92 tall and 100 apart, which leaves 8 units between them: the first spans 126 to
    // 34, the second 26 to -66.
    script->Mission1 = Row("Mission1", panel, 80);
    script->Mission2 = Row("Mission2", panel, -20);
    script->Mission3 = Row("Mission3", panel, -120);

    UISprite* track = WidgetKit::Frame("ProgressTrack", panel, "PanelFrame", kRow, 320, 30, {0, -190, 0}, kDepth + 2);
    UISprite* fill = WidgetKit::Frame("ProgressFill", track->gameObject(), "WhiteSquare", kBarFill, kDepth + 3);
    // The anchors inset the fill by 4 on each side, giving 312 by 22 inside the 320 by 30 track.
    // As a Filled sprite it can show a fraction of itself without changing that size.
    fill->SetAnchor(track->gameObject(), 4, 4, -4, -4);
    fill->type = UISprite::Type::Filled;
    auto* bar = track->gameObject()->AddComponent<Engine::UIProgressBar>();
    bar->foregroundWidget = fill;
    bar->backgroundWidget = track;
    script->ProgressSlider = bar;
    auto* barTween = Tween<TweenSlider>(track->gameObject(), 0.6f);
    script->ProgressBar = barTween;
    script->ProgressLabel = Label("ProgressLabel", panel, 22, 320, 30, {0, -225, 0}, kDepth + 2);

    script->PlayButton = Button("PlayButton", panel, WidgetKit::kPositive, 220, 76, {0, -270, 0}, "PLAY");
    // Hidden separately from the panel, so opening the panel does not bring it up; it has to be
    // activated through the script's PlayButton.
    script->PlayButton->SetActive(false);
    GameObject* close = Button("CloseButton", panel, WidgetKit::kNegative, 60, 60, {160, 280, 0}, "X");
    script->CloseButton = close;
    // The back key is tied to the close button, so both ways out of the panel stay the same.
    panel->AddComponent<BackKeyButtonHandler>()->closeButton = close->GetComponent<Engine::UIButton>();

    // A starter that presses play for the player presses this play too.
    Missions::AnimatedMissionPanel::pressesPlayForPlayer = [] {
        // The starter is looked up on each call, not captured at build time, so it may appear or
        // go later; without one the answer is false.
        return RunStarter::instance && RunStarter::instance->pressPlayWhenReady;
    };
    // Comes last, when the script is fully wired. Without a registry the panel still exists under
    // the HUD, but is not registered for opening.
    if (PopupManager* popups = PopupManager::Instance) {
        popups->AnimatedMissionsPanel.Set(script, script);
    }
}

// Follows the same order as Build, with depths from 230, so it lies under the replay panel's 280,
// and with a single mission row. The panel comes back inactive, and opening it is left to whoever
// holds the pointer.
GameObject* BuildHomePanel(GameObject* uiRoot)
{
    constexpr int depth = 230;
    GameObject* panel = Node("MissionsPanel", uiRoot);
    panel->SetActive(false);
    WidgetKit::ScreenFill("MissionsPanelDim", panel, WidgetKit::kDim, depth);
    WidgetKit::Frame("MissionsPanelFrame", panel, "PanelFrame", WidgetKit::kPopupFrame, 380, 520, {}, depth + 1);
    auto* script = panel->AddComponent<Missions::MissionsPanelScript>();
    // Narrower than the frame: the close button sits at its top right.
    UILabel* header = Label("MissionSetLabel", panel, 24, 270, 60, {-20, 200, 0}, depth + 2);
    // At 270 wide around x -20 the header ends at 115, short of the close button's left edge at
    // 130.
    header->maxLineCount = 2;
    script->MissionSetLabel = header;
    UISprite* badge =
        WidgetKit::Frame("RewardBadge", panel, "Button", Color{0.85f, 0.35f, 0.12f, 1.0f}, 120, 76, {0, 120, 0}, depth + 2);
    UILabel* reward = Label("RewardLabel", badge->gameObject(), 40, 110, 66, {}, depth + 3);
    reward->SetColor(kGold);
    script->RewardLabel = reward;
    UILabel* box = Label("GiftBox", badge->gameObject(), 20, 110, 66, {}, depth + 3);
    box->SetText("MYSTERY\nBOX");
    box->maxLineCount = 2;
    script->GiftBox = box->gameObject();
    script->RewardItemLabel = Label("RewardItemLabel", panel, 22, 330, 30, {0, 65, 0}, depth + 2);

    UISprite* track = WidgetKit::Frame("CompletionTrack", panel, "PanelFrame", kRow, 320, 30, {0, 15, 0}, depth + 2);
    UISprite* fill = WidgetKit::Frame("CompletionFill", track->gameObject(), "WhiteSquare", kBarFill, depth + 3);
    fill->SetAnchor(track->gameObject(), 4, 4, -4, -4);
    fill->type = UISprite::Type::Filled;
    auto* bar = track->gameObject()->AddComponent<Engine::UIProgressBar>();
    bar->foregroundWidget = fill;
    bar->backgroundWidget = track;
    script->CompletionSlider = bar;
    script->CompletionLabel = Label("CompletionLabel", panel, 22, 320, 30, {0, -20, 0}, depth + 2);

    UISprite* rowBack = WidgetKit::Frame("MissionRow", panel, "PanelFrame", kRow, 340, 100, {0, -110, 0}, depth + 2);
    // This row's script gets the mark's object and no tweens, unlike the replay panel's rows,
    // which get the label with its fade and scale.
    auto* row = rowBack->gameObject()->AddComponent<Missions::MissionItemScript>();
    UISprite* disc = WidgetKit::Frame("RowDisc", rowBack->gameObject(), "Button", Color{0.25f, 0.3f, 0.42f, 1.0f}, 60,
                                      60, {-135, 0, 0}, depth + 3);
    row->IndexLabel = Label("RowIndex", disc->gameObject(), 30, 56, 56, {}, depth + 4);
    UILabel* mark = Label("RowCheck", rowBack->gameObject(), 46, 60, 60, {-135, 0, 0}, depth + 5);
    mark->SetText("\u2713");
    mark->SetColor(kMark);
    row->CheckMark = mark->gameObject();
    UILabel* text = Label("RowText", rowBack->gameObject(), 22, Color::white(), depth + 3, UILabel::Alignment::Left);
    text->SetDimensions(250, 90);
    text->transform().SetLocalPosition({30, 0, 0});
    text->maxLineCount = 3;
    row->MissionLabel = text;
    script->MissionRow = row;

    GameObject* close = Button("MissionsPanelClose", panel, WidgetKit::kNegative, 60, 60, {160, 230, 0}, "X");
    script->CloseButton = close;
    panel->AddComponent<BackKeyButtonHandler>()->closeButton = close->GetComponent<Engine::UIButton>();
    // Reports that the home has a missions screen, set only after the panel is complete.
    HomeServices::Get().screens.missions = true;
    return panel;
}

}  // namespace MissionsPanelAssembly
