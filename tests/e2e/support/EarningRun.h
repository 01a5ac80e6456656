#pragma once
// The launch the economy's end-to-end tests earn their coins with: a phone's
// window, the splash cut short, no revive, the result held; then the home's
// PLAY, level 1 on the map, its mission card's PLAY and Space.

#include <string>
#include <vector>

namespace e2e {

inline const std::vector<std::string> kPhoneWindow = {"--width", "540", "--height", "960", "--quick-start",
                                                      "--no-revive", "--hold-result"};

// Times count from launch (the splash cut short); places are window pixels
// from the top left of 540 x 960, as measured on screenshots:
//  2 s    the home's PLAY (270, 705); 3.5 s level 1 on the map (322, 540)
//         and its mission card's PLAY (270, 626);
//  5.5 s  Space skips the opening. The hero, never swerving, is caught and
//         the held result is up at about 16 s.
inline constexpr const char* kEarningRun =
    "clock launch\n"
    "2 tap 270 705\n"
    "3.5 tap 322 540\n"
    "3.9 tap 270 626\n"
    "5.5 key Space\n";
inline constexpr int kEarningFrames = 60 * 17;

}  // namespace e2e
