/*
 * Builds the network wrappers for one ad type and decides which of them load next and which one
 * shows. Init comes first: it keeps the game object, turns the active settings items into wrappers
 * and runs a refresh pass. Loading and showing walk the tiers separately: refreshGroup_ remembers
 * where the next pass goes, while a show searches from tier 1 again. refreshProviders_ caches the
 * wrappers of the current refresh tier, so code that changes providers_ or refreshGroup_ has to
 * reset it.
 */
#include "ads/managers/IAdManager.h"

#include "ads/AdManager.h"

#include "framework/util/Util.h"
#include "platform/engine/Time.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>

namespace Orvel::Ads {

namespace {

std::mt19937& Random()
{
    // Seeded once, on the first draw, with the millisecond part of the time: 1234567 ms gives 567.
    // All draws share this one generator.
    static std::mt19937 random(static_cast<unsigned>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count() %
        1000));
    return random;
}

}  // namespace

std::int64_t IAdManager::Now() { return clock ? clock() : Util::CurrentUTCTimestamp(); }

int IAdManager::MaxTiers() const
{
    // Without settings the limit is 0, which keeps both the refresh passes and the show search on
    // tier 1.
    const auto current = AdManager::CurrentConfig();
    return current ? current->maxTiers() : 0;
}

bool IAdManager::IsInitialized() const
{
    for (const auto& provider : providers_) {
        if (provider->IsInitialized()) {
            return true;
        }
    }
    return false;
}

bool IAdManager::IsReady() const
{
    for (const auto& provider : providers_) {
        if (provider->IsActive() && provider->IsReady()) {
            return true;
        }
    }
    return false;
}

// Looks at readiness alone, not at IsActive, so a show by name can reach a wrapper that IsReady()
// passes over.
bool IAdManager::IsProvReady(std::string_view prov) const
{
    for (const auto& provider : providers_) {
        if (provider->Name() == prov && provider->IsReady()) {
            return true;
        }
    }
    return false;
}

std::string IAdManager::ReadyProviderParameter() const
{
    std::string names;
    for (const auto& provider : providers_) {
        if (provider->IsReady()) {
            names += (names.empty() ? "" : ",") + provider->Name();
        }
    }
    return names;
}

void IAdManager::ShowAdForProv(std::string_view prov, IAdProvider::ShowCallback callback,
                               IAdProvider::CloseCallback closeCallBack)
{
    if (!IsProvReady(prov)) {
        if (callback) {
            callback(false);
        }
        return;
    }
    // Item cannot be null here, because IsProvReady has just found the name in the same list.
    Item(prov)->ShowAd(nullptr, std::move(callback), std::move(closeCallBack));
}

void IAdManager::RefreshAdForProv(std::string_view prov)
{
    if (IAdProvider* provider = Item(prov)) {
        provider->Refresh();
    }
}

void IAdManager::FetchAdForProv(std::string_view prov, IAdProvider::FetchCallback callback, bool shouldRefresh)
{
    if (IAdProvider* provider = Item(prov)) {
        provider->FetchAd(std::move(callback), shouldRefresh);
    }
}

bool IAdManager::IsProviderReady(std::string_view prov) const
{
    const IAdProvider* provider = Item(prov);
    return provider && provider->IsReady();
}

// Each wrapper that is not ready gets its own copy of the callback, so one call here can bring
// several answers.
void IAdManager::FetchAd(const IAdProvider::FetchCallback& callback)
{
    for (const auto& provider : providers_) {
        if (!provider->IsReady()) {
            provider->FetchAd(callback, true);
        }
    }
}

