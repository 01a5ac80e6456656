// The level map as the game builds it (game/MapAssembly): a real tap through
// the map camera on a level node chooses that level, a locked node takes no
// tap, on a tall phone the map shows its completed, current and locked
// levels in their own colours, and a level-up bursts briefly without hiding
// the path. KODRAN_MAP_SHOT=path saves the picture (and the burst's moments).

#include "game/screens/MapAssembly.h"
#include "game/wiring/UiPicking.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "framework/storage/LocalStorage.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/CurvedWorldController.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Textures.h"
#include "platform/render/WorldLook.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIRoot.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "support/EngineFixture.h"
#include "ui/frontend/map/CameraDrag.h"
#include "ui/frontend/map/LevelMap.h"
#include "ui/frontend/map/LevelMapElement.h"
#include "ui/frontend/map/MapServices.h"
#include "ui/frontend/map/MapFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sets up a map of forty made-up levels with three completed, then works on it from both ends:
// taps go in at the screen point where the map camera projects a node, and pictures are drawn
// offscreen and sampled at the same points. That only works while the screen size and the drawn
// picture agree, at 540 by 960. Selections are counted through a MissionSelect subscription. The
// manager, map and picking hooks are globals, so TearDown clears them for the next test.
class MapAssemblyTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        MapServices::Reset();
        Engine::UICamera::Reset();
        InstallUiPicking();
        savedW_ = Engine::Screen::width;
        savedH_ = Engine::Screen::height;
        Engine::Screen::width = 540;
        Engine::Screen::height = 960;
        Engine::UIRoot::SetSafeInsets(0, 0, 0, 0);
        // Level numbers start at 1 and the vector at 0, so level 4 is levels[3], named MIS4.
        for (int i = 1; i <= 40; ++i) {
            levels.push_back(std::make_shared<FakeMission>("MIS" + std::to_string(i)));
        }
        MapServices::Get().allMissions = [this] { return levels; };
        // Three levels played; the fourth is next.
        for (int i = 1; i <= 3; ++i) {
            // The completed list, the completed level count and the manager's Level below have to
            // tell the same story: 1 to 3 done, 4 current, 5 and up locked.
            PlayerProfile::AddMissionToCompletedList("MIS" + std::to_string(i), "c");
        }
        PlayerProfile::SetLevelComplete(3);

        Engine::GameObject* managerObject = Engine::GameObject::Create("GameManager");
        // The object is switched off before it gets its manager, so the manager serves here as a
        // holder of the level and the chosen mission, and the instance pointer is set by hand.
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<GameManager>();
        GameManager::instance = manager;
        manager->Level = 4;
        Engine::GameObject::Create("Curved World")->AddComponent<Engine::CurvedWorldController>();
        auto& fog = Engine::WorldLook::Current().fog;
        fog.enabled = true;
        fog.color = {0.78f, 0.88f, 0.97f, 1.0f};

        uiRoot = Engine::GameObject::Create("UI Root");
        uiRoot->AddComponent<Engine::UIRoot>();
        MapAssembly::Build(uiRoot, nullptr);
        Frames(20);
        map = LevelMap::instance;
        ASSERT_NE(map, nullptr);
        map->ShowMap(false, false);
        // No home to show the overlay in this scene.
        uiRoot->transform().Find("MapUI")->gameObject()->SetActive(true);
        // The map gets a second and a half of frames to settle before any test projects a node to
        // the screen.
        Frames(90);
        // The handler captures this fixture and adds to selects, so the subscription is held in a
        // member beside the counter.
        subscription = Orvel::MessageBroker::Subscribe(
            Orvel::Messages::MissionSelect, [this](std::string_view, const Orvel::MessageParameters*) { ++selects; });
    }
    void TearDown() override
    {
        // These globals point at objects of this scene or at hooks set for it, and are cleared
        // before the base teardown so that nothing later reaches through them.
        Engine::Textures::Clear();
        GameManager::instance = nullptr;
        LevelMap::instance = nullptr;
        CameraDrag::instance = nullptr;
        MapServices::Reset();
        Engine::UICamera::pick3D = nullptr;
        EngineFixture::TearDown();
        Engine::Screen::width = savedW_;
        Engine::Screen::height = savedH_;
        PlayerProfile::ResetStaticState();
    }

    // Projects the node's centre through the map camera as it stands now, so the point should be
    // asked for again after the map moves. A positive z means the node is in front of the camera.
    // The level must have a node, as the lookup is not checked.
    Engine::Vector3 ScreenPointOf(int level) const
    {
        return map->mapCamera->WorldToScreenPoint(map->GetMapElementForLevel(level)->transform().position());
    }
    void TapAt(Engine::Vector3 p)
    {
        Engine::Input::FeedMousePosition({p.x, p.y});
        Engine::Input::FeedMouseButton(0, true);
        Frames(1);
        Engine::Input::FeedMouseButton(0, false);
        Frames(1);
    }

    struct Case {
        int level;
        Engine::Color look;
    };
    // Renders the whole scene into a picture the size of the screen set in SetUp, so that points
    // from ScreenPointOf serve as its pixel coordinates. A fatal assertion cannot be used in a
    // function that returns a value, so a missing target is reported and an empty image returned.
    static Engine::Image Draw()
    {
        auto target = Engine::RenderTarget::CreateOffscreen(540, 960);
        EXPECT_NE(target, nullptr);
        if (!target) {
            return {};
        }
        Engine::Renderer2D r2d(*target);
        target->BeginFrame(Engine::Color::black());
        Engine::RenderSystem::Get().RenderTo(*target, r2d);
        return target->ReadPixels();
    }
    // The node's centre is drawn in its look's colour, lit and fogged a little.
    void ExpectLook(const Engine::Image& img, const Case& c) const
    {
        // Scales the expected channel from 0..1 to 0..255 and allows a difference below 70: 0.78
        // becomes 198, so 129 to 255 pass. All three channels must match.
        auto near = [](int a, float b) { return std::abs(a - static_cast<int>(b * 255.0f)) < 70; };
        const Engine::Vector3 p = ScreenPointOf(c.level);
        // A little off the centre, beside the number.
        const Engine::Color32 at = img.GetPixel(static_cast<int>(p.x) + 18, static_cast<int>(p.y));
        EXPECT_TRUE(near(at.r, c.look.r) && near(at.g, c.look.g) && near(at.b, c.look.b))
            << "level " << c.level << ": " << int(at.r) << "," << int(at.g) << "," << int(at.b);
    }

    std::vector<std::shared_ptr<IRunMission>> levels;
    GameManager* manager = nullptr;
    Engine::GameObject* uiRoot = nullptr;
    LevelMap* map = nullptr;
    Orvel::Subscription subscription;
    int selects = 0;
    int savedW_ = 0;
    int savedH_ = 0;
};

