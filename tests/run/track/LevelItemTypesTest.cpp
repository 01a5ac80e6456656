/*
 * Checks the lookups that turn level data into item names: kinds by number, kinds to and from
 * their own names, drop codes, and the default list that slot values index. Tables pair valid
 * inputs with ones that must fall through to an empty name or a default. The last test chains two
 * lookups, from slot value through the list to a template name.
 */
#include "run/track/LevelItemTypes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

TEST(LevelItemTypesTest, TemplateNamesByKind)
{
    // The last two rows lie just outside the known values 0 to 38 and must give an empty name.
    const struct {
        int value;
        std::string_view name;
    } cases[] = {
        {0, "RollUnderPrefab"}, {3, "RampPrefab"},        {5, "RampPrefab"},  {9, "SignalPrefab"},
        {16, "SignalPrefab"},   {22, "2xMultiplierPrefab"}, {23, "RandomPickup"}, {25, "RandomPickup"},
        {37, "JellyItem"},      {38, "RandomPickup"},      {-1, ""},           {39, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelItemTypes::GetItemTemplateName(c.value), c.name) << c.value;
    }
    EXPECT_EQ(ToString(LevelDesignItem::MovingYellowTrain), "MovingYellowTrain");
    EXPECT_EQ(LevelDesignItemFromName("Smiley"), LevelDesignItem::Smiley);
    EXPECT_FALSE(LevelDesignItemFromName("Nothing"));
}

TEST(LevelItemTypesTest, DropCodesAndTheCheeseDefault)
{
    // Codes match as a whole: "coin" starts with "co" yet gives CheeseItem, not Cone.
    const struct {
        std::optional<std::string_view> code;
        std::string_view name;
    } cases[] = {
        {"ch", "CheeseItem"}, {"j", "JellyItem"}, {"w", "Watermelon"}, {"l", "Lollipop"},
        {"p", "Pastry"},      {"t", "TNT"},       {"co", "Cone"},      {"ca", "Cactus"},
        {"x", "CheeseItem"},  {"coin", "CheeseItem"}, {"", "CheeseItem"}, {std::nullopt, "CheeseItem"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelItemTypes::GetItemForLevelItem(c.code), c.name) << c.code.value_or("<none>");
    }
}

TEST(LevelItemTypesTest, DefaultListMapsSlotValuesToKinds)
{
    const auto list = LevelItemTypes::DefaultItemTemplateList();
    ASSERT_EQ(list.size(), 37u);
    // A slot's "i" selects entry i - 1.
    const auto slot = [&list](int i) {
        // Needs i from 1 to 37; 0 would wrap to a huge index.
        return LevelItemTypes::GetItemTemplateName(list[static_cast<std::size_t>(i - 1)]);
    };
    EXPECT_EQ(slot(6), "RampPrefab");
    EXPECT_EQ(slot(17), "SignalPrefab");
    EXPECT_EQ(list[35], LevelDesignItem::LevelItem);
    EXPECT_EQ(list[23], LevelDesignItem::Pickup);
    EXPECT_EQ(list[14], LevelDesignItem::Alphabet);
    EXPECT_EQ(list[36], LevelDesignItem::CheeseItem);
    EXPECT_EQ(list[5], LevelDesignItem::Ramp);
    EXPECT_EQ(list[16], LevelDesignItem::Signal);
}
