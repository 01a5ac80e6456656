#include "ads/managers/InterstitialManager.h"

#include "ads/providers/AdMobProvider.h"
#include "ads/providers/DFPProvider.h"
#include "ads/providers/IronSourceAdProvider.h"
#include "ads/providers/ZaprAdProvider.h"

namespace Orvel::Ads {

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
    return nullptr;
}

}  // namespace Orvel::Ads
