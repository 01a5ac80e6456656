#pragma once
// The look assets many screens share: the letter meshes of word-challenge
// items and their material, and the outfit templates that dress a
// character, found by the outfit's short name. One persistent scene
// component (`instance`, the first one woken; later ones do not replace
// it). Main thread only; lookups that find nothing return null. Downloaded
// outfits are not merged in this build, so every availability query is true.
// Downloaded sounds, animation clips and pictures are: once an archive of
// the catalogue (OrvelAssetManager) brings a sound, it replaces the built-in
// one of that file name (updateClipForFileName); a clip goes on the player's
// animator when asked for (UpdateAnimationClip); a picture stands in for the
// built-in one of its name (Picture). A member that did not decode was left
// out of its entry, so the built-in stays. With an empty catalogue nothing is
// downloaded.

#include "framework/assets/OrvelAssetModel.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Textures.h"

#include <cstdint>
#include <functional>
#include <map>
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
    // Entries of the downloadable catalogue, counted on the first frame.
    std::int32_t catalogueEntryCount = 0;
    // Downloaded sounds and clips by asset name.
    std::map<std::string, AssetBundles::LoadedAsset, std::less<>> AssetDownloadMap;
    // Asset names merged per feature, each once.
    std::map<std::string, std::vector<std::string>, std::less<>> FeatureDownloadMap;

    // Filled by the game: the sound manager's clip replacement (file name, clip).
    static inline std::function<void(std::string_view fileName, Engine::AudioClipRef clip)> updateClipForFileName;
    // Filled by the game: the current outfit's avatar id (unset: none), and
    // the player's animator taking a clip in place of the one of that name.
    static inline std::function<int()> currentAvatarId;
    static inline std::function<void(std::string_view clipName, std::shared_ptr<const Engine::AnimationClip> clip)>
        setPlayerClip;

    void Awake() override;
    // Counts the catalogue and, when it lists archives, downloads them.
    void Start() override;
    void OnDestroy() override;

    // Downloads every catalogue entry and merges each one that loads.
    void LoadAssetsFromAssetBundle();
    // Takes a downloaded entry's sounds and clips in; nothing for an entry without archive.
    void MergeDownloadedEntry(const AssetBundles::OrvelAssetModel& entry);
    // Hands a downloaded sound of that name to the sound manager.
    void LoadDownloadedSound(std::string_view name);
    // A downloaded clip of that name onto the player's animator, when the
    // archive is the current avatar's ("c_" for avatar 2, "b_" for avatar 1).
    void UpdateAnimationClip(std::string_view clipName, std::string_view assetBundleName);
    // The downloaded picture of that name, else the built-in one.
    Engine::TextureRef Picture(std::string_view name) const;
    // The downloaded picture of that name alone; empty when none came.
    Engine::TextureRef DownloadedPicture(std::string_view name) const;
    // The picture a leaderboard row shows until its player's own arrives.
    static constexpr std::string_view kDefaultAvatarPicture = "FBAvatarTexture";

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
