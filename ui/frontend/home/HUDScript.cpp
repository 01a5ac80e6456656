/*
 * Shows a wallet balance in a label, either written at once or run through a counter tween. Awake
 * subscribes to the refresh topic that matches hudType; its handler hands a start and an end value
 * to CountDownTo, which restarts the tween, and AnimationDone switches the tween off when it
 * finishes. UpdateHUD also switches the tween off, so a running count does not write over the
 * number just set.
 */
#include "ui/frontend/home/HUDScript.h"

#include "framework/messaging/Messages.h"
#include "profile/PlayerProfile.h"

#include <charconv>
#include <string>

namespace {

// A topic parameter as a whole number, whether it came as a number or as text.
int WholeParameter(const Orvel::MessageParameters* parameters, const char* key)
{
    if (!parameters || !parameters->is_object() || !parameters->contains(key)) {
        return 0;
    }
    const Engine::Json& value = (*parameters)[key];
    if (value.is_number()) {
        return value.get<int>();
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        int out = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // The parse must consume the whole text: "250" gives 250, while "250 coins", an empty text
        // or an overflowing number gives 0.
        return ec == std::errc() && end == text.data() + text.size() ? out : 0;
    }
    return 0;
}

}  // namespace

void HUDScript::Awake()
{
    TweenLabelCounter* tween = tweenCounter.get();
    if (!tween) {
        return;
    }
    tween->duration = kCountSeconds;
    // The tween's callback keeps an object reference and checks it on each call, because the tween
    // may outlive this counter.
    Engine::ObjectRef<HUDScript> self = this;
    tween->AddOnFinished([self] {
        if (HUDScript* hud = self.get()) {
            hud->AnimationDone();
        }
    });
    if (!showOverallValue) {
        return;
    }
    if (hudType == HUDType::Coin) {
        walletRefresh_ = Orvel::MessageBroker::Subscribe(
            Orvel::Messages::AppCoinsHudRefresh, [this](std::string_view, const Orvel::MessageParameters* p) {
                CountDownTo(WholeParameter(p, "amount"), WholeParameter(p, "oldamount"));
            });
    } else {
        walletRefresh_ = Orvel::MessageBroker::Subscribe(
            Orvel::Messages::AppMirselsHudRefresh, [this](std::string_view, const Orvel::MessageParameters*) {
                TweenLabelCounter* counter = tweenCounter.get();
                // This handler ignores the message's parameters: the target comes from the profile
                // and the count starts from the number the tween holds now.
                CountDownTo(PlayerProfile::Mirsels(), counter ? counter->Value() : 0);
            });
    }
}

void HUDScript::UpdateHUD()
{
    UpdateHUD(hudType == HUDType::Mirsel ? PlayerProfile::Mirsels() : PlayerProfile::Coins());
}

void HUDScript::UpdateHUD(int amount)
{
    if (Engine::UILabel* label = HUDLabel.get()) {
        label->SetText(std::to_string(amount));
    }
    if (TweenLabelCounter* tween = tweenCounter.get()) {
        tween->SetEnabled(false);
    }
}

void HUDScript::CountDownTo(int value, int from)
{
    TweenLabelCounter* tween = tweenCounter.get();
    if (!tween) {
        UpdateHUD(value);
        return;
    }
    tween->SetEnabled(false);
    tween->from = from;
    tween->to = value;
    tween->SetEnabled(true);
    tween->ResetToBeginning();
    tween->PlayForward();
}

void HUDScript::ShowPlusSign(bool value)
{
    if (Engine::GameObject* plus = plusSign.get()) {
        plus->SetActive(value);
    }
}

void HUDScript::AnimationDone()
{
    if (TweenLabelCounter* tween = tweenCounter.get()) {
        tween->SetEnabled(false);
    }
}
