/*
 * Stages a short talk between two block figures, with MainMenuStartScript as the conductor that
 * decides what happens next. Build makes the figures, the speech bubble, three mission and reward
 * lines and a row of buttons, and hands each to the conductor. The tweens report their end back to
 * it, and the buttons call its methods, so control returns to the script after each step. The
 * stage stays inactive until the fields and the conversation list are filled, so the script does
 * not start on a half-built scene.
 */
#include "game/prototypes/ConversationPrototype.h"

#include "game/screens/WidgetKit.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UISprite.h"
#include "ui/frontend/story/DialogueCharacter.h"
#include "ui/frontend/story/MainMenuStartScript.h"

#include <memory>
#include <string>

namespace ConversationPrototype {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UISprite;
using Entry = MainMenuStartScript::Conversation;

// Lowest layer of the stage, above the sky at 0. Figures sit at 5, hands and names at 6, fading
// lines at 7, the bubble at 8, its text at 9, and the buttons with their box and tick at 10 to 12.
constexpr int kDepth = 5;
constexpr Color kHero{0.95f, 0.55f, 0.2f, 1.0f};
constexpr Color kTavik{0.35f, 0.6f, 0.95f, 1.0f};
constexpr Color kBubble{0.97f, 0.97f, 0.92f, 1.0f};
constexpr Color kInk{0.1f, 0.1f, 0.14f, 1.0f};
// The virtual screen is 405 units wide at the phone's shape.
constexpr Engine::Vector3 kHeroAt{-120, 60, 0};
constexpr Engine::Vector3 kTavikAt{120, 60, 0};
// Half the screen is about 202 units and half a figure 55, so at 330 the figure's near edge is at
// 275, fully out of view.
constexpr Engine::Vector3 kTavikOffstage{330, 60, 0};

// The hand goes up and down twice: a wave the eye reads at once. It is back
// down before 90 %, as the speaker stops the clip at 95 %.
std::shared_ptr<const Engine::AnimationClip> WaveClip()
{
    const float t = kWaveSeconds;
    auto clip = std::make_shared<Engine::AnimationClip>(std::string(kWaveClip));
    // The path is the name of the child that Figure creates, so renaming one without the other
    // stops the wave. Key times are fractions of the clip: for a length of 1 s the hand is up at
    // 0.2 and 0.7 s. The last key holds 0 so that the curve spans the whole clip.
    clip->SetCurve("Hand", "localEulerAngles.z",
                   Engine::AnimationCurve(
                       {{0, 0}, {0.2f * t, 40}, {0.45f * t, 0}, {0.7f * t, 40}, {0.9f * t, 0}, {t, 0}}));
    clip->SetWrapMode(Engine::WrapMode::Once);
    return clip;
}

// The returned component sits on the body, and the hand and name are its children, so sliding or
// animating the body's object takes them along. Setting characterName is left to the caller.
DialogueCharacter* Figure(const char* name, GameObject* parent, Color colour, Engine::Vector3 at, const char* who)
{
    UISprite* body = WidgetKit::Frame(name, parent, "PanelFrame", colour, 110, 190, at, kDepth);
    UISprite* hand = WidgetKit::Frame("Hand", body->gameObject(), "Button", colour, 26, 80, {58, 40, 0}, kDepth + 1);
    // Turning about the lower end swings the hand like an arm; about the middle it would spin in
    // place.
    hand->SetPivot(Engine::Pivot::Bottom);
    WidgetKit::Label("Name", body->gameObject(), 20, 100, 28, {0, -70, 0}, kDepth + 1)->SetText(who);
    auto* speaker = body->gameObject()->AddComponent<DialogueCharacter>();
    return speaker;
}

using WidgetKit::Tween;

// A line of text that fades in, its end handing the script on.
DialogueCharacter* FadingLine(const char* name, GameObject* parent, Engine::Vector3 at, const std::string& text,
                              MainMenuStartScript* conductor)
{
    Engine::UILabel* label = WidgetKit::Label(name, parent, 24, 360, 36, at, kDepth + 2);
    label->SetText(text);
    // Matches the tween's starting value, so the line is invisible before its fade begins.
    label->SetAlpha(0.0f);
    auto* fade = Tween<Engine::TweenAlpha>(label->gameObject(), kFadeSeconds);
    fade->from = 0.0f;
    fade->to = 1.0f;
    // A reference that turns empty with the conductor, so a fade that ends after it is gone does
    // nothing.
    Engine::ObjectRef<MainMenuStartScript> self(conductor);
    fade->AddOnFinished([self] {
        if (self) {
            self->TweenDone();
        }
    });
    return label->gameObject()->AddComponent<DialogueCharacter>();
}

// Takes the step as a member function pointer so that the three buttons share one handler. It
// assigns onClick, so a second call for the same button replaces the first step.
void OnTap(GameObject* button, void (MainMenuStartScript::*step)(), MainMenuStartScript* conductor)
{
    Engine::ObjectRef<MainMenuStartScript> self(conductor);
    Engine::UIEventListener::Get(button)->onClick = [self, step](GameObject*) {
        if (self) {
            (self.get()->*step)();
        }
    };
}

}  // namespace

