// The home in the main scene with the player wearing different outfits: the
// hero in front is the worn outfit's character in its clothes
// (game/HomeBackdrop). A picture of each is kept for a look: KODRAN_SCREENSHOT
// names a prefix, "<prefix>-<outfit>.png".

#include "game/screens/HomeBackdrop.h"
#include "game/support/ScreenShot.h"
#include "game/wiring/RunWiring.h"
#include "game/Scenes.h"
#include "game/wiring/ScriptHosts.h"
#include "game/support/WornLook.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"
#include "platform/widgets/UIAtlas.h"
#include "platform/widgets/UIRoot.h"
#include "profile/PlayerProfile.h"
#include "run/support/RunFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

struct Worn {
    const char* outfitId;
    const char* shortName;
    const char* figure;  // the character's menu figure
};

class HomeOutfitLookTest : public RunTestSupport::RunTest, public ::testing::WithParamInterface<Worn> {
protected:
    void SetUp() override
    {
        savedW_ = Engine::Screen::width;
        savedH_ = Engine::Screen::height;
        Engine::Screen::width = 540;
        Engine::Screen::height = 960;
        Engine::UIRoot::SetSafeInsets(0, 0, 0, 0);
        // What a save with this "current_outfit" gives the next launch.
        PlayerProfile::AddToUnlockedItems(GetParam().outfitId);
        PlayerProfile::SetCurrentOutfitId(GetParam().outfitId);
        ScriptHosts::Wire();
        RunWiring::Wire();
        Scenes::RegisterAll();
        Engine::SceneManager::LoadScene(Scenes::kMain);
        Seconds(2.0f);
    }
    void TearDown() override
    {
        HomeBackdrop::covered = nullptr;
        Engine::UIAtlas::ClearCache();
        Engine::Screen::width = savedW_;
        Engine::Screen::height = savedH_;
    }

private:
    int savedW_ = 0;
    int savedH_ = 0;
};

}  // namespace

TEST_P(HomeOutfitLookTest, TheHomesHeroIsTheWornCharacterInItsOutfit)
{
    Engine::GameObject* hero = Engine::GameObject::Find("TitleCharacter");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->templateName(), GetParam().figure);
    EXPECT_TRUE(GameTestSupport::WearsLook(hero, GetParam().outfitId, GetParam().shortName));

    const Engine::Image img = GameTestSupport::DrawShot(Engine::Screen::width, Engine::Screen::height);
    ASSERT_GT(img.width, 0);
    GameTestSupport::KeepShot(img, "kodran-home.png", std::string("-") + GetParam().outfitId);
}

INSTANTIATE_TEST_SUITE_P(Outfits, HomeOutfitLookTest,
                         ::testing::Values(Worn{"IGC-001", "KD", "HeroLook"}, Worn{"IGC-013", "MR", "Look_Mira"},
                                           Worn{"IGC-006", "WN", "HeroLook"}));
