/*
 * Finds the PlayerOutfit component under a character model and gives it an outfit record and the
 * wardrobe look that the record's ShortName leads to. Other code calls Dress directly or reaches
 * it through the run's callbacks that Wire fills.
 */
#include "game/wiring/OutfitDressing.h"

#include "economy/wardrobe/PlayerOutfit.h"
#include "economy/wardrobe/WardRobeOutfit.h"
#include "platform/engine/GameObject.h"
#include "profile/PlayerProfile.h"
#include "run/RunServices.h"

namespace OutfitDressing {

void Dress(Engine::GameObject& model, const std::shared_ptr<Orvel::Core::BaseModel>& outfit)
{
    if (!outfit) {
        return;
    }
    PlayerOutfit* look = model.GetComponentInChildren<PlayerOutfit>(true);
    if (!look) {
        return;
    }
    // The component gets the record itself as well as the look; a record without a ShortName still
    // goes on, with an empty name for the lookup.
    look->m_Outfit = outfit;
    look->ChangeOutfit(WardRobeOutfit::ForShortName(outfit->GetString("ShortName").value_or("")));
}

void DressInCurrentOutfit(Engine::GameObject& model) { Dress(model, PlayerProfile::CurrentOutfit()); }

void StopRoutines(Engine::GameObject& model)
{
    if (PlayerOutfit* look = model.GetComponentInChildren<PlayerOutfit>(true)) {
        look->StopLookReset();
    }
}

void Wire()
{
    RunServices& run = RunServices::Get();
    run.dressAvatar = [](Engine::GameObject& avatar, const RunServices::Record& outfit) { Dress(avatar, outfit); };
    run.stopAvatarRoutines = [](Engine::GameObject& avatar) { StopRoutines(avatar); };
}

}  // namespace OutfitDressing
