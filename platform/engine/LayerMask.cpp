/*
 * Keeps one shared table of 32 layer names and turns names into indices and bit masks by linear
 * search; the table is built on first use and has no lock.
 */
#include "platform/engine/LayerMask.h"

#include <array>

namespace Engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names()
{
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name)
{
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, slot 3 at the start.
    if (name.empty()) {
        return -1;
    }
    const auto& n = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        if (n[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    return (layer >= 0 && layer < kLayerCount) ? Names()[static_cast<std::size_t>(layer)] : std::string();
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // Unknown names add no bit; "Default" and "UI" give 1 | 32 = 33.
        if (layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name)
{
    if (layer >= 0 && layer < kLayerCount) {
        Names()[static_cast<std::size_t>(layer)] = std::move(name);
    }
}

}  // namespace Engine
