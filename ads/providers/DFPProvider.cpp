/*
 * Keeps one interstitial loading or loaded at a time and replaces it after each use.
 * CreateAndLoadInterstitial builds, subscribes and loads a new object, then swaps it in; Init,
 * Refresh, a closed ad and a show with nothing loaded all go through it. Offline it leaves the
 * current object as it is, so the pointer may be null and each reader checks it under the lock.
 */
#include "ads/providers/DFPProvider.h"

#include "ads/AdManager.h"
#include "ads/config/AdNetworkDefaults.h"

#include "framework/util/Dispatcher.h"
#include "framework/util/Util.h"
#include "profile/PlayerProfile.h"

namespace Orvel::Ads {

// Static, because the default constructor calls it for an argument, before any part of the object
// is built.
DFPProvider::Counter DFPProvider::PlayerProfile_DFP()
{
    return {PlayerProfile::DFPInterstitial, PlayerProfile::SetDFPInterstitial};
}

DFPProviderThirdParty::DFPProviderThirdParty()
    : DFPProvider("dfptp", {PlayerProfile::DFPTPInterstitial, PlayerProfile::SetDFPTPInterstitial})
{
}

DFPProvider::~DFPProvider()
{
    // The wrapper's own lock, not the base's private one of the same name, which guards the
    // identifiers and slots.
    std::lock_guard lock(mutex_);
    interstitial_.reset();
}

bool DFPProvider::IsReady() const
{
    std::lock_guard lock(mutex_);
    return interstitial_ && interstitial_->IsLoaded();
}

void DFPProvider::Init(Engine::GameObject*, std::shared_ptr<AdConfig> config)
{
    TakeIdentifiers(std::move(config), AdNetworkDefaults::Get(Name(), "adUnit"), "", "");
    CreateAndLoadInterstitial();
    initialized_ = true;  // also offline, when no object was made
}

void DFPProvider::CreateAndLoadInterstitial()
{
    if (!Util::IsInternetReachable()) {
        return;
    }
    auto made = std::make_unique<Sdk::InterstitialAd>(AdId());
    made->OnAdLoaded.Add([this] { AnswerFetch(true, ""); });
    made->OnAdFailedToLoad.Add([this](const std::string& message) { AnswerFetch(false, message); });
    // The object is replaced inside its own close: that waits for the main thread.
    const auto closed = [this] { Dispatcher::ToMainThread([this] { HandleAdClosed(); }); };
    // Leaving for another app ends the show just as closing does.
    made->OnAdClosed.Add(closed);
    made->OnAdLeavingApplication.Add(closed);
    // Loading starts after the handlers are attached, so a quick result is not missed. Until the
    // swap below, IsReady still speaks of the old object.
    made->LoadAd(Sdk::AdRequest{AdManager::testDevices});
    std::lock_guard lock(mutex_);
    interstitial_ = std::move(made);
}

void DFPProvider::HandleAdClosed()
{
    bool existed = false;
    {
        std::lock_guard lock(mutex_);
        // Read before the reset and the reload: afterwards the pointer would tell of the next ad,
        // not the one that closed.
        existed = interstitial_ != nullptr;
        interstitial_.reset();
    }
    ProfileCounter::Add(PlayerProfile::Interstial, PlayerProfile::SetInterstial);
    ProfileCounter::Add(counter_.get, counter_.set);
    CreateAndLoadInterstitial();
    AnswerShow(existed);
}

void DFPProvider::Refresh()
{
    if (Util::IsInternetReachable()) {
        CreateAndLoadInterstitial();
    }
}

void DFPProvider::ShowAd(const Engine::Json* config, ShowCallback callback, CloseCallback closeCallback)
{
    // Read before the show: a shown ad is no longer loaded.
    const bool loaded = IsReady();
    AdProviderBase::ShowAd(config, std::move(callback), std::move(closeCallback));
    // Asking for an ad that was not loaded drops the object and starts a fresh load, so a stuck
    // one does not block later shows.
    if (initialized_ && !loaded) {
        {
            std::lock_guard lock(mutex_);
            interstitial_.reset();
        }
        CreateAndLoadInterstitial();
    }
}

void DFPProvider::Present()
{
    std::lock_guard lock(mutex_);
    if (interstitial_) {
        interstitial_->Show();
    }
}

}  // namespace Orvel::Ads
