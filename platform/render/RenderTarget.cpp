/*
 * Wraps an SDL renderer, either a window's or a software one drawing into a surface, and caches
 * the textures made for it. A frame runs from BeginFrame, which only notes the clear colour,
 * through drawing by way of sdl(), which makes the noted clear first, to Present. Resolve and
 * ResolveText fill the two caches on demand, and Sweep rids them of released pictures and idle
 * text. The Image part moves pixels to and from picture files.
 */
#include "platform/render/RenderTarget.h"

#include "platform/engine/Debug.h"
#include "platform/render/Fonts.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

// Text not drawn for this many frames gives its texture back.
constexpr std::uint64_t kTextKeepFrames = 120;
// A soft limit: reaching it triggers a sweep, but text drawn in the current frame is kept even if
// that leaves the cache larger.
constexpr std::size_t kTextMaxEntries = 2048;

}  // namespace

Color32 Image::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {0, 0, 0, 0};
    }
    // Rows are stored from the top, so y counts back from the last one: in a picture 4 high, y 0
    // reads row 3.
    const int row = height - 1 - y;
    return pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

bool Image::SavePNG(const std::filesystem::path& path) const
{
    if (width <= 0 || height <= 0) {
        return false;
    }
    // The surface borrows the pixels without copying, so freeing it later leaves them alone. SDL
    // takes a non-const pointer, but saving only reads.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(pixels.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) {
        Debug::LogError("[RenderTarget] cannot write " + path.string() + ": " + IMG_GetError());
    }
    SDL_FreeSurface(s);
    return ok;
}

Image Image::LoadPNG(const std::filesystem::path& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Debug::LogError("[RenderTarget] cannot read " + path.string() + ": " + IMG_GetError());
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Debug::LogError("[RenderTarget] cannot convert " + path.string() + ": " + SDL_GetError());
        return {};
    }
    Image img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.pixels.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height));
    for (int row = 0; row < img.height; ++row) {
        // Copied row by row because SDL may pad its rows, making the pitch larger than width times
        // 4.
        std::memcpy(&img.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(img.width)],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(img.width) * sizeof(Color32));
    }
    SDL_FreeSurface(rgba);
    return img;
}

