/*
 * Assembles the mystery box popup and wires it to MysteryBoxPanelScript, with its tweens disabled
 * and its effects hidden until they are started. The script lives on a holder that is left active,
 * while the widgets sit on a child panel that begins closed. The box is made of flat squares with
 * a separate lid, and the reward is its own object that grows, turns and rises out of it. The
 * reward pictures come from a small atlas put together here, in which several names point at one
 * tile.
 */
#include "game/screens/MysteryBoxAssembly.h"

#include "game/screens/WidgetKit.h"

#include "economy/rewards/MysteryBoxPanelScript.h"
#include "economy/rewards/MysteryBoxScript.h"
#include "ui/frontend/TweenLabelCounter.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/TweenRotation.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UIAtlas.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UISprite.h"
#include "platform/json/Json.h"

#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using Engine::Vector3;
using WidgetKit::Label;
using WidgetKit::Node;

// Over the other popups: a box can open while the result screen is up.
constexpr int kDepth = 360;
constexpr Color kVeil{0.0f, 0.0f, 0.0f, 0.78f};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color kVideo{0.2f, 0.4f, 0.75f, 1.0f};
// Where the reward rests once it has risen out of the box.
constexpr Vector3 kRewardStart{0, 80, 0};
// Also the centre of the burst and the glow, so the reward comes to rest in the middle of both.
constexpr Vector3 kRewardEnd{0, 170, 0};

// The reward pictures by the element's image name, all one rounded tile of
// the toolkit's art tinted gold: the counter below names what was won.
std::shared_ptr<Engine::UIAtlas> RewardPictures()
{
    const auto toolkit = Engine::UIAtlas::Load(WidgetKit::kAtlas);
    // A missing toolkit atlas or tile gives a null atlas, which the caller passes straight to the
    // reward sprite.
    const Engine::UISpriteData* tile = toolkit ? toolkit->GetSprite("PanelFrame") : nullptr;
    if (!tile) {
        return nullptr;
    }
    Engine::Json sprites = Engine::Json::array();
    // These are lookup keys and must match the image names character for character, including the
    // space before the underscore in two of them.
    for (const char* name : {"Coin heap_button", "99 Mirsels_button", "Headstart _button", "Score boost _button",
                             "SkatesIcon", "Coin_icon"}) {
        sprites.push_back({{"name", name},
                           {"x", tile->x},
                           {"y", tile->y},
                           {"width", tile->width},
                           {"height", tile->height}});
    }
    // The toolkit's own texture goes along with the list, so the rectangles copied from its tile
    // stay valid and no other image is needed.
    const Engine::Json doc{{"sprites", sprites}};
    return Engine::UIAtlas::FromJson("MysteryBoxRewards", doc.dump(), toolkit->texture());
}

UISprite* Square(const std::string& name, GameObject* parent, Color color, int w, int h, Vector3 at, int depth)
{
    UISprite* s = WidgetKit::Frame(name, parent, "WhiteSquare", color, w, h, at, depth);
    // Simple stretches the sprite as one piece, without the sliced border a frame would have.
    s->type = UISprite::Type::Simple;
    return s;
}

// The size is fixed at 320 by 76 with a 300 by 64 label, so a longer text has to fit that box. The
// depths lie above the card and its title.
GameObject* Button(const std::string& name, GameObject* parent, Color color, Vector3 at, const char* text)
{
    UISprite* s = WidgetKit::Frame(name, parent, "Button", color, 320, 76, at, kDepth + 4);
    WidgetKit::Clickable(s);
    Label(name + "Label", s->gameObject(), 30, 300, 64, {}, kDepth + 5)->SetText(text);
    return s->gameObject();
}

