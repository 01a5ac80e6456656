#pragma once
// The names of the player's input actions, as tutorial steps name them.

#include <string_view>

struct ActionTypes {
    static constexpr std::string_view SwipeLeft = "swipe-left";
    static constexpr std::string_view SwipeRight = "swipe-right";
    static constexpr std::string_view SwipeUp = "swipe-up";
    static constexpr std::string_view SwipeDown = "swipe-down";
    static constexpr std::string_view DoubleTap = "dbltap";
    static constexpr std::string_view End = "end";
};
