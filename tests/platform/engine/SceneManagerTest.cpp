/*
 * Checks how scenes replace one another and how objects are made from templates. A scene is a
 * registered function that fills the world, and each one here creates a single object whose
 * presence tells which scene is loaded. Outside a frame LoadScene acts at once, during a frame it
 * waits for the end, and LoadSceneAsync spreads the work over several frames. Objects marked with
 * DontDestroyOnLoad outlive the change.
 */
#include "support/EngineFixture.h"

using namespace Engine;

class SceneManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        SceneManager::RegisterScene("First", [] { GameObject::Create("first-object"); });
        SceneManager::RegisterScene("Second", [] { GameObject::Create("second-object"); });
    }
};

TEST_F(SceneManagerTest, LoadReplacesTheSceneButKeepsDontDestroyOnLoad)
{
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    // An ObjectRef turns false once its object is destroyed, so it can be asked after the load,
    // when a plain pointer could not.
    ObjectRef<GameObject> first(GameObject::Find("first-object"));
    ASSERT_TRUE(first);
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("second-object"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
}

TEST_F(SceneManagerTest, LoadAskedDuringAFrameHappensAtItsEnd)
{
    struct Loader : Component {
        bool asked = false;
        void Update() override
        {
            if (!asked) {
                asked = true;
                SceneManager::LoadScene("Second");
                seenDuringFrame = GameObject::Find("second-object") != nullptr;
            }
        }
        // Starts as true so that the test fails if Update never ran.
        bool seenDuringFrame = true;
    };
    SceneManager::LoadScene("First");
    GameObject* host = GameObject::Create("loader");
    // The loader must survive the load it asks for, since the test reads it afterwards.
    DontDestroyOnLoad(host);
    auto* loader = host->AddComponent<Loader>();
    Frames(1);
    EXPECT_FALSE(loader->seenDuringFrame);
    EXPECT_NE(GameObject::Find("second-object"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed)
{
    SceneManager::LoadScene("First");
    // Half a second is 30 frames: after 5 the load is under way, and after 125 it has long been
    // waiting at 0.9.
    SceneManager::simulatedLoadSeconds = 0.5f;
    auto op = SceneManager::LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    bool completed = false;
    op->completed = [&] { completed = true; };
    Frames(5);
    EXPECT_GT(op->progress, 0.0f);
    EXPECT_LT(op->progress, 0.9f);
    Frames(120);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(GameObject::Find("first-object"), nullptr);
    op->allowSceneActivation = true;
    // Permission alone changes nothing yet; the switch happens in the next frame, together with
    // the completed callback.
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(GameObject::Find("first-object"), nullptr);
    EXPECT_NE(GameObject::Find("second-object"), nullptr);
}

TEST_F(SceneManagerTest, TemplatesInstantiateAndCopyLiveObjects)
{
    Templates::Register("Coin", [] {
        GameObject* go = GameObject::Create("Coin");
        // A child, to show that the whole hierarchy comes out of the template.
        GameObject::Create("Sparkle", &go->transform());
        return go;
    });
    GameObject* coin = Instantiate("Coin", Vector3{0, 1, 5}, Quaternion::identity());
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->transform().position(), (Vector3{0, 1, 5}));
    EXPECT_NE(coin->transform().Find("Sparkle"), nullptr);
    GameObject* copy = Instantiate(*coin);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Coin (Clone)");
    EXPECT_EQ(copy->transform().position(), (Vector3{0, 1, 5}));
    EXPECT_EQ(Instantiate("Missing"), nullptr);
}
