/*
 * Decides whether a local interstitial may appear, picks one and switches it on together with the
 * shared panel. The panel's active state is the only record that a popup is up: showing refuses to
 * start while it is active, and hiding clears it. Popups call back through the static instance to
 * be hidden, so it is set in Awake and cleared on destruction.
 */
#include "ads/local/LocalInterstitialManager.h"

#include "ads/AdManager.h"
#include "ads/local/LocalInterstitial.h"

#include "platform/engine/Debug.h"
#include "platform/engine/RandomStreams.h"
#include "profile/GameSettingsManager.h"
#include "profile/PlayerProfile.h"


namespace Orvel::Ads {

LocalInterstitialManager::Services& LocalInterstitialManager::services()
{
    static Services services;
    return services;
}

void LocalInterstitialManager::Awake() { instance = this; }

void LocalInterstitialManager::OnDestroy()
{
    // If a newer manager has already taken over the pointer, destroying the older one must leave
    // it alone.
    if (instance == this) {
        instance = nullptr;
    }
}

bool LocalInterstitialManager::RuleAllows()
{
    // No game settings at all reads the default; settings without the key read 0.
    const auto settings = GameSettingsManager::ConfigDetails();
    const std::int32_t frequency =
        settings ? settings->IntersitialDispFrequency() : GameSettingsManager::DEFAULT_INTERSTITIAL_DISP_FREQUENCY;
    const auto& exists = services().runControllerExists;
    const std::int32_t check = PlayerProfile::InterCheck();
    // With a frequency of 3, a count of 2 fails and 3 passes. The separate check > 0 matters when
    // the frequency is 0, which would otherwise allow a popup with no game over counted. An unset
    // runControllerExists makes the rule false.
    return exists && exists() && AdManager::CanWatchAd() && check > 0 && check >= frequency;
}

void LocalInterstitialManager::ShowInterstitial()
{
    if (!RuleAllows() || interstitials.empty()) {
        return;
    }
    const int count = static_cast<int>(interstitials.size());
    int index = 0;
    if (const auto& pick = services().pick) {
        index = pick(count);
    } else {
        // The launch's seed replays the same popup.
        index = Engine::RandomStreams::Of("local_interstitial").Next(count);
    }
    // The modulo keeps an injected pick inside the list: 4 with three entries gives index 1. The
    // empty-list check above also keeps it from dividing by zero.
    ShowInterstitial(true, interstitials[static_cast<std::size_t>(index) % interstitials.size()]);
}

LocalInterstitial* LocalInterstitialManager::Popup(LocalInterstitialType type) const
{
    switch (type) {
    case LocalInterstitialType::Presenting:
        return PresentingPopup.get();
    case LocalInterstitialType::Dalmi:
        return DalmiInterstitial.get();
    case LocalInterstitialType::Fesk:
        return FeskInterstitial.get();
    }
    return nullptr;
}

bool LocalInterstitialManager::showing() const
{
    const Engine::GameObject* panel = InterstitialPanel.get();
    return panel && panel->activeSelf();
}

void LocalInterstitialManager::ShowInterstitial(bool value, LocalInterstitialType type)
{
    Engine::GameObject* panel = InterstitialPanel.get();
    if (!value) {
        // Popups are deactivated one by one, not just hidden with the panel; otherwise one left
        // active would reappear beside the next popup.
        for (LocalInterstitial* popup : {PresentingPopup.get(), DalmiInterstitial.get(), FeskInterstitial.get()}) {
            if (popup && popup->gameObject()->activeSelf()) {
                popup->gameObject()->SetActive(false);
            }
        }
        if (panel) {
            panel->SetActive(false);
        }
        return;
    }
    if (!panel || panel->activeSelf()) {
        return;
    }
    LocalInterstitial* popup = Popup(type);
    // Checked before the panel is activated, so a missing popup does not leave an empty panel that
    // blocks later ones.
    if (!popup) {
        return;
    }
    panel->SetActive(true);
    // Indexed by the enum's value, so the order must follow LocalInterstitialType.
    static constexpr const char* kNames[] = {"Presenting", "Dalmi", "Fesk"};
    Engine::Debug::Log(std::string("[LocalInterstitial] showing ") + kNames[static_cast<int>(type)]);
    // The self-playing popup gets no countdown; a card shown at second 1000 ends at 1015.
    popup->Show(type == LocalInterstitialType::Presenting ? 0 : LocalInterstitial::Now() + LocalInterstitial::kCardSeconds);
}

}  // namespace Orvel::Ads