TEST_F(MapAssemblyTest, ATapOnTheNextLevelThroughTheMapCameraChoosesIt)
{
    const Engine::Vector3 p = ScreenPointOf(4);
    // Makes sure the node is in front of the camera and within the screen's height, so that a
    // failure further down is about picking and not about a node out of view.
    ASSERT_GT(p.z, 0.0f);
    ASSERT_GT(p.y, 0.0f);
    ASSERT_LT(p.y, 960.0f);
    TapAt(p);
    Frames(30);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(manager->CurrentMission, levels[3]);
    EXPECT_FALSE(map->isShowing());
}

TEST_F(MapAssemblyTest, ATapOnALockedLevelStartsNothing)
{
    TapAt(ScreenPointOf(5));
    // Waits twice as long as the test of an accepted tap does, so a selection that came late would
    // still be counted.
    Frames(60);
    EXPECT_EQ(selects, 0);
    EXPECT_TRUE(map->isShowing());
}

TEST_F(MapAssemblyTest, TheMapShowsCompletedCurrentAndLockedLevels)
{
    const Engine::Image img = Draw();
    if (const char* out = std::getenv("KODRAN_MAP_SHOT")) {
        img.SavePNG(out);
    }
    // The expected colours are read from the map's own meshes, so changing the palette does not
    // break the test. Levels 3, 4 and 5 are the last completed, the current and the first locked
    // one.
    for (const Case& c : {Case{3, map->CompletedMesh.color}, Case{4, map->CurrentMesh.color},
                          Case{5, map->LockedMesh.color}}) {
        SCOPED_TRACE(c.level);
        ExpectLook(img, c);
    }
}

// The new level's burst is over within a second and leaves the levels on
// either side in sight at every moment of it.
TEST_F(MapAssemblyTest, ALevelUpBurstsBrieflyWithoutHidingThePath)
{
    map->ShowLevelUp();
    Engine::GameObject* fx = map->levelupFX.get();
    ASSERT_NE(fx, nullptr);
    float at = 0.0f;
    for (const float moment : {0.05f, 0.15f, 0.3f, 0.5f, 0.7f}) {
        SCOPED_TRACE(moment);
        // Moments are measured from the start of the burst, so only the gap since the last one is
        // played, at 60 frames a second: 3 frames to reach 0.05, then about 6 more to reach 0.15.
        // The cast drops fractions, so rounding may cost a frame.
        Frames(static_cast<int>((moment - at) * 60.0f));
        at = moment;
        EXPECT_TRUE(fx->activeInHierarchy()) << "still bursting";
        const Engine::Image img = Draw();
        if (const char* out = std::getenv("KODRAN_MAP_SHOT")) {
            // The suffix follows the full path, extension included: map.png gives
            // map.png-burst5.png for the first moment.
            img.SavePNG(std::string(out) + "-burst" + std::to_string(static_cast<int>(moment * 100)) + ".png");
        }
        // Level 4 is left out while the burst plays over it; its colour is checked once the effect
        // has gone.
        for (const Case& c : {Case{3, map->CompletedMesh.color}, Case{5, map->LockedMesh.color}}) {
            SCOPED_TRACE(c.level);
            ExpectLook(img, c);
        }
    }
    Frames(60);
    EXPECT_FALSE(fx->activeInHierarchy()) << "the burst leaves nothing behind";
    ExpectLook(Draw(), Case{4, map->CurrentMesh.color});
}

}  // namespace
