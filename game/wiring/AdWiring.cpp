/*
 * Joins the ad managers to start-up, the run and the profile by storing small callbacks in service
 * tables. Start-up and the run call through them into AdManager, while the ad side calls back to
 * learn whether a run controller exists, to award a mystery box and to read the launch counts. No
 * GameManager or popup is captured: the callbacks that need one look it up when they run, so Wire
 * needs neither to exist yet.
 */
#include "game/wiring/AdWiring.h"

#include "ads/AdManager.h"
#include "ads/config/AdNetworkDefaults.h"
#include "ads/local/LocalInterstitialManager.h"

#include "framework/startup/GameInitializer.h"
#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"
#include "run/RunServices.h"
#include "run/controller/GameManager.h"
#include "ui/run/RunUILinks.h"

namespace AdWiring {

namespace {

// Null while there is no GameManager or its TotalStats is empty; the two counters in Wire then
// report 0.
const GameStats* LaunchStats()
{
    const GameManager* manager = GameManager::instance;
    return manager ? manager->TotalStats.get() : nullptr;
}

}  // namespace

void Wire()
{
    using Orvel::Ads::AdManager;
    auto& startup = GameInitializer::services();
    startup.initVideoAds = [](Engine::GameObject& host) { AdManager::InitVideoManager(host); };
    startup.initInterstitialAds = [](Engine::GameObject& host) { AdManager::InitInterstitialManager(host); };

    RunServices& run = RunServices::Get();
    run.pauseAds = [](bool paused) { AdManager::Pause(paused); };
    run.isShowingAd = [] { return AdManager::isShowingAd.load(); };
    run.interstitialReady = [] { return AdManager::Interstitial().IsReady(); };
    run.showInterstitial = [](RunServices::Done done) { AdManager::ShowInterstitial(std::move(done)); };

    auto& local = Orvel::Ads::LocalInterstitialManager::services();
    local.runControllerExists = [] { return GameManager::instance != nullptr; };
    // The ad pays for the box: it is added before the popup opens one.
    local.openCommonMysteryBox = [] {
        PlayerProfile::UpdateMysteryBoxes(1);
        // With no popup linked, the box just added stays in the profile and nothing opens.
        if (IRunMysteryBox* box = RunUILinks::mysteryBox.get()) {
            box->ShowMysterybox("common", false, true);
        }
    };

#if defined(KODRAN_DEVELOPER_BUILD)
    // An empty setting leaves the list of test devices as it was.
    if (const std::string device = Orvel::Ads::AdNetworkDefaults::Get("admob", "testDevice"); !device.empty()) {
        AdManager::testDevices = {device};
    }
#endif

    AdManager::currentRuns = [] {
        const GameStats* stats = LaunchStats();
        return stats ? stats->currentRuns : 0;
    };
    AdManager::currentMissionsDone = [] {
        const GameStats* stats = LaunchStats();
        return stats ? stats->currentMissionsDone : 0;
    };
}

}  // namespace AdWiring
