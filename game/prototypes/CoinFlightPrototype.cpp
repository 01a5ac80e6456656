/*
 * Sets up a repeating coin flight towards a counter widget. Build registers a coin template,
 * places the counter, and gives both to TestCoinFlyScript along with an easing curve. Presser then
 * calls ShowCoinFX on a timer and logs the flights that the script accepts.
 */
#include "game/prototypes/CoinFlightPrototype.h"

#include "game/screens/WidgetKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UISprite.h"
#include "world/TestCoinFlyScript.h"
#include "world/TestManager.h"

#include <string>

namespace CoinFlightPrototype {
namespace {

using Engine::Color;
using Engine::GameObject;

constexpr std::string_view kTrail = "PrototypeCoinTrail";
constexpr Color kGold{1.0f, 0.85f, 0.2f, 1.0f};

// Presses the trial's button on a timer, from a point that walks up the edge.
class Presser : public Engine::Component {
public:
    Engine::ObjectRef<TestCoinFlyScript> fly;
    void Update() override
    {
        // Unscaled time keeps the presses coming when the game's time scale is slowed or stopped.
        elapsed_ += Engine::Time::unscaledDeltaTime;
        TestCoinFlyScript* f = fly.get();
        if (!f || elapsed_ < kEverySeconds) {
            return;
        }
        // Starts again from zero and drops the overshoot, so a long frame gives one press and not
        // a burst.
        elapsed_ = 0.0f;
        // Six heights in turn: counts 0 to 5 give 0.2 to 0.7, and count 6 is back at 0.2.
        const float y = 0.2f + 0.1f * static_cast<float>(count_++ % 6);
        if (f->ShowCoinFX({1.0f, y, 0.0f})) {
            // The count has already gone up, so the first coin is number 1. A refused press uses
            // up its number too, which leaves a gap in the log.
            TestManager::LogEvent("coin " + std::to_string(count_));
        }
    }
    std::string TypeName() const override { return "Presser"; }

private:
    float elapsed_ = 0.0f;
    int count_ = 0;
};

}  // namespace

void Build()
{
    // Templates outlive the scene, so a second Build must not register the name again.
    if (!Engine::Templates::Has(kTrail)) {
        Engine::Templates::Register(std::string(kTrail), [] {
            GameObject* coin = GameObject::Create(std::string(kTrail));
            WidgetKit::Frame("Coin", coin, "Button", kGold, 40, 40, {}, 5);
            return coin;
        });
    }
    GameObject* root = GameObject::Create("UIRoot");
    root->AddComponent<Engine::UIRoot>();
    WidgetKit::ScreenFill("Backdrop", root, {0.1f, 0.14f, 0.22f, 1.0f}, 0);
    Engine::UISprite* counter = WidgetKit::Frame("CoinHUD", root, "PanelFrame", {0.04f, 0.05f, 0.1f, 0.9f}, 2);
    // All four edges hang on the top right corner, which gives a box of 160 by 60 units, 20 in
    // from each side.
    WidgetKit::AnchorToScreen(counter, 1.0f, -180, 1.0f, -80, 1.0f, -20, 1.0f, -20);
    GameObject* flights = WidgetKit::Node("CoinFly", root);
    auto* fly = flights->AddComponent<TestCoinFlyScript>();
    fly->coinTrailFXTemplate = std::string(kTrail);
    fly->CoinHUD = counter->gameObject();
    fly->coinFlyCurve = Engine::TweenCurve::EaseInOut();
    root->AddComponent<Presser>()->fly = fly;
}

}  // namespace CoinFlightPrototype
