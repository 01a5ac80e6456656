#pragma once
// Where the ad settings live: the configuration resource and its root key.

#include <string_view>

namespace Orvel::Ads {

struct ADsJSONFields {
    static constexpr std::string_view JSONFileName = "jsons/adconfigsettings";
    static constexpr std::string_view RootKey = "adconfigsettings";
};

}  // namespace Orvel::Ads
