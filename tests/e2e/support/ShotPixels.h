#pragma once
// A screenshot a launch wrote (--screenshot), read back as pixels in window
// coordinates from the top left, as places on a screenshot are measured, and
// how many pixels of a box pass a colour test. Any thread; nothing throws: a
// file that is missing or does not decode is an empty shot (width 0).

#include "platform/engine/Color.h"
#include "platform/render/RenderTarget.h"

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace e2e {

struct ShotPixels {
    int width = 0;
    int height = 0;
    std::vector<Engine::Color32> pixels;  // rows from the top

    explicit operator bool() const { return width > 0 && height > 0; }

    // Pixels of the box [x0, x1) x [y0, y1) that `wanted` accepts; the part
    // of the box outside the picture counts for nothing.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Engine::Color32)>& wanted) const
    {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
                n += wanted(pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x)])
                         ? 1
                         : 0;
            }
        }
        return n;
    }
};

inline ShotPixels ReadShot(const std::filesystem::path& file)
{
    Engine::Image picture = Engine::Image::LoadPNG(file);
    return {picture.width, picture.height, std::move(picture.pixels)};
}

}  // namespace e2e
