/*
 * Builds atlases from JSON and shares them by name through one cache. Load looks in the cache
 * first, otherwise reads the text, picks the picture and hands both to FromJson, which checks the
 * document and collects the sprites. Only Load fills the cache; an atlas made directly by FromJson
 * stays with its caller.
 */
#include "platform/widgets/UIAtlas.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"

#include <unordered_map>

namespace Engine {

namespace {

std::unordered_map<std::string, std::shared_ptr<UIAtlas>>& Cache()
{
    static std::unordered_map<std::string, std::shared_ptr<UIAtlas>> cache;
    return cache;
}

// A missing key or a value that is not a number counts as 0.
int IntOf(const Json& j, const char* key)
{
    auto it = j.find(key);
    return (it != j.end() && it->is_number()) ? it->get<int>() : 0;
}

}  // namespace

std::shared_ptr<UIAtlas> UIAtlas::Load(std::string_view name)
{
    const std::string key(name);
    if (auto it = Cache().find(key); it != Cache().end()) {
        // Pictures are dropped on scene resets; the rectangles stay good.
        if (!Textures::IsAlive(it->second->texture_)) {
            // The picture is replaced inside the shared atlas, so everyone who holds it sees the
            // new one.
            it->second->texture_ = Textures::Load(it->second->textureName_);
        }
        return it->second;
    }
    const std::string path = "Atlases/" + key;
    auto text = Resources::LoadText(path);
    if (!text) {
        Debug::LogError("[UIAtlas] no atlas " + key);
        return nullptr;
    }
    std::string textureName = path;
    // Read here only for the picture's name; FromJson parses the text again and reports a broken
    // document.
    if (auto doc = JsonIO::Parse(*text); doc && doc.value->is_object()) {
        auto it = doc.value->find("texture");
        if (it != doc.value->end() && it->is_string()) {
            textureName = it->get<std::string>();
        }
    }
    auto atlas = FromJson(key, *text, Textures::Load(textureName));
    // Failures are not cached, so the next Load tries again.
    if (atlas) {
        atlas->textureName_ = textureName;
        Cache()[key] = atlas;
    }
    return atlas;
}

std::shared_ptr<UIAtlas> UIAtlas::FromJson(std::string_view name, std::string_view json, TextureRef texture)
{
    auto parsed = JsonIO::Parse(json);
    const Json* doc = parsed ? &*parsed.value : nullptr;
    if (!doc || !doc->is_object() || !doc->contains("sprites") || !(*doc)["sprites"].is_array()) {
        Debug::LogError("[UIAtlas] broken atlas " + std::string(name));
        return nullptr;
    }
    auto atlas = std::make_shared<UIAtlas>();
    atlas->name_ = std::string(name);
    atlas->texture_ = texture;
    for (const Json& s : (*doc)["sprites"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            continue;
        }
        UISpriteData d;
        d.name = s["name"].get<std::string>();
        d.x = IntOf(s, "x");
        d.y = IntOf(s, "y");
        d.width = IntOf(s, "width");
        d.height = IntOf(s, "height");
        // Borders count only as an array of exactly four; an entry that is not a number becomes 0.
        if (auto b = s.find("border"); b != s.end() && b->is_array() && b->size() == 4) {
            auto at = [&](std::size_t i) { return (*b)[i].is_number() ? (*b)[i].get<int>() : 0; };
            d.borderLeft = at(0);
            d.borderBottom = at(1);
            d.borderRight = at(2);
            d.borderTop = at(3);
        }
        // Drops rectangles without an area, which includes sprites that lack a width or height.
        if (d.width > 0 && d.height > 0) {
            atlas->sprites_.push_back(std::move(d));
        }
    }
    return atlas;
}

// Atlases held elsewhere live on, but a later Load builds a separate one.
void UIAtlas::ClearCache() { Cache().clear(); }

// Searches in file order, so the first of two equal names wins. The pointer refers into the atlas
// and must not outlive it.
const UISpriteData* UIAtlas::GetSprite(std::string_view spriteName) const
{
    for (const auto& s : sprites_) {
        if (s.name == spriteName) {
            return &s;
        }
    }
    return nullptr;
}

std::vector<std::string> UIAtlas::GetListOfSprites() const
{
    std::vector<std::string> out;
    for (const auto& s : sprites_) {
        out.push_back(s.name);
    }
    return out;
}

}  // namespace Engine
