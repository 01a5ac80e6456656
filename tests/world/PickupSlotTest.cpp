/*
 * Checks how a pickup slot on the track gets its content: a location number picks a difficulty, a
 * chooser is asked for a reward of that difficulty, and the reward's kind picks the template
 * shown. The first two tests call those static mappings directly. The last one drives the whole
 * path through a level designer placing a slot on a piece, with a chooser that records what it was
 * asked.
 */
#include "world/ItemScript.h"

#include "framework/core/DocRef.h"
#include "profile/GameElement.h"
#include "profile/support/ProfileFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "run/support/TestTrackPool.h"
#include "run/track/LevelDesigner.h"
#include "run/track/TrackFloor.h"

#include <gtest/gtest.h>

namespace {

GameElement Reward(const std::string& id, const std::string& type)
{
    return GameElement(Orvel::Core::DocRef::Make(Engine::Json{{"_id", id}, {"tp", type}}));
}

class PickupSlotTest : public TestSupport::ProfileTest {
protected:
    void TearDown() override
    {
        // The chooser is static and the last test's lambda captures that test's locals by
        // reference, so it must be cleared before another test can call it.
        ItemScript::SetPickupChooser({});
        TestSupport::ProfileTest::TearDown();
    }
};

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
    // Upgrades and collectibles are looked up by id, while the kinds with id "x" are told by type
    // alone. An unknown id or an unmapped type such as "outfit" ends at JetPackPrefab.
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

TEST_F(PickupSlotTest, ASlotAsksForItsDifficultyAndHoldsTheRewardOrStaysEmpty)
{
    Engine::Templates::Register("FrisbeePrefab", [] {
        Engine::GameObject* go = Engine::GameObject::Create("FrisbeePrefab");
        go->AddComponent<TrackItem>()->itemType = TrackItem::ItemType::Board;
        return go;
    });
    TrackHost host;
    RunTestSupport::TestTrackPool pool;
    Engine::GameObject* go = Engine::GameObject::Create("LevelDesigner");
    // Kept inactive until the host and pool are set, so that both are in place when the designer
    // is switched on.
    go->SetActive(false);
    auto* designer = go->AddComponent<LevelDesigner>();
    designer->SetHost(&host);
    designer->SetObjectPool(&pool);
    go->SetActive(true);
    auto* piece = Engine::GameObject::Create("Piece")->AddComponent<TrackFloor>();

    std::vector<std::string> asked;
    bool give = false;
    ItemScript::SetPickupChooser([&](std::string_view difficulty) -> std::shared_ptr<GameElement> {
        asked.emplace_back(difficulty);
        return give ? std::make_shared<GameElement>(Reward("x", "frisbee")) : nullptr;
    });
    struct Case {
        float speedLevel;
        bool reward;
        std::string difficulty;
        bool filled;
    };
    // Speed level 2.7 asks for "medium", so the fraction is dropped: rounding would give 3, which
    // is "hard".
    for (const Case& c : {Case{3.0f, false, "hard", false}, Case{2.7f, true, "medium", true},
                          Case{0.0f, true, "easy", true}}) {
        SCOPED_TRACE(c.speedLevel);
        // The chooser reads this flag by reference during SetItemToParent, so it must be set
        // first.
        give = c.reward;
        auto* slot = Engine::GameObject::Create("RandomPickup")->AddComponent<ItemScript>();
        slot->itemType = TrackItem::ItemType::Pickup;
        designer->SetItemToParent(*slot, *piece->gameObject(), 0.0f, 0.0f, 0.0f, c.speedLevel);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(), c.difficulty);
        const auto& children = slot->transform().children();
        ASSERT_EQ(children.size(), c.filled ? 1u : 0u);
        if (c.filled) {
            EXPECT_EQ(children[0]->gameObject()->name(), "FrisbeePrefab");
        }
    }
}