std::unique_ptr<RenderTarget> RenderTarget::CreateOffscreen(int width, int height)
{
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        Debug::LogError("[RenderTarget] off-screen size out of range");
        return nullptr;
    }
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    t->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!t->surface_) {
        Debug::LogError(std::string("[RenderTarget] cannot make an off-screen picture: ") + SDL_GetError());
        return nullptr;
    }
    t->renderer_ = SDL_CreateSoftwareRenderer(t->surface_);
    // Returning early is enough: the destructor frees whatever was made so far.
    if (!t->renderer_) {
        Debug::LogError(std::string("[RenderTarget] software renderer failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(t->renderer_, SDL_BLENDMODE_BLEND);
    t->software_ = true;
    return t;
}

std::unique_ptr<RenderTarget> RenderTarget::CreateForWindow(SDL_Window* window, bool vsync)
{
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    const Uint32 flags = static_cast<Uint32>(SDL_RENDERER_ACCELERATED) | (vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    t->renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (!t->renderer_) {
        Debug::LogWarning(std::string("[RenderTarget] no accelerated renderer, using software: ") + SDL_GetError());
        t->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!t->renderer_) {
        Debug::LogError(std::string("[RenderTarget] cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(t->renderer_, SDL_BLENDMODE_BLEND);
    // A GPU wants its back buffer cleared each frame even when all of it is
    // drawn over, so only a software window may skip the clear.
    SDL_RendererInfo info{};
    t->software_ = SDL_GetRendererInfo(t->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return t;
}

RenderTarget::~RenderTarget()
{
    // Order matters: a renderer takes its textures with it when destroyed, so they go first, and
    // the surface goes last because the software renderer draws into it.
    for (auto& [id, tex] : textures_) {
        SDL_DestroyTexture(tex);
    }
    for (auto& [key, entry] : text_) {
        SDL_DestroyTexture(entry.tex.texture);
    }
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

int RenderTarget::width() const
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderTarget::height() const
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void RenderTarget::BeginFrame(Color clear)
{
    ++frame_;
    // Sweeping walks both caches, so it is done only every 30th frame.
    if (frame_ % 30 == 0) {
        Sweep();
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    clear_ = clear.ToColor32();
    clearOwed_ = true;
}

void RenderTarget::DropClear()
{
    // Painting under a clip would leave the rest of the target showing the last frame, so the
    // clear stays owed.
    if (software_ && !clipped_) {
        clearOwed_ = false;
    }
}

void RenderTarget::MakeOwedClear() const
{
    if (!clearOwed_) {
        return;
    }
    clearOwed_ = false;
    // Alpha is forced to 255, so the target starts opaque whatever the clear colour's alpha. SDL's
    // clear ignores the clip, so it covers the whole target even when a clip was set first.
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
    SDL_RenderClear(renderer_);
}

SDL_Renderer* RenderTarget::sdl()
{
    MakeOwedClear();
    return renderer_;
}

void RenderTarget::Present()
{
    // A frame in which nothing was drawn still has to show its clear colour.
    MakeOwedClear();
    if (!surface_) {
        SDL_RenderPresent(renderer_);
    } else {
        // Software rendering is already in the surface; this only ends the batch.
        SDL_RenderFlush(renderer_);
    }
}

Image RenderTarget::ReadPixels() const
{
    Image img;
    img.width = width();
    img.height = height();
    img.pixels.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height));
    if (img.pixels.empty()) {
        return img;
    }
    // Work still queued must reach the target before it is read.
    MakeOwedClear();
    SDL_RenderFlush(renderer_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), img.width * 4) != 0) {
        Debug::LogError(std::string("[RenderTarget] cannot read pixels: ") + SDL_GetError());
        img.pixels.assign(img.pixels.size(), Color32{});
    }
    return img;
}

void RenderTarget::SetClip(const Rect* r)
{
    clipped_ = r != nullptr;
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL reads an empty clip as "no clip"; an empty region must hide all.
    SDL_Rect c{static_cast<int>(r->x), static_cast<int>(r->y), std::max(0, static_cast<int>(r->width)),
               std::max(0, static_cast<int>(r->height))};
    if (c.w == 0 || c.h == 0) {
        // One pixel wholly outside the top-left corner, so nothing drawn can land in it.
        c = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &c);
}

SDL_Texture* RenderTarget::Resolve(TextureRef texture)
{
    if (!texture) {
        return nullptr;
    }
    SDL_Surface* surface = Textures::Surface(texture.id);
    auto it = textures_.find(texture.id);
    if (!surface) {
        // The picture was released after it was uploaded, so the copy made here goes too.
        if (it != textures_.end()) {
            SDL_DestroyTexture(it->second);
            textures_.erase(it);
        }
        return nullptr;
    }
    if (it != textures_.end()) {
        return it->second;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!tex) {
        Debug::LogError(std::string("[RenderTarget] cannot upload a picture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    textures_.emplace(texture.id, tex);
    return tex;
}

TextTexture RenderTarget::ResolveText(const std::string& line, int size, bool bold)
{
    if (line.empty()) {
        return {};
    }
    // Size and weight are part of the key: bold "Hi" at 24 becomes 24b:Hi. Colour is not, since
    // the white texture is tinted when drawn and serves every colour.
    std::string key = std::to_string(size) + (bold ? "b:" : "r:") + line;
    if (auto it = text_.find(key); it != text_.end()) {
        it->second.lastUsed = frame_;
        return it->second.tex;
    }
    TTF_Font* font = Fonts::Get(size, bold);
    if (!font) {
        return {};
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        return {};
    }
    TextTexture t{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
    SDL_FreeSurface(s);
    if (!t.texture) {
        return {};
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    // Done before the new entry goes in. Textures already returned this frame survive it, so a
    // caller may go on using them until the frame ends.
    if (text_.size() >= kTextMaxEntries) {
        Sweep();
    }
    text_.emplace(std::move(key), TextEntry{t, frame_});
    return t;
}

void RenderTarget::Sweep()
{
    // Resolve drops a released picture only if asked for it again; this catches the others.
    std::erase_if(textures_, [](auto& kv) {
        if (Textures::Surface(kv.first)) {
            return false;
        }
        SDL_DestroyTexture(kv.second);
        return true;
    });
    // When the cache is full everything not drawn this frame goes.
    const std::uint64_t keep = text_.size() >= kTextMaxEntries ? 0 : kTextKeepFrames;
    // lastUsed is never later than frame_, so the unsigned difference cannot wrap. With the usual
    // 120, text last drawn in frame 10 is kept by the sweep at frame 120 (110 frames) and dropped
    // at frame 150 (140 frames).
    std::erase_if(text_, [&](auto& kv) {
        if (frame_ - kv.second.lastUsed <= keep) {
            return false;
        }
        SDL_DestroyTexture(kv.second.tex.texture);
        return true;
    });
}

}  // namespace Engine