// Builds the box around the holder's origin. The holder's 0.8 scale applies to all its parts: the
// 180 by 140 body covers 144 by 112 on the card.
MysteryBoxScript* BuildBox(GameObject* card)
{
    GameObject* holder = Node("MysteryBox", card);
    holder->transform().SetLocalPosition({0, 40, 0});
    holder->transform().SetLocalScale({0.8f, 0.8f, 1.0f});
    auto* box = holder->AddComponent<MysteryBoxScript>();
    box->body = Square("BoxBody", holder, Color::white(), 180, 140, {0, -10, 0}, kDepth + 3);
    box->bodyShade = Square("BoxBand", holder, Color::white(), 40, 140, {0, -10, 0}, kDepth + 4);
    // The face and its band are children of the lid object, so moving or turning that one object
    // opens the box. The face is 204 wide over a 180 body, 12 over on each side, and its lower
    // edge at 58 overlaps the body's top at 60, which leaves no gap when closed.
    GameObject* lid = Node("BoxLid", holder);
    lid->transform().SetLocalPosition({0, 0, 0});
    box->lidFace = Square("BoxLidFace", lid, Color::white(), 204, 40, {0, 78, 0}, kDepth + 5);
    Square("BoxLidBand", lid, {1, 1, 1, 0.35f}, 40, 40, {0, 78, 0}, kDepth + 6);
    box->lid = lid;
    return box;
}

}  // namespace

