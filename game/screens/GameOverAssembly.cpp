/*
 * Builds the result screen's widget tree in code and stores pointers to its parts in the panel
 * script, which is then handed to the run interface. Two helpers do the repeated layout: one lays
 * a text band across a parent, the other a captioned button over a share of a parent's width. The
 * panel's character callbacks are set first, then the header, the footer and the two extra buttons
 * are filled in. The panel is registered and switched off last, so it stays hidden until something
 * activates it.
 */
#include "game/screens/GameOverAssembly.h"

#include "game/screens/GameOverChase.h"
#include "game/wiring/OutfitDressing.h"
#include "game/wiring/WardrobeWiring.h"
#include "game/screens/WidgetKit.h"
#include "game/templates/HeroTemplate.h"
#include "ui/run/GameHUDPanel.h"
#include "ui/run/GameOverPanelScript.h"
#include "ui/run/RunUIManager.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITexture.h"
#include "profile/PlayerProfile.h"

#include <functional>
#include <string>

namespace GameOverAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using WidgetKit::AnchorToScreen;
using WidgetKit::Frame;
using WidgetKit::Node;

// A label on a band of its parent: from `bottom` to `top` pixels below the
// parent's top edge, across its width.
UILabel* Line(const std::string& name, Engine::UIWidget* parent, int size, Color color, int top, int bottom,
              UILabel::Alignment alignment = UILabel::Alignment::Center)
{
    auto* label = Node(name, parent->gameObject())->AddComponent<UILabel>();
    label->SetFontSize(size);
    label->bold = true;
    label->SetColor(color);
    label->SetDepth(parent->depth() + 2);
    label->alignment = alignment;
    // This call sets all four sides, with 16 pixels of inset left and right; the next two lines
    // then replace the vertical pair. Both of those hang from the parent's top edge, so the
    // distances are negated: top 10 and bottom 58 give a band 48 pixels high.
    label->SetAnchor(parent->gameObject(), 16, 0, -16, 0);
    label->topAnchor.Set(parent->gameObject(), 1.0f, -top);
    label->bottomAnchor.Set(parent->gameObject(), 1.0f, -bottom);
    return label;
}

// `left` and `right` are fractions of the parent's width, each pulled in by 8 pixels, so
// neighbours that meet at 0.33 end up 16 pixels apart. The caption is a child of the button, one
// depth above it; `labelOut` is filled only when the caller passes it, for captions that must be
// reachable later.
UISprite* Button(const std::string& name, Engine::UIWidget* parent, const std::string& text, Color color,
                 float left, float right, UILabel** labelOut = nullptr)
{
    UISprite* s = Frame(name, parent->gameObject(), "Button", color, parent->depth() + 2);
    s->SetAnchor(parent->gameObject(), 0, 0, 0, 0);
    s->leftAnchor.Set(parent->gameObject(), left, 8);
    s->rightAnchor.Set(parent->gameObject(), right, -8);
    s->bottomAnchor.Set(parent->gameObject(), 0.0f, 12);
    s->topAnchor.Set(parent->gameObject(), 1.0f, -12);
    WidgetKit::Clickable(s);
    auto* label = Node(name + "Label", s->gameObject())->AddComponent<UILabel>();
    label->SetFontSize(28);
    label->bold = true;
    label->SetDepth(s->depth() + 1);
    label->SetAnchor(s->gameObject(), 4, 4, -4, -4);
    label->SetText(text);
    if (labelOut) {
        *labelOut = label;
    }
    return s;
}

}  // namespace

