#include "framework/assets/AssetManager.h"

#include "platform/engine/GameObject.h"

AssetManager* AssetManager::instance = nullptr;

AssetManager::~AssetManager()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void AssetManager::Awake()
{
    if (instance) {
        return;
    }
    instance = this;
    if (!gameObject()->transform().parent()) {
        Engine::DontDestroyOnLoad(gameObject());
    }
}

void AssetManager::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

const AlphabetMesh* AssetManager::GetAlphabetMeshFor(std::string_view letter) const
{
    for (const AlphabetMesh& mesh : AllAphabets) {
        if (mesh.Alphabet == letter) {
            return &mesh;
        }
    }
    return nullptr;
}

Engine::GameObject* AssetManager::GetOutfitForSuffix(std::string_view shortName) const
{
    const std::string wanted = "Outfit_" + std::string(shortName);
    for (const auto* list : {&AllWardRobeOutfits, &DownloadedWardRobeOutfits}) {
        for (const auto& ref : *list) {
            Engine::GameObject* outfit = ref.get();
            if (outfit && outfit->name().find(wanted) != std::string::npos) {
                return outfit;
            }
        }
    }
    return nullptr;
}
