// The dizzy stars on the game's real boot scene: the interface has them and
// the hero a head anchor, and a dizzy hero wears them over his head while
// the run goes on, until he gets over it.

#include "game/support/BootedGame.h"
#include "run/player/PlayerControllerScript.h"
#include "ui/run/RunUIManager.h"

#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

namespace {

class DizzyStarsTest : public GameTestSupport::BootedGameTest {};

}  // namespace

TEST_F(DizzyStarsTest, ADizzyHeroWearsTheStarsOverHisHeadUntilHeGetsOverIt)
{
    RunUIManager* ui = RunUIManager::instance;
    PlayerControllerScript* player = PlayerControllerScript::instance;
    ASSERT_TRUE(ui && player);
    Engine::GameObject* stars = ui->DizzyFX.get();
    ASSERT_NE(stars, nullptr) << "the scene has no dizzy stars";
    ASSERT_NE(player->HeadFXParent, nullptr) << "the hero has no head anchor";
    EXPECT_FALSE(stars->activeInHierarchy());

    ui->ShowDizzyFX(true);
    EXPECT_TRUE(stars->activeInHierarchy());
    EXPECT_EQ(stars->transform().parent(), &player->HeadFXParent->transform());
    // Over his head: higher than the hero is tall, right above him.
    const Engine::Vector3 at = stars->transform().position();
    const Engine::Vector3 feet = player->transform().position();
    EXPECT_GT(at.y, feet.y + 1.6f);
    EXPECT_NEAR(at.x, feet.x, 0.3f);
    EXPECT_NEAR(at.z, feet.z, 0.3f);

    ui->ShowDizzyFX(false);
    EXPECT_FALSE(stars->activeInHierarchy());
}
