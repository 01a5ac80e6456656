#include "world/ItemScript.h"

#include "framework/core/DocRef.h"
#include "profile/GameElement.h"
#include "profile/support/ProfileFixture.h"

#include <gtest/gtest.h>

namespace {

GameElement Reward(const std::string& id, const std::string& type)
{
    return GameElement(Orvel::Core::DocRef::Make(Engine::Json{{"_id", id}, {"tp", type}}));
}

class PickupSlotTest : public TestSupport::ProfileTest {};

}  // namespace

TEST_F(PickupSlotTest, OnlyTwoAndThreeAreHarderThanEasy)
{
    struct Case {
        int location;
        std::string_view difficulty;
    };
    for (const Case& c : {Case{0, "easy"}, Case{1, "easy"}, Case{2, "medium"}, Case{3, "hard"}, Case{4, "easy"},
                          Case{-1, "easy"}}) {
        EXPECT_EQ(ItemScript::PickupDifficulty(c.location), c.difficulty) << c.location;
    }
}

TEST_F(PickupSlotTest, ARewardShowsAsTheTemplateOfItsKind)
{
    struct Case {
        std::string id;
        std::string type;
        std::string templateName;
    };
    const Case cases[] = {
        // Upgrades by the kind of power-up that owns the level.
        {"IGU-012-3", "upgrade", "MagnetPrefab"},
        {"IGU-018-1", "upgrade", "2xMultiplierPrefab"},
        {"IGU-006-2", "upgrade", "JetPackPrefab"},
        {"no-such-level", "upgrade", "JetPackPrefab"},
        {"x", "frisbee", "FrisbeePrefab"},
        {"x", "mysterybox", "MysteryBoxPrefab"},
        {"x", "headstart", "HeadStartPrefab"},
        {"x", "scoreboost", "ScoreBoosterPrefab"},
        {"IRP-001", "collectible", "Hat_icon"},
        {"no-such-collectible", "collectible", "JetPackPrefab"},
        {"x", "outfit", "JetPackPrefab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemScript::PickupTemplateFor(Reward(c.id, c.type)), c.templateName) << c.id << " " << c.type;
    }
}
