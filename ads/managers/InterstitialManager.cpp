/*
 * Maps a network name from the ad settings to a new interstitial wrapper. IAdManager::Make calls
 * it only when no wrapper in the list has that name, then takes ownership of the result and
 * appends it.
 */
#include "ads/managers/InterstitialManager.h"

#include "ads/providers/AdMobProvider.h"
#include "ads/providers/AppNextAdProvider.h"
#include "ads/providers/DFPProvider.h"
#include "ads/providers/InmobiAdProvider.h"
#include "ads/providers/IronSourceAdProvider.h"
#include "ads/providers/MoPubProvider.h"
#include "ads/providers/MobVistaAdProvider.h"
#include "ads/providers/ZaprAdProvider.h"

namespace Orvel::Ads {

// Names are compared exactly. A wrapper's Name() has to return the string that selected it here,
// since Make looks existing wrappers up by Name() and would otherwise append another one.
std::unique_ptr<IAdProvider> InterstitialManager::Create(std::string_view name) const
{
    if (name == "iron") {
        return std::make_unique<IronSourceAdProvider>(AdContentType::Interstitial);
    }
    if (name == "dfp") {
        return std::make_unique<DFPProvider>();
    }
    if (name == "dfptp") {
        return std::make_unique<DFPProviderThirdParty>();
    }
    if (name == "zapr") {
        return std::make_unique<ZaprInterstitialProvider>();
    }
    if (name == "admob") {
        return std::make_unique<AdMobProvider>(AdContentType::Interstitial);
    }
    if (name == "appnext") {
        return std::make_unique<AppNextAdProvider>(AdContentType::Interstitial);
    }
    if (name == "inmobi") {
        return std::make_unique<InmobiAdProvider>(AdContentType::Interstitial);
    }
    if (name == "mop") {
        return std::make_unique<MoPubProvider>(AdContentType::Interstitial);
    }
    if (name == "mobv") {
        return std::make_unique<MobVistaAdProvider>(AdContentType::Interstitial);
    }
    if (name == "mobvvi") {
        return std::make_unique<MobVistaAdVinterProvider>();
    }
    // Make passes the null on, and the callers in IAdManager skip that settings item.
    return nullptr;
}

}  // namespace Orvel::Ads
