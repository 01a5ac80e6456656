#pragma once
// Scene tags the track's contact handlers compare against.

#include <string_view>

namespace Orvel {

struct TagStrings {
    // Every track item carries it; contacts with anything else are ignored.
    static constexpr std::string_view ITEM_TAG = "Item";
    static constexpr std::string_view TOP_COLLIDER = "TopCollider";
    static constexpr std::string_view SIDE_COLLIDER = "SideCollider";
};

}  // namespace Orvel
