// The purchase sparkle on the game's real boot scene: the interface has it,
// an unlock shows it and it bursts outward and fades on real time, then puts
// itself away so the next unlock shows it again.

#include "game/templates/PurchaseBurst.h"

#include "game/support/BootedGame.h"
#include "ui/run/RunUIManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UISprite.h"

#include <gtest/gtest.h>

namespace {

class PurchaseBurstTest : public GameTestSupport::BootedGameTest {
protected:
    void TearDown() override
    {
        Engine::Time::timeScale = 1.0f;
        GameTestSupport::BootedGameTest::TearDown();
    }
};

}  // namespace

TEST_F(PurchaseBurstTest, AnUnlockBurstsTheSparkleWhichPutsItselfAwayForTheNext)
{
    RunUIManager* ui = RunUIManager::instance;
    ASSERT_NE(ui, nullptr);
    Engine::GameObject* fx = ui->PurchaseFX.get();
    ASSERT_NE(fx, nullptr) << "the scene has no purchase effect";
    Engine::GameObject* showcase = fx->transform().parent()->gameObject();
    EXPECT_FALSE(showcase->activeSelf());

    // The menus may stand still: the sparkle runs all the same.
    Engine::Time::timeScale = 0.0f;
    ui->ShowUnlockFX();
    EXPECT_TRUE(fx->activeInHierarchy());
    Seconds(PurchaseBurst::kSeconds * 0.5f);
    const Engine::Transform* fleck = fx->transform().children().front();
    EXPECT_GT(fleck->localPosition().magnitude(), PurchaseBurst::kReach * 0.5f) << "the flecks fly out";
    const float alpha = fleck->gameObject()->GetComponent<Engine::UISprite>()->alpha();
    EXPECT_LT(alpha, 0.9f);
    EXPECT_GT(alpha, 0.1f);
    Seconds(PurchaseBurst::kSeconds);
    EXPECT_FALSE(showcase->activeSelf()) << "faded and put away";

    ui->ShowUnlockFX();
    EXPECT_TRUE(fx->activeInHierarchy()) << "the next unlock shows it again";
    EXPECT_LT(fx->transform().children().front()->localPosition().magnitude(), 1.0f) << "from the middle";
}