namespace MysteryBoxAssembly {

MysteryBoxPanelScript* Build(GameObject* uiRoot)
{
    // The script stays awake on the holder so the link is set from the
    // start; only the panel under it shows and hides.
    GameObject* holder = Node("MysteryBoxPopup", uiRoot);
    GameObject* panel = Node("MysteryBoxPanel", holder);
    panel->SetActive(false);
    // Panel depth ranks before widget depth, so this lifts the whole popup over those at the
    // common popup depth; kDepth then orders the widgets inside it.
    panel->AddComponent<Engine::UIPanel>()->depth = WidgetKit::kPopupPanelDepth + 1;
    UISprite* veil = WidgetKit::ScreenFill("MysteryBoxVeil", panel, kVeil, kDepth);
    // The veil takes the taps meant for what lies under it.
    veil->gameObject()->AddComponent<Engine::UICollider>();
    GameObject* card =
        WidgetKit::Frame("MysteryBoxCard", panel, "PanelFrame", WidgetKit::kPopupFrame, 460, 660, {0, 0, 0}, kDepth + 1)
            ->gameObject();
    Label("MysteryBoxTitle", card, 40, 440, 56, {0, 290, 0}, kDepth + 2)->SetText("MYSTERY BOX");

    auto* script = holder->AddComponent<MysteryBoxPanelScript>();
    script->Panel = panel;
    // Picture frames are 256 pixels: this shows the reward about 120 across.
    script->scalingFactor = 0.47f;

    GameObject* burst = Square("RewardBurst", card, {1.0f, 0.95f, 0.6f, 0.25f}, 230, 230, kRewardEnd, kDepth + 2)
                            ->gameObject();
    // Turned by 45 degrees, the 230 square becomes a diamond about 325 across, whose corners stick
    // out behind the 190 square glow.
    burst->transform().SetLocalEulerAngles({0, 0, 45});
    burst->SetActive(false);
    script->MysteryboxParticleEffect = burst;
    GameObject* glow = Square("DoubleUpGlow", card, {0.45f, 0.75f, 1.0f, 0.45f}, 190, 190, kRewardEnd, kDepth + 3)
                           ->gameObject();
    glow->SetActive(false);
    script->DoubleUpFX = glow;

    script->MysteryBoxObject = BuildBox(card);

    GameObject* reward = Node("RewardParent", card);
    reward->transform().SetLocalPosition(kRewardStart);
    // The three tweens on this object share one duration of 0.45 seconds, so when started together
    // the reward finishes growing, turning and rising at the same moment. Change one and the
    // others need the same value.
    auto* scale = reward->AddComponent<Engine::TweenScale>();
    scale->from = {0.0f, 0.0f, 1.0f};
    scale->to = {1.0f, 1.0f, 1.0f};
    scale->duration = 0.45f;
    scale->SetEnabled(false);
    auto* turn = reward->AddComponent<Engine::TweenRotation>();
    turn->from = {0, 0, -180};
    turn->to = {0, 0, 0};
    turn->duration = 0.45f;
    turn->SetEnabled(false);
    auto* rise = reward->AddComponent<Engine::TweenPosition>();
    rise->from = kRewardStart;
    rise->to = kRewardEnd;
    rise->duration = 0.45f;
    rise->SetEnabled(false);
    // A disabled tween does not apply its starting value, so the zero scale is set by hand;
    // without it the reward would show at full size before the box opens.
    reward->transform().SetLocalScale(scale->from);
    script->RewardParent = reward;
    auto* picture = Node("RewardItemSprite", reward)->AddComponent<UISprite>();
    picture->SetAtlas(RewardPictures());
    picture->SetColor(kGold);
    // One above the lid's band at kDepth + 6, so the reward passes in front of the box as it
    // rises.
    picture->SetDepth(kDepth + 7);
    script->RewardItemSprite = picture;

    UILabel* amount = Label("RewardLabel", card, 40, 440, 56, {0, -60, 0}, kDepth + 6);
    amount->SetColor(kGold);
    // The script receives the counter, not the label. The counter is disabled and the label's
    // object hidden, so the amount neither counts nor shows early.
    auto* counter = amount->gameObject()->AddComponent<TweenLabelCounter>();
    counter->SetEnabled(false);
    amount->gameObject()->SetActive(false);
    script->RewardLabel = counter;

    UILabel* bonus = Label("BonusLabel", card, 26, 440, 40, {0, -100, 0}, kDepth + 6);
    bonus->SetText("EVENT BONUS!");
    // The alpha of 0 matches the fade's start: this object stays active, so only its colour keeps
    // the text out of sight until the tween runs.
    bonus->SetColor({0.55f, 1.0f, 0.55f, 0.0f});
    auto* bonusFade = bonus->gameObject()->AddComponent<Engine::TweenAlpha>();
    bonusFade->from = 0.0f;
    bonusFade->to = 1.0f;
    bonusFade->duration = 0.5f;
    bonusFade->SetEnabled(false);
    script->Bonus = bonusFade;
    GameObject* bonusMark =
        Square("BonusMark", card, {0.55f, 1.0f, 0.55f, 0.3f}, 300, 6, {0, -120, 0}, kDepth + 5)->gameObject();
    bonusMark->SetActive(false);
    script->BonusFX = bonusMark;
    UILabel* doubled = Label("DoublePrize", card, 26, 200, 40, {0, -100, 0}, kDepth + 6);
    doubled->SetText("DOUBLED!");
    doubled->SetColor({0.55f, 0.8f, 1.0f, 1.0f});
    doubled->gameObject()->SetActive(false);
    script->DoublePrize = doubled->gameObject();

    script->InstructionLabel = Label("InstructionLabel", card, 26, 440, 40, {0, -140, 0}, kDepth + 6);

    GameObject* next = Button("ContinueButton", card, WidgetKit::kPositive, {0, -200, 0}, "CONTINUE");
    // The script gets the button and its fade as separate references, so showing the button and
    // fading it in are two steps.
    auto* fade = next->AddComponent<Engine::TweenAlpha>();
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 0.3f;
    fade->SetEnabled(false);
    script->ContinueButton = next;
    script->ButtonAlphaTween = fade;
    GameObject* twice = Button("DoubleUpButton", card, kVideo, {0, -285, 0}, "");
    // Done before the play mark is added below, while the button has just one label to find. With
    // the mark already there, the search could return that instead. Passing true lets the search
    // include inactive children.
    twice->GetComponentInChildren<UILabel>(true)->SetText("DOUBLE UP");
    // The text moves 22 to the right to balance the play mark, which takes up x -120 to -80.
    twice->GetComponentInChildren<UILabel>(true)->transform().SetLocalPosition({22, 0, 0});
    // The play mark of a video: a white triangle in the button's left.
    Label("DoubleUpPlay", twice, 30, 40, 50, {-100, 0, 0}, kDepth + 6)->SetText("\u25B6");
    // Hidden on its own, so opening the panel does not offer it; it has to be activated through
    // the script's DoubleUpButton.
    twice->SetActive(false);
    script->DoubleUpButton = twice;
    return script;
}

}  // namespace MysteryBoxAssembly
