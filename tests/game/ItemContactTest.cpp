#include "game/ItemContact.h"

#include "run/TrackItem.h"
#include "run/support/RunFixture.h"

#include <gtest/gtest.h>

namespace {

class ItemContactTest : public RunTestSupport::RunTest {
protected:
    ItemContact* Item(TrackItem::ItemType kind)
    {
        Engine::GameObject* go = Engine::GameObject::Create("item");
        auto* item = go->AddComponent<TrackItem>();
        item->itemType = kind;
        item->isItemActive = true;
        auto* contact = go->AddComponent<ItemContact>();
        contact->item = item;
        return contact;
    }
};

}  // namespace

TEST_F(ItemContactTest, ACoinCountsAndGoesAndAFrontCrashIsACatch)
{
    GameAttribute::Tuning one;
    one.CharacterInitalLife = 1;
    MakeRun(one);
    Frames(1);
    manager->ResetGame(false);

    ItemContact* coin = Item(TrackItem::ItemType::Coin);
    EXPECT_EQ(TrackItemContact::On(coin->gameObject()), coin);
    coin->UseItem();
    EXPECT_EQ(attributes->coin, 1.0f);
    EXPECT_FALSE(coin->IsItemActive());
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Null);

    for (auto kind : {TrackItem::ItemType::Obstacle, TrackItem::ItemType::StaticTrain}) {
        attributes->GameResult = GameAttribute::Result::Null;
        attributes->ShouldCatch = false;
        ItemContact* obstacle = Item(kind);
        obstacle->UseItem();
        EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Caught) << static_cast<int>(kind);
        // The obstacle stays where it stands.
        EXPECT_TRUE(obstacle->gameObject()->activeSelf());
    }
    EXPECT_EQ(attributes->coin, 1.0f);
}
