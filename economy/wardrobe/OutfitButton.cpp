/*
 * Draws one outfit's picture, name and marker on a button. SetButtonOutfit stores the outfit and
 * calls Refresh, which must be called again when the worn or rented outfit changes, as nothing
 * here watches the profile.
 */
#include "economy/wardrobe/OutfitButton.h"

#include "economy/wardrobe/Outfit.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "profile/PlayerProfile.h"

void OutfitButton::SetButtonOutfit(std::shared_ptr<const Outfit> outfit)
{
    outfit_ = std::move(outfit);
    Refresh();
}

void OutfitButton::Refresh()
{
    if (!outfit_) {
        // Setting a null outfit leaves the last drawing in place.
        return;
    }
    if (outfitSprite) {
        outfitSprite->SetSpriteName(outfit_->Image());
    }
    if (nameLabel) {
        nameLabel->SetText(outfit_->Name());
    }
    const bool worn = outfit_->Id() == PlayerProfile::CurrentOutfitId();
    // A rented outfit is marked as well as the worn one, so two buttons can be lit at once.
    SetSelected(worn || outfit_->IsRented());
    // Every outfit's art ships with the game, so nothing is ever loading.
    if (Loader) {
        Loader->SetActive(false);
    }
}

void OutfitButton::SetSelected(bool value)
{
    if (IsSelectedSprite) {
        IsSelectedSprite->SetActive(value);
    }
    if (HighlightSprite) {
        HighlightSprite->SetColor(value ? HighlightColor : NormalColor);
    }
}
