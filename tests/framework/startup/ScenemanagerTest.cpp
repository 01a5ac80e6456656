/*
 * Checks the scene stack kept by Scenemanager and the loads it asks of the engine. Each registered
 * scene writes its name to a list when built, so a test can compare what was loaded with what the
 * stack says. The two can differ: a target may be remembered while "Loading" is shown, or the
 * stack may shrink without a load.
 */
#include "framework/startup/Scenemanager.h"

#include "support/EngineFixture.h"

#include <string>
#include <vector>

using Engine::SceneManager;

class ScenemanagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Scenemanager::Reset();
        for (const char* name : {"MainScene", "Store", "Map", "Loading"}) {
            SceneManager::RegisterScene(name, [this, name] { built.emplace_back(name); });
        }
    }
    void TearDown() override
    {
        Scenemanager::Reset();
        SceneManager::ClearRegistry();
        EngineFixture::TearDown();
    }
    // Loads run at the end of the frame that asks for them.
    std::string Loaded()
    {
        // Gives the last scene built so far, so if no load was pending it repeats the earlier
        // name.
        Frames(1);
        return built.empty() ? std::string() : built.back();
    }
    static std::vector<std::string> Stack() { return Scenemanager::SceneStack(); }

    std::vector<std::string> built;
};

TEST_F(ScenemanagerTest, PushThenPopReturnsToTheSceneBelow)
{
    Scenemanager::PushScene("Store", false);
    EXPECT_EQ(Loaded(), "Store");
    Scenemanager::PushScene("Map", false);
    EXPECT_EQ(Loaded(), "Map");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainScene", "Store", "Map"}));

    Scenemanager::PopScene(false);
    EXPECT_EQ(Loaded(), "Store");
    EXPECT_EQ(Scenemanager::CurrentScene(), "Store");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainScene", "Store"}));
}

// The bottom scene is never removed: a pop loads it again, and removing the top entry does
// nothing.
TEST_F(ScenemanagerTest, PoppingTheMainSceneReloadsItAndKeepsTheStack)
{
    Scenemanager::PopScene(false);
    EXPECT_EQ(Loaded(), "MainScene");
    EXPECT_EQ(Stack(), std::vector<std::string>{"MainScene"});
    Scenemanager::RemoveTopSceneFromStack();
    EXPECT_EQ(Stack(), std::vector<std::string>{"MainScene"});
}

TEST_F(ScenemanagerTest, ShowingLoadingLoadsTheLoadingSceneAndRemembersTheTarget)
{
    Scenemanager::PushScene("Store", true);
    EXPECT_EQ(Loaded(), "Loading");
    EXPECT_EQ(Scenemanager::CurrentScene(), "Store");
}

TEST_F(ScenemanagerTest, PopSceneToStopsAtTheNameOrChangesWithoutPopping)
{
    Scenemanager::PushScene("Store", false);
    Scenemanager::PushScene("Map", false);
    Scenemanager::PushScene("Map", false);
    // Both "Map" entries are popped, and the search ends at "Store", which stays on the stack and
    // is loaded.
    Scenemanager::PopSceneTo("Store", false);
    EXPECT_EQ(Loaded(), "Store");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainScene", "Store"}));

    // "Map" is no longer on the stack, so nothing is popped and nothing pushed.
    Scenemanager::PopSceneTo("Map", false);
    EXPECT_EQ(Loaded(), "Map") << "a name not on the stack still changes scene";
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainScene", "Store"}));

    Scenemanager::PushScene("Map", false);
    Frames(1);
    // Forgets the earlier loads, so that an empty list proves that none followed.
    built.clear();
    Scenemanager().PopSceneTill("MainScene", false);
    Frames(1);
    EXPECT_TRUE(built.empty()) << "popping till a name changes no scene";
    EXPECT_EQ(Stack(), std::vector<std::string>{"MainScene"});
}

TEST_F(ScenemanagerTest, PopsNeverGoPastAMainSceneInTheMiddle)
{
    Scenemanager::PushScene("Store", false);
    Scenemanager::PushScene("MainScene", false);
    Scenemanager::PushScene("Map", false);
    // The pop takes "Map" and stops at the "MainScene" in the middle, so the "Store" below it is
    // not reached.
    Scenemanager::PopSceneTo("Store", false);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainScene", "Store", "MainScene"}));
    // Removing the top entry directly does take this "MainScene" away, because it is not the last
    // one left.
    Scenemanager::RemoveTopSceneFromStack();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MainScene", "Store"}));
}
