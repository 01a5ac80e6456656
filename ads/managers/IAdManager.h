#pragma once
// One ad type's manager: the wrapper per network built from the active items
// of the current ad settings (lowest "pr" first, one per name, never removed),
// the choice of the provider to show (the lowest tier holding a ready active
// one, within it the first in list order) and the refresh passes, one tier a
// pass and at least ten seconds apart. Main thread. Failure: a name without
// a wrapper is skipped; nothing to show is a false return, never a callback.

#include "ads/providers/IAdProvider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::Ads {

class IAdManager {
public:
    static constexpr int RefreshDuration = 10;
    // Real seconds FetchAdSync waits for one provider before it moves on.
    static constexpr float kFetchWaitSeconds = 15.0f;
    // The throttle's clock in UTC seconds; unset reads the device's clock (tests set it).
    static inline std::function<std::int64_t()> clock;

    using ProviderList = std::vector<std::unique_ptr<IAdProvider>>;

    virtual ~IAdManager() = default;

    virtual std::string_view AdType() const = 0;
    const ProviderList& Providers() const { return providers_; }

    bool IsInitialized() const;
    // Some provider is active and ready, in any tier.
    bool IsReady() const;
    bool IsProvReady(std::string_view prov) const;
    std::string ReadyProviderParameter() const;
    void ShowAdForProv(std::string_view prov, IAdProvider::ShowCallback callback,
                       IAdProvider::CloseCallback closeCallBack);
    void RefreshAdForProv(std::string_view prov);
    void FetchAdForProv(std::string_view prov, IAdProvider::FetchCallback callback, bool shouldRefresh);
    bool IsProviderReady(std::string_view prov) const;
    void FetchAd(const IAdProvider::FetchCallback& callback);
    // A routine (run it on a component) fetching provider by provider; each
    // is waited for at most kFetchWaitSeconds, a silent one counting as
    // (false, "timed out"). Calls back once with the last answer.
    Engine::Routine FetchAdSync(IAdProvider::FetchCallback callback);
    void RefreshProviderList();
    std::string FirstReadyProvider() const;
    bool CanRefresh() const;
    void Init(Engine::GameObject* go);
    void InitAdProvider(std::string_view providerName, std::shared_ptr<AdConfig> config);
    void Refresh();
    // True when a provider was handed the show; false (nothing called) when
    // none in the chosen tier is ready.
    virtual bool ShowAd(IAdProvider::ShowCallback callback, IAdProvider::CloseCallback closeCallback = nullptr);
    void CloseAd();
    IAdProvider* Item(std::string_view key) const;
    bool Contians(std::string_view key) const { return Item(key) != nullptr; }
    IAdProvider* GetVideoProvider(std::string_view name) const;
    IAdProvider* GetReadyProvider() const;
    bool IsReadyProviderForGrp(int grp) const;
    const std::vector<IAdProvider*>& RefreshGroupProviders();

    int refreshGroup() const { return refreshGroup_; }
    std::int64_t refreshTime() const { return refreshTime_; }
    Engine::GameObject* managerObject() const { return managerObject_.get(); }

    static float GetRandomNumber(float minimum, float maximum);
    static int GetRandomNumber(int minimum, int maximum);
    static int GetProviderGroup(std::string_view admgrType);

protected:
    // The wrapper for the name: the one in the list, else a new one appended;
    // null for a name without a wrapper for this type.
    IAdProvider* Make(std::string_view name);
    virtual std::unique_ptr<IAdProvider> Create(std::string_view name) const = 0;

private:
    static std::int64_t Now();
    int MaxTiers() const;
    void AdvanceTier();

    Engine::ObjectRef<Engine::GameObject> managerObject_;
    std::int64_t refreshTime_ = 0;
    int refreshGroup_ = 1;
    std::optional<std::vector<IAdProvider*>> refreshProviders_;
    ProviderList providers_;
};

}  // namespace Orvel::Ads
