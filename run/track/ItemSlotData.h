#pragma once
// One slot of a pattern column: which item stands there, how high, the
// coins it carries on top and its speed level. A record over the slot's JSON
// object; a missing number reads as 0. Main thread.

#include "framework/core/BaseModel.h"

class ItemSlotData : public Orvel::Core::BaseModel {
public:
    ItemSlotData() : BaseModel(Orvel::Core::DocRef::MakeEmpty()) {}
    explicit ItemSlotData(Orvel::Core::DocRef slot) : BaseModel(std::move(slot)) {}

    float Template() const { return GetFloat("i"); }
    float Height() const { return GetFloat("ht"); }
    float IncludeCoin() const { return GetFloat("cn"); }
    float Speed() const { return GetFloat("spd"); }
};
