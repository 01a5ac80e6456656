#pragma once
// What a frame is drawn into: a window's renderer or an off-screen picture
// drawn by SDL's software renderer (headless screenshots, tests). It owns
// the renderer's copies of pictures and of rendered text, which are made on
// first use and dropped when the picture is released or the text is not
// drawn for a while. Creation failures return null with the reason logged.
// Main thread only.

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/render/Textures.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Surface;

namespace Engine {

// Pixels read back from a target, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    // Bottom-left origin, like screen points; out of range reads as clear.
    Color32 GetPixel(int x, int y) const;
    bool SavePNG(const std::filesystem::path& path) const;
    // A picture file read back (a screenshot to check); width 0 when it
    // cannot be read, with the reason logged.
    static Image LoadPNG(const std::filesystem::path& path);
};

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class RenderTarget {
public:
    static std::unique_ptr<RenderTarget> CreateOffscreen(int width, int height);
    static std::unique_ptr<RenderTarget> CreateForWindow(SDL_Window* window, bool vsync);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const;
    int height() const;
    bool offscreen() const { return surface_ != nullptr; }

    // Starts a frame: full clip, cleared to a colour. The clear is made just
    // before the first drawing, so that a frame that paints every pixel
    // itself can skip it (DropClear).
    void BeginFrame(Color clear);
    // The caller is about to paint every pixel opaque as its first drawing
    // of the frame. On a software renderer, where a full-screen fill is a
    // real cost, the owed clear is then dropped; with a clip set, or once
    // anything was drawn, it changes nothing.
    void DropClear();
    void Present();
    Image ReadPixels() const;

    // Pixels with the origin at the top-left, as SDL counts them; null for none.
    void SetClip(const Rect* topLeftRect);

    // The renderer, ready to draw on: a clear still owed is made first.
    SDL_Renderer* sdl();
    // The renderer's copy of a picture; null for an empty or released one.
    SDL_Texture* Resolve(TextureRef texture);
    // A white rendering of one line of text, tinted when drawn.
    TextTexture ResolveText(const std::string& line, int size, bool bold);

private:
    RenderTarget() = default;
    void Sweep();
    void MakeOwedClear() const;

    struct TextEntry {
        TextTexture tex;
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // only off-screen
    bool software_ = false;
    bool clipped_ = false;
    mutable bool clearOwed_ = false;
    Color32 clear_{};
    std::unordered_map<std::uint32_t, SDL_Texture*> textures_;
    std::unordered_map<std::string, TextEntry> text_;
    std::uint64_t frame_ = 0;
};

}  // namespace Engine
