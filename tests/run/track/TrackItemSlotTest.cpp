/*
 * Places track slots through a real LevelDesigner and checks what each one ends up holding: the
 * coins of a jump arc, or at most one item dropped for the mission. The fixture registers small
 * prefab templates, gives the designer a settable host and a test pool, and makes one floor piece.
 * A test changes the host first and then calls Slot, because the slot is filled while it is being
 * placed. The results are read from the slot's children and from the piece's item list.
 */
#include "run/track/TrackItem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "run/support/TestTrackPool.h"
#include "run/track/LevelDesigner.h"
#include "run/track/TrackFloor.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using IT = TrackItem::ItemType;

// A run whose speeds, mission and drop codes the test sets.
class SlotHost : public TrackHost {
public:
    float speed = 25.0f;
    float vertical = 20.0f;
    float gravity = 40.0f;
    bool gameManager = true;
    bool mission = true;
    std::vector<std::string> codes;
    float PlayerSpeed() override { return speed; }
    float PlayerVerticalSpeed() override { return vertical; }
    float Gravity() override { return gravity; }
    bool HasGameManager() override { return gameManager; }
    bool HasCurrentMission() override { return mission; }
    // No mission gives nullopt, while a mission without codes gives an empty list. The level item
    // test covers both, and both must leave the slot empty.
    std::optional<std::vector<std::string>> MissionItemTypes() override
    {
        return mission ? std::optional(codes) : std::nullopt;
    }
};

class TrackItemSlotTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The factory keeps its own copy of the name, since it runs long after this loop has
        // ended. Only CoinPrefab makes a Coin; the other three make DropItems.
        for (const std::string name : {"CoinPrefab", "TNT", "CheeseItem", "Cone"}) {
            Engine::Templates::Register(name, [name] {
                Engine::GameObject* go = Engine::GameObject::Create(name);
                go->AddComponent<TrackItem>()->itemType = name == "CoinPrefab" ? IT::Coin : IT::DropItem;
                return go;
            });
        }
        Engine::GameObject* go = Engine::GameObject::Create("LevelDesigner");
        // The object is inactive while the designer is added and wired, so it becomes active only
        // with its host and pool in place.
        go->SetActive(false);
        designer = go->AddComponent<LevelDesigner>();
        designer->SetHost(&host);
        designer->SetObjectPool(&pool);
        go->SetActive(true);
        piece = Engine::GameObject::Create("Piece")->AddComponent<TrackFloor>();
    }

    // A slot of the kind on the piece, placed as the generator places it.
    TrackItem* Slot(IT kind)
    {
        // The kind is set before the placing, which fills the slot: callers read the children
        // straight after this returns, with no frame in between.
        auto* slot = Engine::GameObject::Create("Slot")->AddComponent<TrackItem>();
        slot->itemType = kind;
        designer->SetItemToParent(*slot, *piece->gameObject(), 0.0f, 0.0f, 0.0f, 1.0f);
        return slot;
    }

    static std::vector<Engine::Transform*> Children(TrackItem& slot)
    {
        const auto& children = slot.transform().children();
        return {children.begin(), children.end()};
    }

    SlotHost host;
    RunTestSupport::TestTrackPool pool;
    LevelDesigner* designer = nullptr;
    TrackFloor* piece = nullptr;
};

}  // namespace

TEST_F(TrackItemSlotTest, ACoinCurveLaysTheJumpArcOfTheRunsSpeeds)
{
    struct Case {
        float speed;
        int coins;
        float spacing;
    };
    // Speed 25, rise 20 and fall 40 cover 25 units in a jump, tenths of it
    // apart; at speed 15 the same jump is 15 units, eighths apart.
    for (const Case& c : {Case{25.0f, 11, 2.0f}, Case{15.0f, 9, 1.0f}}) {
        SCOPED_TRACE(c.speed);
        // Set before the slot is made, since the curve is laid from the speed at that moment.
        host.speed = c.speed;
        TrackItem* curve = Slot(IT::CoinCurve);
        const auto coins = Children(*curve);
        ASSERT_EQ(static_cast<int>(coins.size()), c.coins);
        // The expected steps are whole units: a tenth of 25 is 2.5 and gives 2, an eighth of 15 is
        // 1.875 and gives 1.
        for (std::size_t k = 1; k < coins.size(); ++k) {
            EXPECT_FLOAT_EQ(coins[k]->localPosition().z - coins[k - 1]->localPosition().z, c.spacing);
        }
        // The arc is laid about the slot: its first coin half the count back.
        EXPECT_FLOAT_EQ(coins.front()->localPosition().z, c.spacing * static_cast<float>(1 - c.coins / 2));
        for (const Engine::Transform* coin : coins) {
            EXPECT_GT(coin->localPosition().y, 0.0f);
            EXPECT_EQ(coin->gameObject()->GetComponent<TrackItem>()->ParentFloor, piece);
        }
    }
}

TEST_F(TrackItemSlotTest, ALevelItemCarriesOneOfTheMissionsDropsOrNothing)
{
    struct Case {
        bool gameManager;
        bool mission;
        std::vector<std::string> codes;
        std::string code;
        std::string placed;
    };
    // The first three cases each take away one condition: the game manager, the mission, the
    // codes. The last two list a single code, so the pick is certain whatever way it is drawn.
    const Case cases[] = {
        {false, true, {"t"}, "", ""},
        {true, false, {"t"}, "", ""},
        {true, true, {}, "", ""},
        {true, true, {"t"}, "t", "TNT"},
        {true, true, {"co"}, "co", "Cone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + " " + std::to_string(c.gameManager) + std::to_string(c.mission));
        host.gameManager = c.gameManager;
        host.mission = c.mission;
        host.codes = c.codes;
        TrackItem* slot = Slot(IT::LevelItem);
        EXPECT_EQ(slot->dropItemType, c.code);
        const auto children = Children(*slot);
        ASSERT_EQ(children.size(), c.placed.empty() ? 0u : 1u);
        if (!c.placed.empty()) {
            EXPECT_EQ(children[0]->gameObject()->name(), c.placed);
            // Being a child of the slot is not enough: the piece must list the placed item among
            // its own as well.
            const auto& items = piece->floorObject.Items;
            EXPECT_NE(std::find(items.begin(), items.end(), children[0]->gameObject()->GetComponent<TrackItem>()),
                      items.end());
        }
    }
}
