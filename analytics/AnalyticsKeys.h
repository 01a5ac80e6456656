#pragma once
// The analytics services' API keys, settings of the build
// ("jsons/analyticskeys", the cached copy first) keyed by provider type;
// never literals in code and never logged. Any thread. Failure: a missing
// document or key reads as "".

#include <string>
#include <string_view>

namespace Orvel::Analytics {

struct AnalyticsKeys {
    static constexpr std::string_view ResourceName = "jsons/analyticskeys";
    static std::string Get(std::string_view providerType);
};

}  // namespace Orvel::Analytics
