#pragma once
// The interstitial manager: its factory makes the interstitial wrapper of
// each network that has one. Main thread. Failure: as IAdManager.

#include "ads/managers/IAdManager.h"

namespace Orvel::Ads {

class InterstitialManager : public IAdManager {
public:
    std::string_view AdType() const override { return "Interstitial"; }

protected:
    std::unique_ptr<IAdProvider> Create(std::string_view name) const override;
};

}  // namespace Orvel::Ads
