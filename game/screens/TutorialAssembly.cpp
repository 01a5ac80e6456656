#include "game/screens/TutorialAssembly.h"

#include "game/screens/WidgetKit.h"
#include "ui/frontend/tutorial/FTUEHandler.h"
#include "ui/frontend/tutorial/FTUEStepManager.h"
#include "ui/frontend/tutorial/TutorialActivator.h"

#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Rigidbody.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "profile/PlayerProfile.h"
#include "run/RunServices.h"
#include "run/player/PlayerControllerScript.h"
#include "run/player/PlayerHost.h"
#include "ui/run/RunUIManager.h"

namespace TutorialAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UISprite;
using WidgetKit::Node;

// Over the run's HUD, under the popups and the story.
constexpr int kDepth = 150;
constexpr Color kHintYellow{1.0f, 0.86f, 0.2f, 1.0f};
constexpr float kArrowSeconds = 0.9f;
constexpr float kLabelFadeSeconds = 0.35f;
// The hint comes in from three quarters seen, not from nothing: faded
// further, its white on the dark pill greys into the track behind, and the
// end step shows for two seconds only, while the run goes on.
constexpr float kLabelFadeFrom = 0.75f;
constexpr float kFingerTapSeconds = 0.35f;

// The player controller asks the hints what they wait for through its host;
// everything else keeps the default host's forwarding.
class TutorialPlayerHost final : public PlayerHost {
public:
    bool TutorialIsShowing() override { return FTUEHandler::Instance && FTUEHandler::Instance->isShowingTutorial; }
    std::string TutorialAction() override
    {
        const auto step = FTUEStepManager::CurrentFTUEStep();
        return step ? step->Action() : std::string();
    }
    void UpdateTutorialOnInput(int swipeDirection) override
    {
        if (FTUEHandler::Instance) {
            FTUEHandler::Instance->UpdateTutorialOnInput(
                static_cast<PlayerControllerScript::SwipeDirection>(swipeDirection));
        }
    }
};

// Hangs the entry trigger on whichever runner the scene has: the runner is
// made after the interface.
class TutorialRunWatch final : public Engine::Component {
public:
    void Update() override { MountCheck(); }
    std::string TypeName() const override { return "TutorialRunWatch"; }

private:
    static void MountCheck()
    {
        PlayerControllerScript* player = PlayerControllerScript::instance;
        if (!player || player->TutorialCheck) {
            return;
        }
        GameObject* check = GameObject::Create("TutorialCheck", &player->transform());
        // Just ahead of the runner's body, so the hint comes up before the
        // runner's own contacts with what follows the entry.
        check->transform().SetLocalPosition({0.0f, 1.0f, 0.5f});
        auto* box = check->AddComponent<Engine::BoxCollider>();
        box->size = {1.0f, 2.0f, 1.0f};
        box->isTrigger = true;
        auto* body = check->AddComponent<Engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        check->AddComponent<TutorialActivator>();
        player->TutorialCheck = check;
        check->SetActive(PlayerProfile::ShouldShowTutorial());
    }
};

UISprite* Bar(const std::string& name, GameObject* parent, int w, int h, Engine::Vector3 at, float degrees, int depth)
{
    UISprite* s = WidgetKit::Frame(name, parent, "WhiteSquare", kHintYellow, w, h, at, depth);
    s->transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
    return s;
}

// An arrow pointing up at rotation 0, drawn from bars: the hint turns it.
void BuildArrow(FTUEHandler& handler, GameObject* hints)
{
    GameObject* anchor = Node("ArrowAnchor", hints);
    // Below the runner's feet: he must stay in sight while it slides.
    anchor->transform().SetLocalPosition({0.0f, -140.0f, 0.0f});
    GameObject* arrow = Node("Arrow", anchor);
    arrow->AddComponent<Engine::UIWidget>();
    Bar("Shaft", arrow, 30, 130, {0.0f, -35.0f, 0.0f}, 0.0f, kDepth + 1);
    Bar("HeadLeft", arrow, 30, 96, {-28.0f, 30.0f, 0.0f}, -45.0f, kDepth + 1);
    Bar("HeadRight", arrow, 30, 96, {28.0f, 30.0f, 0.0f}, 45.0f, kDepth + 1);
    auto* tween = arrow->AddComponent<Engine::TweenPosition>();
    tween->duration = kArrowSeconds;
    tween->style = Engine::UITweener::Style::Loop;
    tween->method = Engine::UITweener::Method::EaseOut;
    arrow->SetActive(false);
    handler.Arrow = arrow;
    handler.ArrowTween = tween;
}

