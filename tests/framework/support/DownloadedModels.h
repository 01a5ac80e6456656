#pragma once
// Downloaded outfit models for the merge tests: a figure whose part
// renderers are named for each rule of the mesh assignment, a material, and
// an entry as a download leaves it (its archive open, each asset that
// decodes taken out, one that does not left out as the downloader does).

#include "framework/assets/ModelAsset.h"
#include "framework/assets/OrvelAssetModel.h"
#include "framework/support/ZipBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// A mesh of `triangles` triangles, so each part's mesh is told apart by its size.
inline std::string MeshJson(int triangles)
{
    std::string v, i;
    for (int t = 0; t < triangles; ++t) {
        v += std::string(t ? "," : "") + "0,0,0,0,0,1,0,0, 1,0,0,0,0,1,1,0, 0,1,0,0,0,1,0,1";
        i += (t ? "," : "") + std::to_string(3 * t) + "," + std::to_string(3 * t + 1) + "," + std::to_string(3 * t + 2);
    }
    return R"({"vertices": [)" + v + R"(], "indices": [)" + i + "]}";
}

// Renderers under "Body" with 1..7 triangles: skirt, shoes (inactive),
// hair, accessories, top, pants, hat. DancerMeshNames lists all but the pants.
inline std::string DancerModel()
{
    std::string children;
    const std::pair<const char*, int> renderers[] = {{"Dancer_Skirt", 1}, {"Dancer_Shoes", 2}, {"Dancer_Hair", 3},
                                                     {"Dancer_accessories", 4}, {"Dancer_Top", 5},
                                                     {"Dancer_Pants", 6}, {"Dancer_Hat", 7}};
    for (const auto& [name, size] : renderers) {
        children += std::string(children.empty() ? "" : ",") + R"({"name": ")" + name + R"(", "mesh": )" +
                    MeshJson(size) + (std::string(name) == "Dancer_Shoes" ? R"(, "active": false})" : "}");
    }
    return R"({"root": {"name": "Dancer", "children": [{"name": "Body", "children": [)" + children + "]}]}}";
}

inline std::vector<std::string> DancerMeshNames()
{
    return {"Dancer_Skirt", "Dancer_Shoes", "Dancer_Hair", "Dancer_accessories", "Dancer_Top", "Dancer_Hat"};
}

inline const std::string kDancerCloth = R"({"material": {"color": [0.2, 0.4, 0.6]}})";

inline std::shared_ptr<AssetBundles::OrvelAssetModel> Downloaded(
    const std::string& bundle, const std::vector<std::string>& names,
    const std::vector<std::pair<std::string, std::string>>& members)
{
    auto entry = std::make_shared<AssetBundles::OrvelAssetModel>(Orvel::Core::DocRef::Make(
        {{"bn", bundle}, {"an", names}, {"f", "dance"}, {"tp", "model"}}));
    auto opened = AssetBundles::AssetArchive::Open(ZipBytes(members), 0);
    if (!opened.archive) {
        ADD_FAILURE() << opened.error;
        return entry;
    }
    entry->DownloadedAsset = std::make_shared<const AssetBundles::AssetArchive>(std::move(*opened.archive));
    for (const std::string& name : names) {
        const std::string* bytes = entry->LoadAsset(name, "model");
        auto decoded = bytes ? AssetBundles::ModelAsset::Decode(*bytes) : AssetBundles::ModelAsset::Decoded{};
        if (decoded.model) {
            entry->dictAssets.insert_or_assign(
                name, AssetBundles::LoadedAsset{"model", *bytes, nullptr, nullptr, {},
                                                std::make_shared<const AssetBundles::ModelAsset>(*decoded.model)});
        }
    }
    return entry;
}

}  // namespace TestSupport
