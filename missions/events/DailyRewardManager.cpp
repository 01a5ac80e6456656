#include "missions/events/DailyRewardManager.h"

#include "ads/AdManager.h"
#include "economy/rewards/MysteryBoxPanelScript.h"
#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "profile/GameSettingsManager.h"
#include "profile/PlayerProfile.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/home/HomeServices.h"

namespace Orvel::QuormKodran::Missions {

namespace {

std::int64_t Interval() { return GameSettingsManager::FreeGiftInterval(); }

}  // namespace

// The home's clock, which the countdown label runs on too.
std::int64_t DailyRewardManager::Now() { return HomeServices::Get().UtcNow(); }

std::int64_t DailyRewardManager::GiftDueAt() { return PlayerProfile::DailyRewardTime() + Interval(); }

bool DailyRewardManager::canWatchAd() { return Orvel::Ads::AdManager::CanWatchAd(); }

void DailyRewardManager::Awake() { Instance = this; }

void DailyRewardManager::OnEnable() { CheckDailyRewardTime(); }

void DailyRewardManager::Start()
{
    Instance = this;
    CheckDailyRewardTime();
}

void DailyRewardManager::OnDestroy()
{
    if (Instance == this) {
        Instance = nullptr;
    }
}

void DailyRewardManager::ShowCountdown()
{
    if (TimerDisplay* timer = rewardTimer.get()) {
        timer->UpdateTime(GiftDueAt());
    }
}

void DailyRewardManager::CheckDailyRewardTime()
{
    const std::int64_t started = PlayerProfile::DailyRewardTime();
    if (started == 0) {
        PlayerProfile::SetDailyRewardTime(static_cast<std::int32_t>(Now()));
    }
    ShowCountdown();
    // The reading from before a fresh start, so a just-started countdown
    // clears the flag as one that has run out.
    if (Now() - started >= Interval() && PlayerProfile::IsDailyRewardCollected()) {
        PlayerProfile::SetIsDailyRewardCollected(false);
    }
}

void DailyRewardManager::ShowDailyReward()
{
    const std::int64_t started = PlayerProfile::DailyRewardTime();
    if (started == 0) {
        PlayerProfile::SetDailyRewardTime(static_cast<std::int32_t>(Now()));
    }
    // A countdown never started counts from 0: due at once.
    if (started + Interval() - Now() <= 0) {
        ShowGift();
        return;
    }
    if (!canWatchAd()) {
        Orvel::Ads::AdManager::RefreshAds();
        return;
    }
    Engine::ObjectRef<DailyRewardManager> self(this);
    auto watched = [self](bool ok) {
        if (ok && self) {
            self->ShowGift();
        }
    };
    if (showWatchAd) {
        showWatchAd(kVideoPlacement, std::move(watched));
    } else if (PopupManager* popups = PopupManager::Instance) {
        popups->ShowWatchAd(kVideoPlacement, std::move(watched));
    }
}

void DailyRewardManager::ShowGift()
{
    // The box goes into the stock in the same step as the popup opens it
    // (the popup takes the box it shows from there).
    PlayerProfile::SetIsDailyRewardCollected(true);
    PlayerProfile::SetDailyRewardTime(static_cast<std::int32_t>(Now()));
    Orvel::MessageBroker::Publish(Orvel::Messages::DailyRewardClaimed);
    MysteryBoxPanelScript::OpenGiftBox(kBoxType);
    Orvel::MessageBroker::Publish("//myb/opened", "VIA", kVideoPlacement);
    ShowCountdown();
}

}  // namespace Orvel::QuormKodran::Missions
