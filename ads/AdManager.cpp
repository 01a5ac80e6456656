#include "ads/AdManager.h"

#include "ads/LocalVideoAd.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/util/Util.h"
#include "platform/engine/Debug.h"
#include "platform/engine/World.h"
#include "profile/PlayerProfile.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace Orvel::Ads {

namespace {

std::optional<bool>& FillSetting()
{
    static std::optional<bool> fill;
    return fill;
}

struct ViaTopics {
    std::string_view via;
    std::string_view video;
    std::string_view inter;
};

constexpr std::array<ViaTopics, 8> kViaTopics{{
    {"DOUBLEUP", "//video/doubleup", "//inter/doubleup"},
    {"SPECIALS", "//video/specials", "//inter/specials"},
    {"MESTORE", "//video/mestore", "//inter/mestore"},
    {"UNLOCK", "//video/unlock", "//inter/unlock"},
    {"INTERSTITIAL", "//video/interstitial", "//inter/interstitial"},
    {"FREEVIDEO", "//video/freevideo", "//inter/freevideo"},
    {"SAVEME", "//video/saveme", "//inter/saveme"},
    {"CALENDAR", "//video/calendar", "//inter/calendar"},
}};

Engine::Json ShowParameters(std::string_view via)
{
    return Engine::Json{{"VIA", std::string(via)}, {"PROV", "local"}, {"TYPE", "VIDEO"}};
}

// Both forms end here: the one answer of a show, in the facade's order.
void Answer(const AdManager::ResultCallback& callback, const std::string& via, bool watched)
{
    AdManager::RefreshAds();
    if (watched) {
        const Engine::Json params = ShowParameters(via);
        MessageBroker::Publish(AdManager::kVideoWatched, params);
        if (const std::string tag = AdManager::GetEventForVIA("VIDEO", via); !tag.empty()) {
            MessageBroker::Publish(tag, params);
        }
        PlayerProfile::SetVideoCompleted(PlayerProfile::VideoCompleted() + 1);
    }
    AdManager::isShowingAd = false;
    if (callback) {
        callback(watched);
    }
}

void Show(AdManager::ResultCallback callback, AdManager::CloseCallback closeCallback, std::string_view via)
{
    LocalVideoAd* ad = LocalVideoAd::Existing();
    if (!ad || !ad->ready()) {
        AdManager::isShowingAd = false;
        if (callback) {
            callback(false);
        }
        return;
    }
    const std::string tag(via);
    PlayerProfile::SetVideoStarted(PlayerProfile::VideoStarted() + 1);
    AdManager::isShowingAd = true;
    auto answer = [callback = std::move(callback), tag](bool watched) { Answer(callback, tag, watched); };
    auto closed = [closeCallback = std::move(closeCallback)] {
        AdManager::isShowingAd = false;
        if (closeCallback) {
            closeCallback();
        }
    };
    ad->Show(std::move(answer), std::move(closed));
    MessageBroker::Publish(AdManager::kVideoStarted, ShowParameters(tag));
}

}  // namespace

bool AdManager::Fill()
{
    std::optional<bool>& fill = FillSetting();
    if (!fill) {
        const char* value = std::getenv(kFillVariable);
        fill = !(value && std::string_view(value) == "0");
    }
    return *fill;
}

void AdManager::SetFill(bool fill) { FillSetting() = fill; }

bool AdManager::IsReady()
{
    const LocalVideoAd* ad = LocalVideoAd::Existing();
    return ad && ad->ready();
}

bool AdManager::CanWatchAd() { return Util::IsInternetReachable() && IsReady(); }

void AdManager::RefreshAds() { LocalVideoAd::Get().Refresh(Fill()); }

void AdManager::RefreshProviderList() { RefreshAds(); }

void AdManager::ShowAd(ResultCallback callback, CloseCallback closeCallback, std::string_view via)
{
    Show(std::move(callback), std::move(closeCallback), via);
}

void AdManager::ShowAd(ResultCallback callback, std::string_view via)
{
    isShowingAd = false;
    Show(std::move(callback), {}, via);
}

std::string AdManager::GetEventForVIA(std::string_view type, std::string_view via)
{
    for (const ViaTopics& row : kViaTopics) {
        if (row.via == via) {
            return std::string(type == "VIDEO" ? row.video : row.inter);
        }
    }
    return "";
}

void AdManager::CloseAd()
{
    if (LocalVideoAd* ad = LocalVideoAd::Existing()) {
        ad->Close();
    }
}

bool AdManager::IsShowingVideo()
{
    const LocalVideoAd* ad = LocalVideoAd::Existing();
    return ad && ad->showing();
}

void AdManager::ResetForTests()
{
    FillSetting().reset();
    videoScreen = nullptr;
    isShowingAd = false;
    if (LocalVideoAd* ad = LocalVideoAd::Existing()) {
        Engine::World::Get().DestroyNow(ad->gameObject());
    }
}

}  // namespace Orvel::Ads