Engine::Routine IAdManager::FetchAdSync(IAdProvider::FetchCallback callback)
{
    // Answers may come on SDK threads; only the answer of the provider asked
    // now counts, so a late one cannot end the next provider's wait.
    struct Sync {
        std::mutex mutex;
        int asking = -1;
        std::atomic<int> answered{0};
        bool status = true;
        std::string message;
    };
    // Shared with the answer handlers, because a wrapper may hold its handler after this routine
    // has ended.
    auto sync = std::make_shared<Sync>();
    // The walk goes over a snapshot, so wrappers appended to providers_ during a wait do not
    // disturb it.
    std::vector<IAdProvider*> list;
    for (const auto& provider : providers_) {
        list.push_back(provider.get());
    }
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        {
            std::lock_guard lock(sync->mutex);
            // Set before FetchAd, since an answer may come from inside that call. The inner scope
            // releases the mutex first, or such an answer would deadlock.
            sync->asking = i;
        }
        list[static_cast<std::size_t>(i)]->FetchAd(
            [sync, i](bool status, const std::string& message) {
                std::lock_guard lock(sync->mutex);
                if (sync->asking != i) {
                    return;
                }
                sync->status = status;
                sync->message = message;
                // Stored as i + 1 because 0 means nobody has answered: provider 0 ends its wait
                // with 1, provider 1 with 2.
                sync->answered = i + 1;
            },
            true);
        float waited = 0;
        while (sync->answered.load() < i + 1 && waited < kFetchWaitSeconds) {
            co_await Engine::NextFrame{};
            // Unscaled time keeps the limit running while the game's time scale is 0.
            waited += Engine::Time::unscaledDeltaTime;
        }
        std::lock_guard lock(sync->mutex);
        // Checked again under the lock: an answer that arrived after the loop gave up still counts
        // and is not overwritten by the timeout.
        if (sync->answered.load() < i + 1) {
            sync->status = false;
            sync->message = "timed out";
        }
        sync->asking = -1;
    }
    // With no wrappers the initial values stand, and the callback hears (true, "").
    bool status = true;
    std::string message;
    {
        std::lock_guard lock(sync->mutex);
        status = sync->status;
        message = sync->message;
    }
    if (callback) {
        callback(status, message);
    }
}

void IAdManager::RefreshProviderList()
{
    for (const auto& item : AdManager::GetActiveConfigsByType(AdType())) {
        // Names already in the list are skipped, so calling this again after a settings change
        // adds new wrappers without running Init twice on old ones.
        if (Item(item->ProviderName()) || !item->IsActive()) {
            continue;
        }
        if (IAdProvider* provider = Make(item->ProviderName())) {
            provider->Init(managerObject_.get(), item);
        }
    }
    refreshProviders_.reset();
}

std::string IAdManager::FirstReadyProvider() const
{
    const IAdProvider* provider = GetReadyProvider();
    return provider ? provider->Name() : "";
}

// A refreshTime_ of 0 means no throttle. The comparison is strict: after a pass at 100, 110 is
// still refused and 111 is allowed.
bool IAdManager::CanRefresh() const { return refreshTime_ == 0 || Now() - refreshTime_ > RefreshDuration; }

void IAdManager::Init(Engine::GameObject* go)
{
    // Set before the list is built, because each new wrapper's Init receives this object.
    managerObject_ = Engine::ObjectRef<Engine::GameObject>(go);
    RefreshProviderList();
    Refresh();
}

void IAdManager::InitAdProvider(std::string_view providerName, std::shared_ptr<AdConfig> config)
{
    // Make returns an existing wrapper too, so here Init can run again on one that is already set
    // up.
    if (IAdProvider* provider = Make(providerName)) {
        provider->Init(managerObject_.get(), std::move(config));
    }
    refreshProviders_.reset();
}

void IAdManager::AdvanceTier()
{
    // With three tiers the order is 1, 2, 3, 1; with a limit of 0 or 1 it stays at 1. The cached
    // list belongs to the old tier and is dropped.
    refreshGroup_ = refreshGroup_ + 1 > MaxTiers() ? 1 : refreshGroup_ + 1;
    refreshProviders_.reset();
}

