#pragma once
// Which of the result screen's own interstitials a popup is: the one that
// plays an ad by itself, or one of the two cross-promotion cards.

namespace Orvel::Ads {

enum class LocalInterstitialType { Presenting = 0, Dalmi = 1, Fesk = 2 };

}  // namespace Orvel::Ads
