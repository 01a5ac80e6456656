#pragma once
// The identifiers a wrapper falls back on when it is initialised without an
// item of the ad settings: application keys, ids and units of the game at
// each network. They are settings ("jsons/adnetworkdefaults", the cached copy
// first), never literals in code, and never logged. Any thread after the
// first read. Failure: a missing document or key reads as "".

#include <string>
#include <string_view>

namespace Orvel::Ads {

class AdNetworkDefaults {
public:
    static constexpr std::string_view ResourceName = "jsons/adnetworkdefaults";

    // The `key` of the network `provider` ("iron", "adc", ...), or "".
    static std::string Get(std::string_view provider, std::string_view key);
    // Reads the document again at the next Get (tests, a configuration refresh).
    static void Clear();
};

}  // namespace Orvel::Ads
