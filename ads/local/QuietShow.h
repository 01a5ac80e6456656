#pragma once
// A rewarded show of the facade with the game's sound paused for the time of
// the ad: the answer un-pauses it before the caller hears. An answer that
// comes inside ShowAd (nothing could be shown) never pauses the sound at
// all. Main thread. Failure: as the facade's ShowAd, one answer, false when
// nothing was watched.

#include "ads/AdManager.h"

#include <string_view>

namespace Orvel::Ads {

void ShowAdQuietly(AdManager::ResultCallback callback, std::string_view via);

}  // namespace Orvel::Ads
