/*
 * Exercises a pool that hands out hidden effect copies, and the items that use it. A lookup
 * returns an idle copy without activating it; the caller reparents and activates it, and after a
 * delay the copy goes back under the pool, inactive. The tests follow that cycle, then what
 * happens when no idle copy remains: destroyed entries are swept from the list and, if growth is
 * allowed, one new copy is added at the end. The last test checks where an item's hit effect is
 * placed on the player.
 */
#include "world/EffectPoolScript.h"

#include "world/support/ItemFixture.h"

#include "platform/engine/Templates.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

void RegisterEffect(const std::string& name)
{
    // The name is captured by value because the factory runs later, after the reference parameter
    // may have gone.
    Engine::Templates::Register(name, [name] {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->AddComponent<EffectDestroy>();
        return go;
    });
}

class EffectPoolScriptTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        RegisterEffect("CoinFx");
        RegisterEffect("PowerFx");
    }

    EffectPoolScript* MakePool(bool grow)
    {
        Engine::GameObject* go = Engine::GameObject::Create("EffectPool");
        // The fields are filled in while the object is inactive, so the pool already has its
        // template names and growth flag when it is switched on.
        go->SetActive(false);
        auto* pool = go->AddComponent<EffectPoolScript>();
        pool->CoinEffectTemplate = "CoinFx";
        pool->PowerupEffectTemplate = "PowerFx";
        pool->willGrow = grow;
        go->SetActive(true);
        Frames(1);
        return pool;
    }

    // Takes a copy and shows it, the way the items do.
    static Engine::GameObject* Show(EffectPoolScript& pool)
    {
        Engine::GameObject* copy = pool.GetCoinEffect();
        // A full pool that may not grow returns null, which is passed on to the caller.
        if (copy) {
            copy->transform().SetParent(nullptr, false);
            // Being active is what marks a copy as taken. Without this step the next lookup would
            // return the same one.
            copy->SetActive(true);
        }
        return copy;
    }
};

}  // namespace

TEST_F(EffectPoolScriptTest, TwentyShownAtOnceLeaveTheTwentyFirstToGrowthOrNothing)
{
    for (bool grow : {true, false}) {
        SCOPED_TRACE(grow);
        // Each pass needs a world without the previous pool, as the static Instance is compared
        // with the new one.
        Engine::ResetWorld();
        EffectPoolScript* pool = MakePool(grow);
        ASSERT_EQ(EffectPoolScript::Instance, pool);
        ASSERT_EQ(pool->CoinEffectObjects.size(), 20u);
        ASSERT_EQ(pool->PowerupEffectObjects.size(), 20u);
        for (int i = 0; i < 20; ++i) {
            ASSERT_NE(Show(*pool), nullptr) << i;
        }
        Engine::GameObject* extra = pool->GetCoinEffect();
        EXPECT_EQ(extra != nullptr, grow);
        EXPECT_EQ(pool->CoinEffectObjects.size(), grow ? 21u : 20u);
    }
}

TEST_F(EffectPoolScriptTest, AShownCopyComesBackIdleUnderThePoolAfterItsDelay)
{
    EffectPoolScript* pool = MakePool(true);
    Engine::GameObject* holder = Engine::GameObject::Create("Player");
    Engine::GameObject* copy = pool->GetCoinEffect();
    ASSERT_NE(copy, nullptr);
    copy->transform().SetParent(&holder->transform(), false);
    copy->SetActive(true);
    // The copy is still shown after 30 frames and back after 45, so its delay ends between the
    // two. It is parented to another object meanwhile to show that the return also restores the
    // parent.
    Frames(30);
    EXPECT_TRUE(copy->activeSelf());
    Frames(15);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), &pool->transform());
    EXPECT_EQ(pool->GetCoinEffect(), copy);
}

