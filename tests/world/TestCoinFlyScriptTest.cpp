/*
 * Checks the coin flight that a button press, or a direct call to ShowCoinFX, starts from a
 * registered trail template. Each flight creates a trail object under the script's own object,
 * moves it to the counter and destroys it there. The tests follow flights by counting those
 * children or by holding a reference to one trail. The template registry and the time scale are
 * global, so each must be put back after use.
 */
#include "world/TestCoinFlyScript.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class TestCoinFlyScriptTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Engine::Templates::Register("CoinTrail", [] { return Engine::GameObject::Create("CoinTrail"); });
        Engine::GameObject* go = Engine::GameObject::Create("CoinFly");
        fly = go->AddComponent<TestCoinFlyScript>();
        fly->coinTrailFXTemplate = "CoinTrail";
        hud = Engine::GameObject::Create("CoinHUD", &go->transform());
        hud->transform().SetLocalPosition({200.0f, 300.0f, 0.0f});
        fly->CoinHUD = hud;
        Engine::GameObject* b = Engine::GameObject::Create("Button");
        button = b->AddComponent<Engine::UIButton>();
        fly->button = b;
        // The script's fields are all set before this frame, in which it can attach itself to the
        // button's onClick.
        Frames(1);
    }
    void TearDown() override
    {
        Engine::Templates::Clear();
        EngineFixture::TearDown();
    }
    // The counter is a child of the same object as the trails, so one is taken off.
    int Trails() const { return static_cast<int>(fly->transform().children().size()) - 1; }

    TestCoinFlyScript* fly = nullptr;
    Engine::GameObject* hud = nullptr;
    Engine::UIButton* button = nullptr;
};

}  // namespace

TEST_F(TestCoinFlyScriptTest, EachPressSendsItsOwnCoinToTheCounterWhereItIsRemoved)
{
    Engine::Time::timeScale = 0.0f;  // flights keep real time
    Engine::EventDelegate::Execute(button->onClick);
    // Ten frames are well short of the 0.6 s flight, about 36 frames, so the first coin is still
    // on its way when the second starts.
    Frames(10);
    Engine::EventDelegate::Execute(button->onClick);
    EXPECT_EQ(Trails(), 2);
    Frames(60);
    EXPECT_EQ(Trails(), 0);
    // The scale is static and would otherwise stay at zero for later tests.
    Engine::Time::timeScale = 1.0f;
}

TEST_F(TestCoinFlyScriptTest, ACoinEndsAtTheCounterAndAnUnknownTrailFliesNothing)
{
    fly->coinFlyCurve = Engine::TweenCurve::EaseInOut();
    Engine::GameObject* trail = fly->ShowCoinFX({0.0f, 0.0f, 0.0f});
    ASSERT_NE(trail, nullptr);
    // Keeps track of the trail without owning it, and reads as false once the flight has destroyed
    // it.
    const Engine::ObjectRef<Engine::GameObject> ref = trail;
    Frames(36);  // the whole 0.6 s but the last frame
    EXPECT_LT((trail->transform().localPosition() - hud->transform().localPosition()).magnitude(), 30.0f);
    Frames(3);
    EXPECT_FALSE(ref);
    fly->coinTrailFXTemplate = "Nothing";
    EXPECT_EQ(fly->ShowCoinFX({0.5f, 0.5f, 0.0f}), nullptr);
}
