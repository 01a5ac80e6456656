#pragma once
// Pictures the game draws, decoded once and shared by every render target.
// Named pictures come from the data root ("ui/button" finds ui/button.png)
// and are cached by name; pictures from memory (downloads) or from pixels
// (made in code) get a fresh handle each time and live until released.
// Decoding needs no window, so sizes are known headless too. A picture that
// cannot be found or decoded is an empty handle, logged once. Main thread only.

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

#include <cstdint>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace Engine {

// What the 3D renderer needs to know of a picture's pixels as a whole.
struct TextureTone {
    Color average = Color::white();  // alpha-weighted mean colour
    bool opaque = false;             // no pixel lets anything through
};

struct TextureRef {
    std::uint32_t id = 0;
    int width = 0;
    int height = 0;

    explicit operator bool() const { return id != 0; }
    Vector2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    bool operator==(const TextureRef&) const = default;
};

class Textures {
public:
    // Loaded by name once and kept for the program's life.
    static TextureRef Load(std::string_view name);
    // The same picture for a widget that draws it while it lives: each Use
    // is matched by one Unuse, and a picture that no one draws any more and
    // that Load never handed out is released.
    static TextureRef Use(std::string_view name);
    static void Unuse(TextureRef texture);
    // Encoded picture bytes (PNG, JPEG).
    static TextureRef LoadFromMemory(std::string_view bytes);
    // Rows from the top, `width` * `height` pixels.
    static TextureRef Create(int width, int height, const std::vector<Color32>& pixels);
    static void Release(TextureRef texture);
    static bool IsAlive(TextureRef texture);
    // Forgets every picture (scene resets, tests).
    static void Clear();

    // For the render targets: the decoded RGBA pixels, or null.
    static SDL_Surface* Surface(std::uint32_t id);
    // Measured on first use and kept with the picture; null for none.
    static const TextureTone* Tone(std::uint32_t id);
};

}  // namespace Engine
