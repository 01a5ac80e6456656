/*
 * Finds a layer's rank as its index in a short list ordered from back to front, falling back to 0.
 */
#include "platform/render/SortingLayers.h"

#include <array>

namespace Engine::SortingLayers {

int Rank(std::string_view name)
{
    static constexpr std::array<std::string_view, 2> kOrder = {kDefault, kForeground};
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        if (kOrder[i] == name) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

}  // namespace Engine::SortingLayers
