/*
 * Holds what the network wrappers share: identifiers, the settings item and the callbacks of the
 * current fetch and show. A caller's callbacks are stored first, then the derived class's Refresh
 * or Present starts the SDK work, and its events come back through the Answer methods. mutex_
 * guards the stored values, since events may arrive on other threads. Callbacks run after it is
 * released, so they may call the wrapper again.
 */
#include "ads/providers/AdProviderBase.h"

#include "ads/AdManager.h"
#include "ads/config/AdManagerType.h"

#include <utility>

namespace Orvel::Ads {

std::string AdProviderBase::AdTypeWord() const
{
    return std::string(CurrentAdType == AdContentType::RewardedVideo ? AdManagerType::Video
                                                                     : AdManagerType::Interstitial);
}

// Read from the current settings on each call, not from config_, so switching an item off takes
// effect without another Init.
bool AdProviderBase::IsActive() const
{
    const auto item = AdManager::GetAdConfigByAdTypeAndProv(AdTypeWord(), Name());
    return item && item->IsActive();
}

int AdProviderBase::Group() const
{
    const auto item = AdManager::GetAdConfigByAdTypeAndProv(AdTypeWord(), Name());
    // A wrapper without a settings item counts as tier 1.
    return item ? item->Group() : 1;
}

void AdProviderBase::FetchAd(FetchCallback callback, bool shouldRefresh)
{
    {
        std::lock_guard lock(mutex_);
        // Stored before Refresh, which may answer at once. The lock has to end first, because
        // Refresh can read AdScreen(), which takes the same mutex.
        fetch_ = std::move(callback);
    }
    if (shouldRefresh) {
        Refresh();
    }
}

std::shared_ptr<AdConfig> AdProviderBase::Config() const
{
    std::lock_guard lock(mutex_);
    return config_;
}

// Replaces the item only; the ad id, key and screen keep the values from the last TakeIdentifiers.
void AdProviderBase::SetConfig(std::shared_ptr<AdConfig> config)
{
    std::lock_guard lock(mutex_);
    config_ = std::move(config);
}

void AdProviderBase::ShowAd(const Engine::Json* config, ShowCallback callback)
{
    ShowAd(config, std::move(callback), nullptr);
}

void AdProviderBase::ShowAd(const Engine::Json*, ShowCallback callback, CloseCallback closeCallback)
{
    if (!initialized_) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Set before Present so that an event raised during the show finds them; they replace the
        // callbacks of an earlier show.
        show_ = std::move(callback);
        close_ = std::move(closeCallback);
    }
    if (ShowsWithoutReady() || IsReady()) {
        Present();
    }
}

std::string AdProviderBase::AdId() const
{
    std::lock_guard lock(mutex_);
    return adId_;
}

std::string AdProviderBase::AdKey() const
{
    std::lock_guard lock(mutex_);
    return adKey_;
}

std::string AdProviderBase::AdScreen() const
{
    std::lock_guard lock(mutex_);
    return adScreen_;
}

void AdProviderBase::TakeIdentifiers(std::shared_ptr<AdConfig> config, const std::string& id, const std::string& key,
                                     const std::string& screen)
{
    std::lock_guard lock(mutex_);
    config_ = std::move(config);
    // Tests the member, because the parameter is empty after the move. Defaults apply only when
    // there is no item at all, not field by field.
    adId_ = config_ ? config_->AdId() : id;
    adKey_ = config_ ? config_->AdKey() : key;
    adScreen_ = config_ ? config_->AdScreen() : screen;
}

void AdProviderBase::AnswerShow(bool status)
{
    ShowCallback callback;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock, so when two events report the same show only the first reaches
        // the caller.
        callback = std::exchange(show_, nullptr);
    }
    if (callback) {
        callback(status);
    }
}

void AdProviderBase::AnswerClose()
{
    CloseCallback callback;
    {
        std::lock_guard lock(mutex_);
        callback = std::exchange(close_, nullptr);
    }
    if (callback) {
        callback();
    }
}

// Forgets both callbacks without calling them, so later events of that show reach nobody.
void AdProviderBase::DropShowCallbacks()
{
    std::lock_guard lock(mutex_);
    show_ = nullptr;
    close_ = nullptr;
}

void AdProviderBase::AnswerFetch(bool status, const std::string& message)
{
    FetchCallback callback;
    {
        std::lock_guard lock(mutex_);
        callback = fetch_;  // kept: a wrapper reports every availability change
    }
    if (callback) {
        callback(status, message);
    }
}

}  // namespace Orvel::Ads