// Meant to run once per scene: a second call would append another entry to `GamePanels` and point
// `ResultPanel` and `GameOverScreen` at the new panel, while the first one stays under `root`.
void Build(RunUIManager& ui, GameObject* root)
{
    const Color ink{0.04f, 0.05f, 0.1f, 0.92f};
    const Color gold{1.0f, 0.85f, 0.2f, 1.0f};
    GameObject* panelObject = Node("GameOverPanel", root);
    auto* panel = panelObject->AddComponent<GameOverPanelScript>();
    panel->characterTemplate = std::string(HeroTemplate::kHeroLook);
    // The runner on the result screen is the player's character in the worn
    // outfit; its menu figure carries the result poses, a follower's does not.
    panel->wornCharacterTemplate = [] { return WardrobeWiring::MenuTemplateFor(PlayerProfile::CurrentOutfit()); };
    // Like the callback above, this captures nothing and finds the outfit when it is called, so a
    // change of outfit after the panel is built still shows.
    panel->dressCharacter = [](GameObject& model) { OutfitDressing::DressInCurrentOutfit(model); };
    // Adds the chase's positions, its inactive holder and the lookups by outfit id; the callbacks
    // for the current outfit set above are left as they are.
    GameOverChase::Stage(*panel);

    // Header: the run's numbers. The middle of the screen stays open for the hero.
    UISprite* header = Frame("ResultHeader", panelObject, "PanelFrame", ink, 70);
    AnchorToScreen(header, 0.0f, 16, 1.0f, -350, 1.0f, -16, 1.0f, -16);
    panel->StatusLabel = Line("StatusLabel", header, 36, Color::white(), 10, 58);
    const Color caption{1.0f, 1.0f, 1.0f, 0.6f};
    panel->ScoreLabel = Line("ScoreLabel", header, 56, Color::white(), 60, 124);
    Line("ScoreCaption", header, 22, caption, 124, 146)->SetText("SCORE");
    // What the score is made of, in one row: multiplier, metres, coins.
    panel->MultiplierLabel = Line("MultiplierLabel", header, 32, {0.7f, 0.9f, 1.0f, 1.0f}, 150, 190,
                                  UILabel::Alignment::Left);
    // The three values share the band from 150 to 190 and are kept apart by alignment alone: left,
    // centre, right. Their captions below repeat the same alignments, so change them in pairs.
    panel->ResultDistanceLabel = Line("ResultDistanceLabel", header, 32, Color::white(), 150, 190);
    panel->ResultCoinCountLabel = Line("ResultCoinCountLabel", header, 32, gold, 150, 190, UILabel::Alignment::Right);
    Line("CoinsCaption", header, 22, caption, 190, 210, UILabel::Alignment::Right)->SetText("coins");
    Line("DistanceCaption", header, 22, caption, 190, 210)->SetText("metres");
    Line("MultiplierCaption", header, 22, caption, 190, 210, UILabel::Alignment::Left)->SetText("multiplier");
    UILabel* mirselRow = Line("MirselsRow", header, 26, {0.6f, 0.95f, 1.0f, 1.0f}, 214, 244, UILabel::Alignment::Left);
    mirselRow->SetText("mirsels");
    // The zero band is a placeholder: the number is moved under its row and anchored to the row's
    // whole rectangle, so word and number share one line and the number shows or hides with the
    // row.
    UILabel* mirsels = Line("MirselsLabel", header, 30, {0.6f, 0.95f, 1.0f, 1.0f}, 0, 0, UILabel::Alignment::Right);
    mirsels->transform().SetParent(&mirselRow->transform(), false);
    mirsels->SetAnchor(mirselRow->gameObject(), 0, 0, 0, 0);
    panel->MirselsLabel = mirsels;
    // A won level shows both: a row each, as neither fits beside the other
    // on a phone; the mission's card picture stands at their right.
    constexpr int kCardW = 128;
    constexpr int kCardH = 72;
    UILabel* tick = Line("CompleteTick", header, 26, {0.4f, 1.0f, 0.5f, 1.0f}, 248, 282);
    // Ends 152 pixels from the header's right edge; the card starts at 144, which leaves a gap of
    // 8. The box row below does the same.
    tick->rightAnchor.Set(header->gameObject(), 1.0f, -kCardW - 24);
    tick->SetText("mission done");
    panel->CompleteTick = tick->gameObject();
    UILabel* box = Line("MysteryBox", header, 26, gold, 286, 320);
    box->rightAnchor.Set(header->gameObject(), 1.0f, -kCardW - 24);
    box->SetText("+1 mystery box");
    panel->MysteryBox = box->gameObject();
    auto* card = Node("MissionTexture", header->gameObject())->AddComponent<Engine::UITexture>();
    card->SetDepth(header->depth() + 2);
    card->SetAnchor(header->gameObject(), 0, 0, -16, 0);
    card->leftAnchor.Set(header->gameObject(), 1.0f, -16 - kCardW);
    // From 246 down to 318, the card spans both the tick's row and the box's row and stays inside
    // the header, which is 334 pixels high.
    card->topAnchor.Set(header->gameObject(), 1.0f, -246);
    card->bottomAnchor.Set(header->gameObject(), 1.0f, -246 - kCardH);
    panel->MissionTexture = card;

    // Footer: the buttons fade in once the hero has posed.
    UISprite* footer = Frame("ButtonContainer", panelObject, "PanelFrame", ink, 70);
    AnchorToScreen(footer, 0.0f, 16, 0.0f, 16, 1.0f, -16, 0.0f, 150);
    auto* fade = footer->gameObject()->AddComponent<Engine::TweenAlpha>();
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 0.4f;
    // Disabled so that the fade does not run by itself; the panel gets the tween to start it.
    fade->SetEnabled(false);
    panel->ButtonContainer = footer->gameObject();
    panel->ButtonContainerTween = fade;
    UILabel* playLabel = nullptr;
    UILabel* continueLabel = nullptr;
    panel->HomeButton = Button("HomeButton", footer, "HOME", {0.25f, 0.3f, 0.45f, 1.0f}, 0.0f, 0.33f)->gameObject();
    panel->PlayButton =
        Button("PlayButton", footer, "REPLAY", {0.15f, 0.5f, 0.25f, 1.0f}, 0.33f, 1.0f, &playLabel)->gameObject();
    // Takes the same slot as the replay button, from 0.33 to the right edge, so the two would
    // cover each other if both were active.
    panel->ContinueButton =
        Button("ContinueButton", footer, "CONTINUE", {0.15f, 0.5f, 0.25f, 1.0f}, 0.33f, 1.0f, &continueLabel)
            ->gameObject();
    panel->PlayButtonLabel = playLabel;
    panel->ContinueLabel = continueLabel;
    UISprite* board = Frame("LeaderboardButton", panelObject, "Button", {0.35f, 0.2f, 0.45f, 1.0f}, 72);
    // Sits 10 pixels above the footer's top edge at 150, in the left half; the video button
    // mirrors it on the right. Both hang from the panel, not the footer, so the footer's fade does
    // not reach them.
    AnchorToScreen(board, 0.0f, 16, 0.0f, 160, 0.5f, -8, 0.0f, 220);
    board->gameObject()->AddComponent<Engine::UICollider>();
    board->gameObject()->AddComponent<Engine::UIButton>();
    Line("LeaderboardLabel", board, 24, Color::white(), 6, 54)->SetText("LEADERBOARD");
    panel->LeaderboardButton = board->gameObject();
    // Hidden until there is a leaderboard screen to open; the result shows it then.
    board->gameObject()->SetActive(false);
    UISprite* video = Frame("VideoButton", panelObject, "Button", {0.55f, 0.3f, 0.1f, 1.0f}, 72);
    AnchorToScreen(video, 0.5f, 8, 0.0f, 160, 1.0f, -16, 0.0f, 220);
    video->gameObject()->AddComponent<Engine::UICollider>();
    video->gameObject()->AddComponent<Engine::UIButton>();
    Line("VideoLabel", video, 24, Color::white(), 6, 54)->SetText("REVIVE (video)");
    panel->VideoButton = video->gameObject();
    video->gameObject()->SetActive(false);

    // The tag lets the interface find this panel by type among `GamePanels`.
    auto* tag = panelObject->AddComponent<GameHUDPanel>();
    tag->HudPanelType = PanelType::GameOverPanel;
    ui.GamePanels.push_back(tag);
    ui.ResultPanel = panelObject;
    ui.GameOverScreen = panel;
    panelObject->SetActive(false);
}

}  // namespace GameOverAssembly
