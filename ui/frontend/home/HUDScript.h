#pragma once
// A currency counter (coins or mirsels) that counts up to the wallet's new
// value when the wallet announces a change; without a counter tween it only
// shows what UpdateHUD writes. It follows the wallet for its whole life.
// Main thread (the wallet's topics are published there).

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"
#include "ui/frontend/TweenLabelCounter.h"

enum class HUDType { Coin = 0, Mirsel = 1 };

class HUDScript : public Engine::Component {
public:
    static constexpr float kCountSeconds = 1.0f;

    Engine::ObjectRef<Engine::UILabel> HUDLabel;
    HUDType hudType = HUDType::Coin;
    Engine::ObjectRef<TweenLabelCounter> tweenCounter;
    bool showOverallValue = true;
    Engine::ObjectRef<Engine::GameObject> plusSign;

    void UpdateHUD();
    void UpdateHUD(int amount);
    void CountDownTo(int value, int from);
    void ShowPlusSign(bool value);
    void AnimationDone();

    void Awake() override;
    std::string TypeName() const override { return "HUDScript"; }

private:
    Orvel::Subscription walletRefresh_;
};
