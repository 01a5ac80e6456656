/*
 * Instantiates the track's item templates by name and reads the ItemScript each one carries. One
 * test walks the whole spec table and holds every item's kind and meshes against what
 * TrackTemplates and TrackWiring say about its name. The other pins scores, durations and drop
 * codes for single templates, so a changed number or code shows up here.
 */
#include "game/wiring/TrackWiring.h"

#include "game/support/DecoratedTemplates.h"
#include "run/track/LevelItemTypes.h"
#include "world/ItemScript.h"

#include <gtest/gtest.h>

namespace {

using L = LevelItemTypes;

class TrackWiringTest : public DecoratedTemplatesTest {
protected:
    // Passes a null object on as null, so a caller can assert on the item rather than crash inside
    // this helper.
    static ItemScript* Make(std::string_view name)
    {
        Engine::GameObject* go = Engine::Instantiate(name);
        return go ? go->GetComponent<ItemScript>() : nullptr;
    }
};

}  // namespace

TEST_F(TrackWiringTest, CollectablesCarryAModelTheItemCanHideAndOthersDoNot)
{
    for (const TrackTemplates::ItemSpec& spec : TrackTemplates::ItemSpecs()) {
        SCOPED_TRACE(std::string(spec.name));
        ItemScript* item = Make(spec.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->itemType, TrackWiring::KindOf(spec.name));
        const bool collectable = TrackTemplates::IsCollectable(spec.name);
        // An ASSERT, because the block below dereferences CoinMesh for collectables.
        ASSERT_EQ(static_cast<bool>(item->CoinMesh), collectable);
        if (collectable) {
            // The holder sits at the item's origin, where showing it puts it back.
            EXPECT_EQ(item->CoinMesh->transform().localPosition(), Engine::Vector3::zero());
            EXPECT_FALSE(item->CoinMesh->transform().children().empty());
        }
        EXPECT_EQ(static_cast<bool>(item->AlphabetMesh), spec.name == L::Alphabet);
    }
}

TEST_F(TrackWiringTest, TemplatesCarryTheirAmountsDurationsAndDropCodes)
{
    EXPECT_EQ(Make(L::Coin)->ScoreAddAmount, 1.0f);
    EXPECT_EQ(Make(L::Coin)->SoundFileName, "coin");
    EXPECT_GT(Make(L::Magnet)->EffectDuration, 0.0f);
    // Being positive is not enough here: the flight has to outlast the coin lead.
    EXPECT_GT(Make(L::JetPack)->EffectDuration, ItemScript::kJetPackCoinLead);
    EXPECT_EQ(Make(L::DoubleScore)->EffectValue, 2.0f);
    EXPECT_EQ(Make(L::TNT)->dropItemType, "t");
    EXPECT_EQ(Make(L::Cone)->dropItemType, "co");
    EXPECT_EQ(Make(L::Cactus)->dropItemType, "ca");
    EXPECT_EQ(Make(L::YellowTrain)->ReduceLifeAmount, 1);
}
