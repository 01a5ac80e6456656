/*
 * Drives a TimeLineHUD through the engine's frame loop and checks its coin counter, its flying
 * coins and what hiding does to coins in the air. The fixture builds a small tree, an inactive
 * root with a label and a target icon under it, and plugs in a coin factory that counts its calls.
 * Each test shows the HUD first, then feeds it amounts or flight points, steps frames and reads
 * the label, the flight counters and the tree.
 */
#include "ui/run/TimeLineHUD.h"

#include "platform/engine/Time.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIWidget.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class TimeLineHUDTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Engine::GameObject* go = Engine::GameObject::Create("TimeLineHUD");
        hud = go->AddComponent<TimeLineHUD>();
        shown = Engine::GameObject::Create("Shown", &go->transform());
        shown->SetActive(false);
        hud->Root = shown;
        label = Engine::GameObject::Create("Coins", &shown->transform())->AddComponent<Engine::UILabel>();
        hud->CoinLabel = label;
        Engine::UIWidget* target = Engine::GameObject::Create("Icon", &shown->transform())->AddComponent<Engine::UIWidget>();
        target->transform().SetPosition({100.0f, 200.0f, 0.0f});
        hud->CoinTarget = target;
        // The coin becomes a child of whatever parent the HUD passes in. The tests search for it
        // by name under the shown root, so a HUD that passed another parent would fail them.
        hud->makeCoin = [this](Engine::GameObject& parent) {
            ++made;
            return Engine::GameObject::Create("Coin", &parent.transform());
        };
    }

    TimeLineHUD* hud = nullptr;
    Engine::GameObject* shown = nullptr;
    Engine::UILabel* label = nullptr;
    int made = 0;
};

}  // namespace

TEST_F(TimeLineHUDTest, TheCounterCountsUpOnRealTimeToTheLastAmountGiven)
{
    hud->ShowHUD(true, TimeLineType::End);
    EXPECT_TRUE(shown->activeSelf());
    // The closing cutscene may play while the game clock stands.
    Engine::Time::timeScale = 0.0f;
    hud->UpdateCoins(40);
    Frames(30);
    // Scaled time stands still at timeScale 0, so a count driven by it would still read 0 here.
    // The upper bound shows that the label does not simply jump to 40.
    EXPECT_GT(hud->shownCoins(), 0);
    EXPECT_LT(hud->shownCoins(), 40);
    // A new amount mid-count counts on from where the label stands.
    const int midway = hud->shownCoins();
    hud->UpdateCoins(60);
    Frames(1);
    EXPECT_GE(hud->shownCoins(), midway);
    Frames(120);
    EXPECT_EQ(hud->shownCoins(), 60);
    EXPECT_EQ(label->text(), "60");
    Engine::Time::timeScale = 1.0f;
    // Fewer coins than shown (a replayed cutscene) count down; below zero is none.
    hud->UpdateCoins(-5);
    Frames(120);
    EXPECT_EQ(label->text(), "0");
}

TEST_F(TimeLineHUDTest, CoinsFlyFromTheirPointIntoTheCounterAndAreGone)
{
    hud->ShowHUD(true, TimeLineType::End);
    hud->ShowCoinFX(0.5f, 0.4f, 1.0f);
    hud->ShowCoinFX(0.2f, 0.1f, 1.0f);
    ASSERT_EQ(made, 2);
    EXPECT_EQ(hud->flightsInAir(), 2);
    Frames(10);
    // Both coins have the same name, so Find gives just one of them. It must stay in the air
    // through frame 20, because its position is read again there and has to be nearer to the
    // target.
    Engine::GameObject* coin = shown->transform().Find("Coin")->gameObject();
    const float before = (coin->transform().position() - Engine::Vector3{100.0f, 200.0f, 0.0f}).magnitude();
    Frames(10);
    EXPECT_LT((coin->transform().position() - Engine::Vector3{100.0f, 200.0f, 0.0f}).magnitude(), before);
    Frames(30);
    EXPECT_EQ(hud->flightsInAir(), 0);
    EXPECT_EQ(hud->flightsLanded(), 2);
    EXPECT_EQ(shown->transform().Find("Coin"), nullptr);
}

TEST_F(TimeLineHUDTest, HidingMidFlightLeavesNoCoinAndABrokenPointFliesNothing)
{
    hud->ShowHUD(true, TimeLineType::End);
    hud->ShowCoinFX(0.5f, 0.4f, 1.0f);
    // A point that is not a number adds no flight, so the count stays at the one good coin.
    hud->ShowCoinFX(NAN, 0.4f, 1.0f);
    EXPECT_EQ(hud->flightsInAir(), 1);
    hud->ShowHUD(false, TimeLineType::Start);
    Frames(1);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(hud->flightsInAir(), 0);
    EXPECT_EQ(shown->transform().Find("Coin"), nullptr);
}
