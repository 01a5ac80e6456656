#include "economy/rewards/DailyFreeGiftScript.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "profile/GameElement.h"
#include "profile/GameElementManager.h"
#include "profile/GameElementType.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include "platform/widgets/UIEventListener.h"

#include <cstdint>

FreeGiftServices& FreeGiftServices::Get()
{
    static FreeGiftServices services;
    return services;
}

namespace {

// The catalogue's gift routine knows only the wallet, boosters, boards and
// unlocks; boxes, collectibles and upgrades would vanish through it, so the
// profile's full grant takes those, and a mission skip skips.
void Grant(const std::shared_ptr<GameElement>& element, int value)
{
    if (!element) {
        return;
    }
    if (GameElementManager::AcceptGift(element, value)) {
        return;
    }
    if (element->IsMissionSkip()) {
        const auto& current = FreeGiftServices::Get().currentMissionId;
        const auto id = current ? current() : std::nullopt;
        if (id && !id->empty()) {
            PlayerProfile::SkippMission(*id, "s");
        }
        return;
    }
    PlayerProfile::UpdatePlayerDetails(element, value);
}

}  // namespace

void DailyFreeGiftScript::Start() { BindButton(); }

void DailyFreeGiftScript::BindButton()
{
    if (bound_ || !Button) {
        return;
    }
    bound_ = true;
    Engine::ObjectRef<DailyFreeGiftScript> self(this);
    Engine::UIEventListener::Get(Button.get())->onClick = [self](Engine::GameObject* go) {
        if (self) {
            self->ButtonTapped(go);
        }
    };
}

void DailyFreeGiftScript::Show(const std::shared_ptr<GameElement>& element, std::string_view msg,
                               std::string_view header, int value, bool isDaily)
{
    _gameElement = element;
    ElementValue = value;
    isDailyReward = isDaily;
    if (MessageLabel) {
        MessageLabel->SetText(msg);
    }
    if (HeaderLabel) {
        HeaderLabel->SetText(header);
    }
    if (FreeGiftSprite && element) {
        FreeGiftSprite->SetSpriteName(element->ElementImage());
    }
    if (isDaily) {
        PlayerProfile::SetDailyRewardCount(PlayerProfile::DailyRewardCount() + 1);
    }
    gameObject()->SetActive(true);
    // Bound here as well: a popup opened on its first frame has not started yet.
    BindButton();
}

void DailyFreeGiftScript::ButtonTapped(Engine::GameObject*)
{
    // Taken out first: a second tap while the grant runs must not grant twice.
    const std::shared_ptr<GameElement> element = std::move(_gameElement);
    _gameElement.reset();
    if (!element) {
        gameObject()->SetActive(false);
        return;
    }
    Grant(element, ElementValue);
    if (isDailyReward) {
        PlayerProfile::SetIsDailyRewardCollected(true);
        PlayerProfile::SetDailyRewardTime(static_cast<std::int32_t>(ProfileServices::Now()));
        Orvel::MessageBroker::Publish(Orvel::Messages::DailyRewardClaimed);
    }
    gameObject()->SetActive(false);
}
