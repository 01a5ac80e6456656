/*
 * Fills the hooks of the profile, run, map and home services with functions that read the outfit
 * catalogue through WardRobeManager. A record may come from several sources, so it goes through
 * OutfitOf first, which settles on a catalogue outfit; that outfit's parent avatar then supplies
 * the template names, the scale and the character's id. Nothing is cached here: a hook asks the
 * catalogue again each time it is called.
 */
#include "game/wiring/WardrobeWiring.h"

#include "economy/wardrobe/Avatar.h"
#include "economy/wardrobe/WardRobeManager.h"

#include "game/wiring/OutfitDressing.h"
#include "game/templates/HeroTemplate.h"
#include "platform/engine/Templates.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/map/MapServices.h"

namespace WardrobeWiring {

namespace {

std::shared_ptr<const Avatar> AvatarOf(const RunServices::Record& record)
{
    const auto outfit = OutfitOf(record);
    return outfit ? outfit->Parent() : nullptr;
}

// An outfit without a parent avatar counts as none, because the template name and the store flag
// come from the avatar. A missing outfit id becomes empty text.
std::optional<MapOutfit> MapOutfitOf(const std::shared_ptr<Outfit>& outfit)
{
    const auto avatar = outfit ? outfit->Parent() : nullptr;
    if (!outfit || !avatar) {
        return std::nullopt;
    }
    return MapOutfit{outfit->Id().value_or(""), outfit->ShortName(), avatar->UITemplateName(), avatar->IsInStore()};
}

}  // namespace

std::shared_ptr<Outfit> OutfitOf(const RunServices::Record& record)
{
    if (!record) {
        return nullptr;
    }
    if (auto outfit = std::dynamic_pointer_cast<Outfit>(record)) {
        return outfit;
    }
    // Team records carry "Id"; game elements answer Id() from "_id".
    const auto id = record->GetString("Id");
    // "Id" wins when both are present, so a team record is looked up by the outfit it names and
    // not by its own element id. With neither, the result is null.
    const auto elementId = id ? id : record->Id();
    return elementId ? WardRobeManager::GetOutfitById(*elementId) : nullptr;
}

std::string RunTemplateFor(const RunServices::Record& outfit)
{
    const auto avatar = AvatarOf(outfit);
    // A null avatar gives an empty name, which skips the registry query and leads straight to the
    // hero.
    const std::string name = avatar ? avatar->TemplateName() : "";
    // A character whose figure is not built yet still gets to run.
    return !name.empty() && Engine::Templates::Has(name) ? name : std::string(HeroTemplate::kHero);
}

std::string FollowerTemplateFor(const RunServices::Record& outfit)
{
    const auto avatar = AvatarOf(outfit);
    const std::string name = avatar ? avatar->FollowerTemplateName() : "";
    if (!name.empty() && Engine::Templates::Has(name)) {
        return name;
    }
    const auto found = OutfitOf(outfit);
    // The catalogue outfit's id is preferred, but a record the catalogue does not know still
    // passes on its own. The fallback is therefore chosen by outfit id, unlike the single hero
    // template of RunTemplateFor.
    const auto id = found ? found->Id() : (outfit ? outfit->Id() : std::nullopt);
    return std::string(HeroTemplate::FollowerTemplateFor(id.value_or("")));
}

std::string MenuTemplateFor(const RunServices::Record& outfit)
{
    const auto avatar = AvatarOf(outfit);
    const std::string name = avatar ? avatar->UITemplateName() : "";
    return !name.empty() && Engine::Templates::Has(name) ? name : std::string(HeroTemplate::kHeroLook);
}

void Wire()
{
    ProfileServices& profile = ProfileServices::Get();
    profile.outfitById = [](std::string_view id) -> ProfileServices::Record {
        return WardRobeManager::GetOutfitById(id);
    };
    // The whole catalogue: what unlocking every character hands out.
    profile.allOutfits = [] {
        const auto& all = WardRobeManager::AllOutfits();
        // The profile takes records, not outfits, so a new list is built on each call.
        return std::vector<ProfileServices::Record>(all.begin(), all.end());
    };

    RunServices& run = RunServices::Get();
    run.outfitById = [](std::string_view id) -> RunServices::Record { return WardRobeManager::GetOutfitById(id); };
    run.outfitCharacter = [](const RunServices::Record& outfit) {
        const auto avatar = AvatarOf(outfit);
        return avatar ? avatar->Id().value_or("") : std::string();
    };
    run.outfitTemplate = &RunTemplateFor;
    run.followerTemplate = &FollowerTemplateFor;
    run.outfitGameScale = [](const RunServices::Record& outfit) {
        const auto avatar = AvatarOf(outfit);
        // Zero stands for no character here, so the test below turns a missing avatar, a zero and
        // a negative scale alike into 1; a scale of 1.2 stays 1.2.
        const float scale = avatar ? avatar->GameScale() : 0.0f;
        // A character without a scale of its own runs at the hero's size.
        return scale > 0.0f ? scale : 1.0f;
    };

    MapServices& map = MapServices::Get();
    map.outfitByLevel = [](int level) { return MapOutfitOf(WardRobeManager::GetOutfitByLevel(level)); };
    map.currentOutfit = [] { return MapOutfitOf(OutfitOf(PlayerProfile::CurrentOutfit())); };
    // The outfit a completed level unlocks, offered through the popup registry.
    map.showCharacterUnlock = [](const MapOutfit& outfit) {
        if (PopupManager* popups = PopupManager::Instance) {
            popups->ShowCharacterUnlock(outfit.id);
        }
    };
    // The map's copy holds no outfit pointer that this uses; the id set by MapOutfitOf is the way
    // back to the catalogue.
    map.dressCharacter = [](Engine::GameObject& character, const MapOutfit& outfit) {
        OutfitDressing::Dress(character, WardRobeManager::GetOutfitById(outfit.id));
    };
    HomeServices::Get().outfitUnlockableWithFacebook = [] { return WardRobeManager::OutfitUnlockableWithFB() != nullptr; };
}

}  // namespace WardrobeWiring