void IAdManager::Refresh()
{
    // A copy, not a reference: AdvanceTier destroys the cached vector that RefreshGroupProviders
    // returns.
    const std::vector<IAdProvider*> tier = RefreshGroupProviders();
    if (tier.empty()) {
        // An empty tier is passed over at once and lifts the throttle.
        refreshTime_ = 0;
        AdvanceTier();
        return;
    }
    // Returning here leaves the tier where it is, so the next call tries the same one.
    if (!IsInitialized() || !CanRefresh()) {
        return;
    }
    refreshTime_ = Now();
    for (IAdProvider* provider : tier) {
        if (!provider->IsReady() && provider->IsActive()) {
            provider->Refresh();
        }
    }
    AdvanceTier();
}

bool IAdManager::ShowAd(IAdProvider::ShowCallback callback, IAdProvider::CloseCallback closeCallback)
{
    IAdProvider* provider = GetReadyProvider();
    if (!provider) {
        return false;
    }
    provider->ShowAd(nullptr, std::move(callback), std::move(closeCallback));
    return true;
}

void IAdManager::CloseAd()
{
    for (const auto& provider : providers_) {
        provider->CloseAd();
    }
}

// The pointer stays valid when the list grows, since the vector moves only the owning pointers and
// not the wrappers.
IAdProvider* IAdManager::Item(std::string_view key) const
{
    for (const auto& provider : providers_) {
        if (provider->Name() == key) {
            return provider.get();
        }
    }
    return nullptr;
}

IAdProvider* IAdManager::GetVideoProvider(std::string_view name) const
{
    return AdType() == "Video" ? Item(name) : nullptr;
}

bool IAdManager::IsReadyProviderForGrp(int grp) const
{
    for (const auto& provider : providers_) {
        if (provider->Group() == grp && provider->IsActive() && provider->IsReady()) {
            return true;
        }
    }
    return false;
}

// With three tiers and only tier 3 ready, the search stops at 3. With nothing ready it runs to 4,
// falls back to 1, and the second loop finds nothing and returns null. A ready wrapper in a tier
// above the limit is not chosen.
IAdProvider* IAdManager::GetReadyProvider() const
{
    const int max = MaxTiers();
    int group = 1;
    while (!IsReadyProviderForGrp(group) && group <= max) {
        ++group;
    }
    if (group > max) {
        group = 1;
    }
    for (const auto& provider : providers_) {
        if (provider->Group() == group && provider->IsActive() && provider->IsReady()) {
            return provider.get();
        }
    }
    return nullptr;
}

const std::vector<IAdProvider*>& IAdManager::RefreshGroupProviders()
{
    // The optional tells a list not built yet from a tier that is really empty, which Refresh
    // treats as a case of its own.
    if (!refreshProviders_) {
        refreshProviders_.emplace();
        for (const auto& provider : providers_) {
            if (provider->Group() == refreshGroup_) {
                refreshProviders_->push_back(provider.get());
            }
        }
    }
    return *refreshProviders_;
}

IAdProvider* IAdManager::Make(std::string_view name)
{
    if (IAdProvider* existing = Item(name)) {
        return existing;
    }
    std::unique_ptr<IAdProvider> made = Create(name);
    if (!made) {
        return nullptr;
    }
    // Appended at the end, so creation order is what decides between ready wrappers of the same
    // tier.
    providers_.push_back(std::move(made));
    return providers_.back().get();
}

float IAdManager::GetRandomNumber(float minimum, float maximum)
{
    return minimum + (maximum - minimum) * std::uniform_real_distribution<float>(0.0f, 1.0f)(Random());
}

int IAdManager::GetRandomNumber(int minimum, int maximum)
{
    // The maximum is excluded: (1, 4) gives 1, 2 or 3. The guard covers empty ranges, which the
    // distribution does not accept.
    return maximum <= minimum ? minimum : std::uniform_int_distribution<int>(minimum, maximum - 1)(Random());
}

int IAdManager::GetProviderGroup(std::string_view admgrType)
{
    // The draw is spread over 1 to 100, so Video gets tier 1 in about 95 of 100 cases and other
    // types in about half.
    const float draw = GetRandomNumber(1.0f, 100.0f);
    return draw <= (admgrType == "Video" ? 95.0f : 50.0f) ? 1 : 2;
}

}  // namespace Orvel::Ads