TEST_F(EffectPoolScriptTest, DestroyedCopiesAreSweptOnlyWhenNoIdleOneIsLeft)
{
    EffectPoolScript* pool = MakePool(false);
    auto& list = pool->CoinEffectObjects;
    // An idle copy ahead of destroyed ones is handed out with the list untouched.
    Engine::Destroy(list[1].get());
    Engine::Destroy(list[7].get());
    Frames(1);
    EXPECT_EQ(pool->GetCoinEffect(), list[0].get());
    EXPECT_EQ(list.size(), 20u);

    pool->willGrow = true;
    // Twenty copies less two destroyed leaves 18 live ones. That includes list[0], which was
    // looked up above but never activated and so is still idle.
    for (int i = 0; i < 18; ++i) {
        ASSERT_NE(Show(*pool), nullptr) << i;
    }
    Engine::GameObject* grown = pool->GetCoinEffect();
    ASSERT_NE(grown, nullptr);
    // The failed search drops the two dead entries, 20 to 18, and growth adds one.
    EXPECT_EQ(list.size(), 19u);
    EXPECT_EQ(list.back().get(), grown);
    for (const auto& entry : list) {
        EXPECT_TRUE(entry);
    }
}

TEST_F(EffectPoolScriptTest, ThePowerupLookupSkipsDestroyedCopiesAsTheCoinLookupDoes)
{
    EffectPoolScript* pool = MakePool(true);
    auto& list = pool->PowerupEffectObjects;
    Engine::Destroy(list[0].get());
    Frames(1);
    EXPECT_EQ(pool->GetPowerupEffect(), list[1].get());
    // Starts at 1 because entry 0 refers to a destroyed object and must not be dereferenced.
    for (std::size_t i = 1; i < list.size(); ++i) {
        list[i]->SetActive(true);
    }
    Engine::GameObject* grown = pool->GetPowerupEffect();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(list.size(), 20u);  // the destroyed one swept, one grown
    EXPECT_EQ(list.back().get(), grown);
}

namespace {

class ItemHitEffectTest : public WorldTestSupport::ItemTest {};

}  // namespace

TEST_F(ItemHitEffectTest, AHitEffectShowsOverThePlayerOrOnItWhenPulled)
{
    RegisterEffect("CoinFx");
    RegisterEffect("PowerFx");
    Engine::GameObject* go = Engine::GameObject::Create("EffectPool");
    auto* pool = go->AddComponent<EffectPoolScript>();
    pool->CoinEffectTemplate = "CoinFx";
    pool->PowerupEffectTemplate = "PowerFx";
    // A small pool is enough: each list has to supply only one copy.
    pool->pooledAmount = 2;
    Frames(1);

    ItemScript* coin = Item(TrackItem::ItemType::Coin);
    coin->ItemHitEffectTemplate = "CoinFx";
    coin->UseItem();
    ItemScript* box = Item(TrackItem::ItemType::MysteryBox);
    box->UseItem();  // no template: nothing shown
    ItemScript* pulled = Item(TrackItem::ItemType::Board);
    pulled->ItemHitEffectTemplate = "PowerFx";
    pulled->useAbsorb = true;
    // Played directly, without using the item, so that only the placement for a pulled item is
    // tested.
    pulled->PlayItemHitEffect();

    // Gathers the local positions of active copies parented to the player. Comparing whole lists
    // also catches a surplus effect, such as one from the box that has no template.
    const auto shownOn = [&](const std::vector<Engine::ObjectRef<Engine::GameObject>>& list) {
        std::vector<Engine::Vector3> at;
        for (const auto& e : list) {
            if (e->activeSelf() && e->transform().parent() == &avatar->transform()) {
                at.push_back(e->transform().localPosition());
            }
        }
        return at;
    };
    EXPECT_EQ(shownOn(pool->CoinEffectObjects), (std::vector<Engine::Vector3>{{0.0f, 3.0f, 0.0f}}));
    EXPECT_EQ(shownOn(pool->PowerupEffectObjects), (std::vector<Engine::Vector3>{{0.0f, 0.0f, 0.0f}}));
}
