/*
 * Puts a look's colour and picture on a renderer, passes its number to an animator, and finds a
 * look record through the asset manager.
 */
#include "economy/wardrobe/WardRobeOutfit.h"

#include "framework/assets/AssetManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"

void OutfitMaterialLook::ApplyTo(Engine::MeshRenderer& renderer) const
{
    renderer.color = color;
    if (texture.empty()) {
        // The old picture has to be cleared, or a flat-colour cloth would still show the previous
        // look's picture.
        renderer.texture = {};
    } else {
        renderer.SetTexture(texture);
    }
}

void WardRobeOutfit::PlayAnimation(Engine::Animator& animator) const { animator.SetInteger("Outfit", wardRobeId); }

WardRobeOutfit* WardRobeOutfit::ForShortName(std::string_view shortName)
{
    const AssetManager* assets = AssetManager::instance;
    Engine::GameObject* look = assets ? assets->GetOutfitForSuffix(shortName) : nullptr;
    return look ? look->GetComponent<WardRobeOutfit>() : nullptr;
}
