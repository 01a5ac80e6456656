#pragma once
// The look assets many screens share: the letter meshes of word-challenge
// items and their material, and the outfit templates that dress a
// character, found by the outfit's short name. One persistent scene
// component (`instance`, the first one woken; later ones do not replace
// it). Main thread only; lookups that find nothing return null. Downloaded
// outfits are not merged in this build, so every availability query is true.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Mesh;
}

// A letter and the mesh that shows it.
struct AlphabetMesh {
    std::string Alphabet;
    std::shared_ptr<const Engine::Mesh> alphabetMeshObject;
};

class AssetManager : public Engine::Component {
public:
    static AssetManager* instance;

    ~AssetManager() override;

    // --- set by the scene
    std::vector<AlphabetMesh> AllAphabets;
    Engine::Color AlphabetMaterial = Engine::Color::white();
    // Outfit templates, told apart by their object names ("Outfit_" + short name).
    std::vector<Engine::ObjectRef<Engine::GameObject>> AllWardRobeOutfits;

    // --- kept by the component
    std::vector<Engine::ObjectRef<Engine::GameObject>> DownloadedWardRobeOutfits;
    std::vector<std::string> AssetDownloadList;
    std::int32_t downloadCount = 0;
    // Entries of the downloadable catalogue; none in this build.
    std::int32_t catalogueEntryCount = 0;

    void Awake() override;
    void Start() override { downloadCount = 0; }
    void OnDestroy() override;

    // The first letter mesh for exactly this letter, or null.
    const AlphabetMesh* GetAlphabetMeshFor(std::string_view letter) const;
    // The first template whose name contains "Outfit_" + the short name (a
    // plain substring test, so the first of two overlapping names wins).
    Engine::GameObject* GetOutfitForSuffix(std::string_view shortName) const;

    bool IsFeatureDownloaded(std::string_view /*feature*/) const { return true; }
    bool IsOutfitDownloaded(std::string_view /*outfitId*/) const { return true; }
    bool IsAllOutfitsDownloaded() const { return true; }
    bool IsAllAssetsDownloaded() const { return downloadCount >= catalogueEntryCount; }

    std::string TypeName() const override { return "AssetManager"; }
};
