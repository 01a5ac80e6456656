#pragma once
// Assets kept as JSON under the data root (clips, animator controllers,
// timelines): read once by name, built by the asset type's FromJson, and
// cached for the process. Every failure is logged under the asset's tag and
// reads as null; a failed name is tried again next time.

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

template <class T>
using JsonAssetCache = std::map<std::string, std::shared_ptr<const T>, std::less<>>;

template <class T>
std::shared_ptr<const T> LoadJsonAsset(JsonAssetCache<T>& cache, std::string_view folder, std::string_view name,
                                       std::string_view tag)
{
    if (auto it = cache.find(name); it != cache.end()) {
        return it->second;
    }
    const std::string prefix = std::string(tag) + " '" + std::string(name) + "': ";
    const auto text = Resources::LoadText(std::string(folder) + "/" + std::string(name));
    if (!text) {
        Debug::LogError(prefix + "not found");
        return nullptr;
    }
    auto parsed = JsonIO::Parse(*text);
    if (!parsed) {
        Debug::LogError(prefix + parsed.error);
        return nullptr;
    }
    std::string error;
    std::shared_ptr<const T> asset = T::FromJson(*parsed.value, std::string(name), &error);
    if (!asset) {
        Debug::LogError(prefix + error);
        return nullptr;
    }
    cache.emplace(std::string(name), asset);
    return asset;
}

}  // namespace Engine
