#pragma once
// Which ad type a wrapper serves, so which items of the ad settings it reads.

enum class AdContentType { RewardedVideo = 0, Interstitial = 1 };