void Build()
{
    GameObject* root = GameObject::Create("UIRoot");
    root->AddComponent<Engine::UIRoot>();
    WidgetKit::ScreenFill("Sky", root, {0.12f, 0.16f, 0.28f, 1.0f}, 0);
    GameObject* stage = WidgetKit::Node("Intro", root);
    stage->SetActive(false);
    auto* conductor = stage->AddComponent<MainMenuStartScript>();
    Engine::ObjectRef<MainMenuStartScript> self(conductor);

    DialogueCharacter* hero = Figure("Hero", stage, kHero, kHeroAt, "KODRAN");
    // The script's own constant and not the caption on the figure, which can be reworded freely.
    hero->characterName = std::string(MainMenuStartScript::kGameCharacter);
    auto* wave = hero->gameObject()->AddComponent<Engine::Animation>();
    // The wave must wait for the conversation entry that names its clip, not run when the stage is
    // activated.
    wave->SetPlayAutomatically(false);
    wave->AddClip(WaveClip());
    conductor->GameCharacter = hero;
    conductor->gameCharacterPosition = kHeroAt;

    DialogueCharacter* tavik = Figure("Tavik", stage, kTavik, kTavikOffstage, "TAVIK");
    tavik->characterName = std::string(MainMenuStartScript::kAdCharacter);
    auto* slide = Tween<Engine::TweenPosition>(tavik->gameObject(), kSlideSeconds);
    // Equal to the place where the figure was created, so it does not jump when the slide begins.
    slide->from = kTavikOffstage;
    slide->to = kTavikAt;
    slide->AddOnFinished([self] {
        if (self) {
            self->AdCharacterSlidIn();
        }
    });
    conductor->TavikCharacter = tavik;

    GameObject* speech = WidgetKit::Node("Speech", stage);
    // A bare widget with no picture of its own, there so that a single alpha tween can fade the
    // bubble, its tail and its text together.
    auto* container = speech->AddComponent<Engine::UIWidget>();
    container->SetDimensions(2, 2);
    conductor->SpeechContainer = container;
    auto* fadeOut = Tween<Engine::TweenAlpha>(speech, kFadeSeconds);
    fadeOut->from = 1.0f;
    fadeOut->to = 0.0f;
    fadeOut->AddOnFinished([self] {
        if (self) {
            self->SpeechDone();
        }
    });
    // Plain squares: the bubble is turned about its vertical axis to point
    // the other way, and a plain fill turns cleanly.
    UISprite* bubble = WidgetKit::Frame("Bubble", speech, "WhiteSquare", kBubble, 250, 100, {0, 235, 0}, kDepth + 3);
    // A child of the bubble, so it turns and scales with it. The bubble's lower edge is at -50 and
    // the tail spans -71 to -45: it overlaps by 5 units, which leaves no gap, and sticks out by
    // 21.
    WidgetKit::Frame("Tail", bubble->gameObject(), "WhiteSquare", kBubble, 26, 26, {-80, -58, 0}, kDepth + 3);
    // Flat until the pop tween runs, which starts from this same scale.
    bubble->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    // 234 by 84 inside 250 by 100 leaves a margin of 8 units on each side.
    Engine::UILabel* line = WidgetKit::Label("Line", bubble->gameObject(), 22, 234, 84, {}, kDepth + 4);
    line->SetColor(kInk);
    auto* pop = Tween<Engine::TweenScale>(bubble->gameObject(), kPopSeconds);
    pop->from = {0.0f, 0.0f, 1.0f};
    pop->to = {1.0f, 1.0f, 1.0f};
    // The end of the pop calls the conductor, and the end of the container's fade calls it again
    // through SpeechDone.
    pop->AddOnFinished([self] {
        if (self) {
            self->FadeOutBubble();
        }
    });
    conductor->SpeechBubble = bubble;
    // The bubble is 250 wide, so at -70 it spans -195 to 55 and at 70 the mirror of that, both
    // just inside the 405 unit screen.
    conductor->LeftBubblePosition = {-70, 235, 0};
    conductor->RightBubblePosition = {70, 235, 0};

    // These lines hold their text from the start, which is why their entries in the list below
    // have an empty one.
    conductor->MissionOne = FadingLine("MissionOne", stage, {0, -95, 0}, "Mission: run 500 m", conductor);
    conductor->MissionTwo = FadingLine("MissionTwo", stage, {0, -135, 0}, "Mission: pick up 100 coins", conductor);
    conductor->Reward = FadingLine("Reward", stage, {0, -180, 0}, "Reward: 50 mirsels", conductor);

    GameObject* row = WidgetKit::Node("Buttons", stage);
    row->transform().SetLocalPosition({0, -250, 0});
    // Gives the row an alpha of its own, so one tween brings in all the buttons; it starts at 0
    // like the fading lines.
    auto* rowWidget = row->AddComponent<Engine::UIWidget>();
    rowWidget->SetDimensions(2, 2);
    rowWidget->SetAlpha(0.0f);
    auto* rowFade = Tween<Engine::TweenAlpha>(row, kFadeSeconds);
    rowFade->from = 0.0f;
    rowFade->to = 1.0f;
    rowFade->AddOnFinished([self] {
        if (self) {
            self->TweenDone();
        }
    });
    conductor->Buttons = row->AddComponent<DialogueCharacter>();
    // Two buttons of 150 units centred at -85 and 85 leave a gap of 20 between them.
    GameObject* tryIt =
        WidgetKit::CaptionButton("Try", row, WidgetKit::kPositive, 150, 60, {-85, 0, 0}, "TRY", 28, kDepth + 5);
    OnTap(tryIt, &MainMenuStartScript::TryButtonTapped, conductor);
    GameObject* notNow =
        WidgetKit::CaptionButton("NotNow", row, WidgetKit::kNegative, 150, 60, {85, 0, 0}, "NOT NOW", 24, kDepth + 5);
    OnTap(notNow, &MainMenuStartScript::NotNowButtonTapped, conductor);
    // The leading spaces in the caption keep the words clear of the tick box, which covers -127 to
    // -97 on a button whose left edge is at -140.
    GameObject* toggle = WidgetKit::CaptionButton("Choose", row, WidgetKit::kPopupFrame, 280, 50, {0, -72, 0},
                                                  "    PLAY AS TAVIK", 22, kDepth + 5);
    OnTap(toggle, &MainMenuStartScript::CharacterSelectionButtonTapped, conductor);
    conductor->CharacterSelectionButton = toggle->GetComponent<Engine::UIButton>();
    UISprite* box = WidgetKit::Frame("Box", toggle, "PanelFrame", WidgetKit::kDimText, 30, 30, {-112, 0, 0}, kDepth + 6);
    // Nested in the box with a margin of 5 units and one layer higher, so the box still shows as a
    // frame around the tick.
    conductor->CharacterTick =
        WidgetKit::Frame("Tick", box->gameObject(), "WhiteSquare", WidgetKit::kPositive, 20, 20, {}, kDepth + 7);

    // The numbers run from 1 to 6 in list order. The first entry names its clip by the same
    // constant the clip was created with, so the two cannot drift apart.
    conductor->ConversationList = {
        Entry{"GameCharacter", "Hi! I'm Kodran.\nReady for a run?", 1, "", std::string(kWaveClip), {}},
        Entry{"AdCharacter", "Race me through\nthe town!", 2, "", "", {}},
        Entry{"MissionOne", "", 3, "", "", {}},
        Entry{"MissionTwo", "", 4, "", "", {}},
        Entry{"Rewards", "", 5, "", "", {}},
        Entry{"Buttons", "Buttons", 6, "", "", {}},
    };
    stage->SetActive(true);
}

}  // namespace ConversationPrototype
