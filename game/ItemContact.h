#pragma once
// The player's side of touching a track item, until the world's item
// behaviours exist: a coin counts and goes, an obstacle's front ends the run
// as a caught hit, anything else is taken and goes, each with its sound. It
// sits beside the generator's item state and reads its kind and active flag
// from there.
// Main thread; an item without that state does nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "run/TrackItemContact.h"

class TrackItem;

class ItemContact : public Engine::Component, public TrackItemContact {
public:
    Engine::ObjectRef<TrackItem> item;

    int ItemKind() const override;
    bool IsItemActive() const override;
    bool IsAbsorbing() const override;
    void StopAbsorbing() override;
    void UseItem() override;
    std::string TypeName() const override { return "ItemContact"; }
};
