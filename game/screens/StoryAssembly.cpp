/*
 * Builds the intro story's panel and connects it to the run's services. Build lays a black
 * backdrop, the picture and three controls over each other, hands them to a StoryManager on the
 * panel, and leaves panel and controls switched off. The manager moves the story on; the picture's
 * fade calls back into the panel by method name when it ends. FillSeams comes last and gives the
 * run two callbacks, one to start the story and one to ask whether it is showing.
 */
#include "game/screens/StoryAssembly.h"

#include "game/screens/WidgetKit.h"
#include "ui/frontend/story/StoryManager.h"
#include "ui/run/RunUIManager.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITexture.h"
#include "run/RunServices.h"

namespace StoryAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using WidgetKit::AnchorToScreen;
using WidgetKit::Node;

// Over the home screen and every popup: nothing may cover the tale.
constexpr int kDepth = 400;
constexpr float kFadeSeconds = 0.6f;
constexpr float kHintPulseSeconds = 0.8f;
constexpr Color kPill{0.05f, 0.03f, 0.12f, 0.88f};

GameObject* Skip(GameObject* panel)
{
    UISprite* frame = WidgetKit::Frame("SkipButton", panel, "Button", kPill, kDepth + 3);
    // 96 by 46 units, 16 in from the top right corner.
    AnchorToScreen(frame, 1.0f, -112, 1.0f, -62, 1.0f, -16, 1.0f, -16);
    WidgetKit::Clickable(frame);
    UILabel* label = WidgetKit::Label("SkipLabel", frame->gameObject(), 20, Color::white(), kDepth + 4);
    label->SetAnchor(frame->gameObject(), 4, 4, -4, -4);
    label->SetText("SKIP");
    return frame->gameObject();
}

GameObject* Hint(GameObject* panel)
{
    UISprite* frame = WidgetKit::Frame("TapToContinue", panel, "Button", kPill, kDepth + 2);
    AnchorToScreen(frame, 0.5f, -130, 0.0f, 14, 0.5f, 130, 0.0f, 54);
    UILabel* label = WidgetKit::Label("TapToContinueLabel", frame->gameObject(), 20, Color::white(), kDepth + 3);
    label->SetAnchor(frame->gameObject(), 4, 4, -4, -4);
    label->SetText("TAP TO CONTINUE");
    // A slow pulse of the words says "waiting for you"; the pill stays put,
    // so the picture never shows through the text.
    auto* pulse = label->gameObject()->AddComponent<Engine::TweenAlpha>();
    pulse->from = 1.0f;
    pulse->to = 0.45f;
    pulse->duration = kHintPulseSeconds;
    // The tween runs to and fro, 0.8 seconds each way, so a full pulse takes 1.6 seconds.
    pulse->style = Engine::UITweener::Style::PingPong;
    return frame->gameObject();
}

GameObject* Go(GameObject* panel)
{
    auto* go = Node("GoButton", panel)->AddComponent<UISprite>();
    go->SetAtlas(WidgetKit::kFrontAtlas);
    go->SetSpriteName(WidgetKit::FrontSprite::kPlayButton);
    go->SetColor(Color::white());
    go->SetDepth(kDepth + 3);
    // 100 units square, and on the same bottom centre spot as the hint, which it would cover if
    // both were shown.
    AnchorToScreen(go, 0.5f, -50, 0.0f, 14, 0.5f, 50, 0.0f, 114);
    go->gameObject()->AddComponent<Engine::UICollider>();
    go->gameObject()->AddComponent<Engine::UIButton>();
    return go->gameObject();
}

// The panel is registered with the run's interface only if that interface exists by now, so it has
// to be built before the story. The two service callbacks are set either way.
void FillSeams(GameObject* panel)
{
    Engine::ObjectRef<GameObject> ref(panel);
    if (RunUIManager* ui = RunUIManager::instance) {
        ui->StoryPanel = panel;
    }
    RunServices& services = RunServices::Get();
    services.startStory = [ref] {
        if (GameObject* p = ref.get()) {
            // The order counts: the story wakes with its panel, so its instance is looked up after
            // the panel is switched on.
            p->SetActive(true);
            if (StoryManager* story = StoryManager::instance) {
                story->StartStory();
            }
        }
    };
    services.isStoryPanelActive = [ref] {
        const GameObject* p = ref.get();
        // Also false when the panel is on but something above it is off, or when the panel is
        // gone.
        return p && p->activeInHierarchy();
    };
}

}  // namespace

GameObject* Build(GameObject* uiRoot)
{
    GameObject* panel = Node("StoryPanel", uiRoot);
    panel->AddComponent<Engine::UIWidget>();
    // Closed until the home screen opens it; the story wakes with it.
    panel->SetActive(false);
    // Added while the panel is off, so the fields set further down are in place before the manager
    // wakes.
    auto* story = panel->AddComponent<StoryManager>();

    // Black behind the picture, for screens not shaped like it.
    WidgetKit::ScreenFill("Backdrop", panel, Color::black(), kDepth);
    auto* picture = Node("StoryTexture", panel)->AddComponent<Engine::UITexture>();
    picture->SetDepth(kDepth + 1);
    AnchorToScreen(picture, 0.0f, 0, 0.0f, 0, 1.0f, 0, 1.0f, 0);
    // Makes the whole picture, and so the whole screen, the area that takes taps.
    picture->gameObject()->AddComponent<Engine::UICollider>();
    auto* fade = picture->gameObject()->AddComponent<Engine::TweenAlpha>();
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = kFadeSeconds;
    fade->method = Engine::UITweener::Method::EaseOut;
    // Kept from running until it is enabled, as there is no picture to fade in yet.
    fade->SetEnabled(false);
    fade->eventReceiver = panel;
    // Called by name on the panel, where the StoryManager sits; a method renamed there has to be
    // renamed in this string too.
    fade->callWhenFinished = "MoveToNextScreen";

    story->StoryTexture = picture;
    story->StoryAlpha = fade;
    // The tale tells itself, a picture every few seconds; skip ends it sooner.
    story->autoPlay = true;
    story->TapToContinue = Hint(panel);
    story->SkipButton = Skip(panel);
    story->GoButton = Go(panel);
    story->TapToContinue->SetActive(false);
    story->SkipButton->SetActive(false);
    story->GoButton->SetActive(false);
    // The go button ends the story as a tap on the last picture does.
    Engine::ObjectRef<StoryManager> self(story);
    Engine::UIEventListener::Get(story->GoButton.get())->onClick = [self](GameObject*) {
        if (self) {
            self->ContinueButtonTapped();
        }
    };

    FillSeams(panel);
    return panel;
}

}  // namespace StoryAssembly
