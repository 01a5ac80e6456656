#pragma once
// The 32 object layers by name and masks over them. The first few names are
// the engine's own; the game names the rest at start-up.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);

    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
    static constexpr bool Contains(std::uint32_t mask, int layer)
    {
        return layer >= 0 && layer < kLayerCount && (mask & (1u << layer)) != 0;
    }
};

}  // namespace Engine
