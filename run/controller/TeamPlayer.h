#pragma once
// One member of the character team: an outfit with one health point. The run
// controller builds the team, one member per outfit of the wardrobe, and
// the HUD shows it. Plain value; main thread.

#include "framework/core/BaseModel.h"

#include <algorithm>
#include <memory>
#include <string>

class TeamPlayer {
public:
    using Outfit = std::shared_ptr<Orvel::Core::BaseModel>;

    TeamPlayer(Outfit outfit, float health, float maximum)
        : currHealth(health), maxHealth(maximum), currentOutfit(std::move(outfit))
    {
    }

    void Init(Outfit outfit, float health, float maximum)
    {
        currentOutfit = std::move(outfit);
        currHealth = health;
        maxHealth = maximum;
    }
    void SetOutfit(Outfit outfit) { currentOutfit = std::move(outfit); }
    void SetMaxHealth(float maximum) { maxHealth = maximum; }
    void SetHealth(float health) { currHealth = health; }
    void ResetHealth() { currHealth = maxHealth; }
    void ReduceHealthBy(float amount) { currHealth = std::max(currHealth - amount, 0.0f); }

    // The outfit's catalogue id, empty without one.
    std::string OutfitId() const { return currentOutfit ? currentOutfit->GetString("Id").value_or("") : ""; }

    float currHealth = 1;
    float maxHealth = 1;
    Outfit currentOutfit;
};
