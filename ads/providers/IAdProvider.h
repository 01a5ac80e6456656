#pragma once
// What every ad network wrapper offers the ad-type managers. Show callback:
// true when a video earned its reward or an interstitial opened, false when
// the show failed; at most once per show. Close callback: the ad's screen
// closed, possibly without a show callback. Fetch callback: (true, "") an ad
// loaded, (false, message) loading failed. Callbacks may come on an SDK
// thread; the facade moves them to the main thread. Calls: main thread.

#include "ads/config/AdConfig.h"
#include "ads/providers/AdContentType.h"

#include "platform/json/Json.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class GameObject;
}

namespace Orvel::Ads {

class IAdProvider {
public:
    using ShowCallback = std::function<void(bool)>;
    using CloseCallback = std::function<void()>;
    using FetchCallback = std::function<void(bool, const std::string&)>;

    virtual ~IAdProvider() = default;

    virtual std::string Name() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady() const = 0;
    // Read live from the current ad settings on every call.
    virtual bool IsActive() const = 0;
    virtual int Group() const = 0;
    // Once; a second call changes nothing and subscribes nothing.
    virtual void Init(Engine::GameObject* go, std::shared_ptr<AdConfig> config) = 0;
    virtual void Refresh() = 0;
    // `config` is an optional dictionary no caller fills.
    virtual void ShowAd(const Engine::Json* config, ShowCallback callback) = 0;
    virtual void ShowAd(const Engine::Json* config, ShowCallback callback, CloseCallback closeCallback) = 0;
    virtual void FetchAd(FetchCallback callback, bool shouldRefresh) = 0;
    virtual std::shared_ptr<AdConfig> Config() const = 0;
    virtual void SetConfig(std::shared_ptr<AdConfig> config) = 0;
    virtual void CloseAd() = 0;
};

}  // namespace Orvel::Ads
