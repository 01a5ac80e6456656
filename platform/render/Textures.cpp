/*
 * Keeps decoded pictures in one process-wide registry and hands out small handles that name them
 * by id. Load and Use go through LoadByName, which asks the name cache before decoding;
 * LoadFromMemory and Create add pictures without a name. New pictures are stored by Register,
 * which takes over the surface. Use and Unuse keep a count, Load pins, and Release removes a
 * picture from all the tables. Surface and Tone return pointers into the registry, which last
 * until the picture is released or everything is cleared.
 */
#include "platform/render/Textures.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Engine {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct Registry {
    // Ids start at 1 because 0 means empty. Clear does not reset the counter, so handles from
    // before it do not match pictures made soon after.
    std::uint32_t nextId = 1;
    std::unordered_map<std::uint32_t, SurfacePtr> surfaces;
    std::unordered_map<std::string, TextureRef> byName;
    // Pictures never change after they are made, so a tone stays right
    // until its picture is released.
    std::unordered_map<std::uint32_t, TextureTone> tones;
    // Pictures that widgets draw, by how many draw them; those Load handed
    // out are pinned and never released by the count.
    std::unordered_map<std::uint32_t, int> users;
    std::unordered_set<std::uint32_t> pinned;
};

Registry& R()
{
    static Registry r;
    return r;
}

// Every picture is kept as RGBA32 so that targets can upload it as is.
SurfacePtr ToRgba(SDL_Surface* decoded)
{
    if (!decoded) {
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    // The decoded surface is owned here and freed even when the conversion failed; the result then
    // holds null.
    SDL_FreeSurface(decoded);
    return SurfacePtr(converted);
}

TextureRef Register(SurfacePtr surface)
{
    if (!surface) {
        return {};
    }
    Registry& r = R();
    const TextureRef ref{r.nextId++, surface->w, surface->h};
    r.surfaces.emplace(ref.id, std::move(surface));
    return ref;
}

SurfacePtr Decode(std::string_view bytes)
{
    // SDL takes the length as an int, so longer input is refused rather than cut short by the
    // cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes IMG_Load_RW close `rw` even on failure. `rw` points into `bytes`, which must
    // stay alive until decoding is done.
    return ToRgba(IMG_Load_RW(rw, 1));
}

}  // namespace

namespace {

TextureRef LoadByName(std::string_view name);

}  // namespace

TextureRef Textures::Load(std::string_view name)
{
    const TextureRef ref = LoadByName(name);
    if (ref) {
        R().pinned.insert(ref.id);
    }
    return ref;
}

TextureRef Textures::Use(std::string_view name)
{
    const TextureRef ref = LoadByName(name);
    // A failed load is not counted; Unuse then finds no entry and returns, as it does after
    // Release or Clear.
    if (ref) {
        ++R().users[ref.id];
    }
    return ref;
}

void Textures::Unuse(TextureRef texture)
{
    Registry& r = R();
    const auto it = r.users.find(texture.id);
    if (it == r.users.end()) {
        return;
    }
    // With two users, the first Unuse brings the count to 1 and stops here; the second goes on to
    // release the picture unless Load pinned it.
    if (--it->second > 0) {
        return;
    }
    r.users.erase(it);
    if (!r.pinned.contains(texture.id)) {
        Release(texture);
    }
}

namespace {

TextureRef LoadByName(std::string_view name)
{
    Registry& r = R();
    const std::string key(name);
    if (auto it = r.byName.find(key); it != r.byName.end()) {
        return it->second;
    }
    TextureRef ref;
    const auto path = Resources::Find(name, {"png", "jpg", "jpeg", "bmp"});
    if (path.empty()) {
        Debug::LogWarning("[Textures] no picture named " + key);
    } else if (auto bytes = Resources::ReadFile(path)) {
        ref = Register(Decode(*bytes));
        if (!ref) {
            Debug::LogWarning("[Textures] cannot decode " + key + ": " + IMG_GetError());
        }
    }
    // Misses are remembered too, so a missing picture is looked for once.
    r.byName[key] = ref;
    return ref;
}

}  // namespace

TextureRef Textures::LoadFromMemory(std::string_view bytes)
{
    TextureRef ref = Register(Decode(bytes));
    if (!ref) {
        Debug::LogWarning("[Textures] cannot decode a picture from memory");
    }
    return ref;
}

TextureRef Textures::Create(int width, int height, const std::vector<Color32>& pixels)
{
    // Multiplied as size_t so that a large width and height do not overflow int.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        Debug::LogError("[Textures] Create: pixel count does not match the size");
        return {};
    }
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) {
        return {};
    }
    SDL_LockSurface(s.get());
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, which may be larger than width * 4, while `pixels` is packed:
        // with width 3, x 2 of row 1 is element 5.
        auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < width; ++x) {
            const Color32 c = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    SDL_UnlockSurface(s.get());
    return Register(std::move(s));
}

void Textures::Release(TextureRef texture)
{
    Registry& r = R();
    r.surfaces.erase(texture.id);
    r.tones.erase(texture.id);
    r.users.erase(texture.id);
    r.pinned.erase(texture.id);
    // Without this the name cache would keep handing out a handle to a freed picture; now the next
    // load by that name decodes it again.
    std::erase_if(r.byName, [&](const auto& kv) { return kv.second.id == texture.id; });
}

bool Textures::IsAlive(TextureRef texture) { return texture.id != 0 && R().surfaces.contains(texture.id); }

void Textures::Clear()
{
    Registry& r = R();
    r.surfaces.clear();
    r.byName.clear();
    r.tones.clear();
    r.users.clear();
    r.pinned.clear();
}

SDL_Surface* Textures::Surface(std::uint32_t id)
{
    Registry& r = R();
    auto it = r.surfaces.find(id);
    return it == r.surfaces.end() ? nullptr : it->second.get();
}

const TextureTone* Textures::Tone(std::uint32_t id)
{
    Registry& r = R();
    if (auto it = r.tones.find(id); it != r.tones.end()) {
        return &it->second;
    }
    SDL_Surface* s = Surface(id);
    if (!s || s->w <= 0 || s->h <= 0) {
        return nullptr;
    }
    // Every surface here is RGBA32 (see ToRgba and Create).
    double sum[3] = {0, 0, 0};
    double weight = 0;
    bool opaque = true;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const std::uint8_t* p = row + x * 4;
            opaque = opaque && p[3] == 255;
            // Each colour counts by its alpha, so colour hidden in clear pixels does not tint the
            // mean: an opaque red and a fully clear green pixel average to pure red.
            sum[0] += p[0] * p[3];
            sum[1] += p[1] * p[3];
            sum[2] += p[2] * p[3];
            weight += p[3];
        }
    }
    SDL_UnlockSurface(s);
    TextureTone tone;
    tone.opaque = opaque;
    // A fully transparent picture has no weight and keeps the default white.
    if (weight > 0) {
        tone.average = {static_cast<float>(sum[0] / weight / 255.0), static_cast<float>(sum[1] / weight / 255.0),
                        static_cast<float>(sum[2] / weight / 255.0), 1.0f};
    }
    // Elements of an unordered_map stay put when it grows, so the pointer survives later inserts.
    return &r.tones.emplace(id, tone).first->second;
}

}  // namespace Engine
