#pragma once
// An event's parameters: text keys and values in the order they were added
// (the topic's own first, then the profile's), the order providers see.

#include <string>
#include <utility>
#include <vector>

namespace Orvel::Analytics {

using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

}  // namespace Orvel::Analytics
