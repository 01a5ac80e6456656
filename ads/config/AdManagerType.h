#pragma once
// The ad types an item of the ad settings names; only the first two have a manager.

#include <string_view>

namespace Orvel::Ads {

struct AdManagerType {
    static constexpr std::string_view Video = "Video";
    static constexpr std::string_view Interstitial = "Interstitial";
    static constexpr std::string_view Offerwall = "Offerwall";
};

}  // namespace Orvel::Ads
