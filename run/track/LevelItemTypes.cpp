/*
 * Turns item values and mission drop codes into template names, and builds the lists the generator
 * works from. Values index TYPES directly, while codes go through a chain of comparisons that ends
 * in the cheese. Nothing is stored between calls.
 */
#include "run/track/LevelItemTypes.h"

#include "run/track/ItemDropType.h"

#include <algorithm>

std::string_view LevelItemTypes::GetItemTemplateName(int itemIndex)
{
    // Keeps a stray value from indexing past TYPES.
    if (!IsLevelDesignItem(itemIndex)) {
        return {};
    }
    return TYPES[static_cast<std::size_t>(itemIndex)];
}

std::string_view LevelItemTypes::GetItemForLevelItem(std::optional<std::string_view> itemType)
{
    if (!itemType) {
        return CheeseItem;
    }
    const std::string_view code = *itemType;
    if (code == ItemDropType::Cheese) {
        return CheeseItem;
    }
    if (code == ItemDropType::Jelly) {
        return Jellyitem;
    }
    if (code == ItemDropType::Watermelon) {
        return Watermelon;
    }
    if (code == ItemDropType::Lollipop) {
        return Lollipop;
    }
    if (code == ItemDropType::Pastry) {
        return Pastry;
    }
    if (code == ItemDropType::TNT) {
        return TNT;
    }
    if (code == ItemDropType::Cone) {
        return Cone;
    }
    if (code == ItemDropType::Cactus) {
        return Cactus;
    }
    return CheeseItem;
}

std::vector<LevelDesignItem> LevelItemTypes::DefaultItemTemplateList()
{
    std::vector<LevelDesignItem> list;
    list.reserve(37);
    for (int v = 0; v <= static_cast<int>(LevelDesignItem::CheeseItem); ++v) {
        list.push_back(static_cast<LevelDesignItem>(v));
    }
    // Up to here each position equals its value, so these writes hit the duplicates' own entries.
    // A slot naming a duplicate is then tested by CanAddItem as the original.
    list[static_cast<std::size_t>(LevelDesignItem::RampDup)] = LevelDesignItem::Ramp;
    list[static_cast<std::size_t>(LevelDesignItem::SignalDup)] = LevelDesignItem::Signal;
    return list;
}

std::vector<std::string_view> LevelItemTypes::AllTemplateNames()
{
    std::vector<std::string_view> names;
    // Keeps the first occurrence only, so "RandomPickup", shared by several items, is listed once
    // and the order stays that of TYPES.
    const auto add = [&names](std::string_view name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    };
    for (std::string_view name : TYPES) {
        add(name);
    }
    for (std::string_view name : {Lollipop, Pastry, Watermelon, TNT, Cone, Cactus}) {
        add(name);
    }
    return names;
}
