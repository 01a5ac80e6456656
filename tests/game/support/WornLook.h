#pragma once
// Whether a character model wears an outfit: its look component holds the
// outfit, and its main cloth (the top, or a dog's coat) and its trousers show
// the colours of that outfit's look.

#include "economy/wardrobe/PlayerOutfit.h"
#include "economy/wardrobe/WardRobeOutfit.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace GameTestSupport {

inline ::testing::AssertionResult WearsLook(const Engine::GameObject* model, std::string_view outfitId,
                                            std::string_view shortName)
{
    if (!model) {
        return ::testing::AssertionFailure() << "no model";
    }
    const PlayerOutfit* worn = model->GetComponentInChildren<PlayerOutfit>(true);
    if (!worn) {
        return ::testing::AssertionFailure() << model->name() << " has no look component";
    }
    const std::string id = worn->m_Outfit ? worn->m_Outfit->GetString("Id").value_or("") : "";
    if (id != outfitId) {
        return ::testing::AssertionFailure() << model->name() << " wears '" << id << "', not " << outfitId;
    }
    const WardRobeOutfit* look = WardRobeOutfit::ForShortName(shortName);
    if (!look) {
        return ::testing::AssertionFailure() << "no look for " << shortName;
    }
    const Engine::MeshRenderer* cloth = worn->OutfitMesh ? worn->OutfitMesh.get() : worn->TopRenderer.primary();
    if (!cloth || !(cloth->color == look->OutfitMaterial.color)) {
        return ::testing::AssertionFailure() << model->name() << "'s cloth is not the colour of " << shortName;
    }
    const Engine::MeshRenderer* pants = worn->PantRenderer.primary();
    if (pants && look->PantMaterial && !(pants->color == look->PantMaterial->color)) {
        return ::testing::AssertionFailure() << model->name() << "'s trousers are not those of " << shortName;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace GameTestSupport