void BuildLabel(FTUEHandler& handler, GameObject* hints)
{
    // The frame hangs under the label so that it comes and goes with its text.
    // Low on the screen, so the train or hurdle the hint is about stays in
    // view, yet above the power buttons: the board's lesson points at one.
    Engine::UILabel* label = WidgetKit::Label("HintLabel", hints, 24, Color::white(), kDepth + 3);
    WidgetKit::AnchorToScreen(label, 0.5f, -170, 0.0f, 118, 0.5f, 170, 0.0f, 188);
    // The popups' own dark frame: near solid, so bright rails do not show through.
    UISprite* pill = WidgetKit::Frame("HintFrame", label->gameObject(), "Button", WidgetKit::kPopupFrame, kDepth + 2);
    pill->SetAnchor(label->gameObject(), -12, -8, 12, 8);
    auto* fade = label->gameObject()->AddComponent<Engine::TweenAlpha>();
    fade->from = kLabelFadeFrom;
    fade->to = 1.0f;
    fade->duration = kLabelFadeSeconds;
    fade->SetEnabled(false);
    label->gameObject()->SetActive(false);
    handler.FTUETextLabel = label;
    handler.LabelTween = fade;
}

void BuildFinger(FTUEHandler& handler, GameObject* hints)
{
    UISprite* finger = WidgetKit::Frame("Finger", hints, "Button", kHintYellow, 90, 90, {0.0f, -120.0f, 0.0f},
                                        kDepth + 1);
    auto* tap = finger->gameObject()->AddComponent<Engine::TweenScale>();
    tap->from = {1.0f, 1.0f, 1.0f};
    tap->to = {0.7f, 0.7f, 1.0f};
    tap->duration = kFingerTapSeconds;
    tap->method = Engine::UITweener::Method::EaseOut;
    Engine::ObjectRef<FTUEHandler> self(&handler);
    tap->AddOnFinished([self] {
        if (self) {
            self->HideFinger();
        }
    });
    finger->gameObject()->SetActive(false);
    handler.FingerTween = tap;
}

}  // namespace

GameObject* Build(GameObject* uiRoot)
{
    GameObject* hints = Node("TutorialHints", uiRoot);
    hints->AddComponent<Engine::UIWidget>();
    auto* handler = hints->AddComponent<FTUEHandler>();
    BuildArrow(*handler, hints);
    BuildLabel(*handler, hints);
    BuildFinger(*handler, hints);
    hints->AddComponent<TutorialRunWatch>();

    static TutorialPlayerHost host;
    PlayerHost::Install(&host);
    const auto hide = [] {
        if (FTUEHandler::Instance) {
            FTUEHandler::Instance->HideTutorial();
        }
    };
    RunServices::Get().hideTutorial = hide;
    RunUIManager::TutorialHooks& hooks = RunUIManager::tutorialHooks;
    hooks.hasFinishedLaneTutorial = [] {
        return FTUEHandler::Instance && FTUEHandler::Instance->HasFinishedLaneTutorial;
    };
    hooks.currentStepIndex = [] { return FTUEStepManager::CurrentStepIndex(); };
    hooks.currentAction = [] {
        const FTUEHandler* hintsNow = FTUEHandler::Instance;
        return hintsNow && hintsNow->CurrentStep ? hintsNow->CurrentStep->Action() : std::string();
    };
    hooks.checkToMoveToNextStep = [] {
        if (FTUEHandler::Instance) {
            FTUEHandler::Instance->CheckToMoveToNextStep();
        }
    };
    hooks.hideTutorial = hide;
    hooks.restartTutorial = [] {
        if (FTUEHandler::Instance) {
            FTUEHandler::Instance->RestartTutorial();
        }
    };
    return hints;
}

}  // namespace TutorialAssembly
