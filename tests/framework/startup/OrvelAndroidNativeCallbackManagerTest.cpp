/*
 * Checks how messages from native ad code are turned into game actions. Initialize() creates a
 * receiver object and hands it the static AdFinished and AdClosed actions as they are at that
 * moment; OnMessage then picks one by the message text. Actions must therefore be set before
 * Initialize().
 */
#include "framework/startup/OrvelAndroidNativeCallbackManager.h"

#include "support/EngineFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

class OrvelAndroidNativeCallbackManagerTest : public EngineFixture {
protected:
    // The actions are static and capture locals of the test that set them, so they are cleared
    // before those could be called from a later test.
    void TearDown() override
    {
        OrvelAndroidNativeCallbackManager::AdFinished = nullptr;
        OrvelAndroidNativeCallbackManager::AdClosed = nullptr;
        Engine::SceneManager::ClearRegistry();
        EngineFixture::TearDown();
    }
};

TEST_F(OrvelAndroidNativeCallbackManagerTest, KnownMessagesRunTheActionsSetBeforeInitialize)
{
    int finished = 0;
    OrvelAndroidNativeCallbackManager::AdFinished = [&] { ++finished; };
    OrvelAndroidNativeCallbackManager::Initialize();
    auto* receiver = OrvelAndroidNativeCallbackManager::Receiver();
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(Engine::GameObject::Find("OrvelAndroidNativeCallbackManager"), receiver->gameObject());

    receiver->OnMessage("SeventyNineAdFinished");
    EXPECT_EQ(finished, 1);
    // Unset, unknown and null messages are ignored.
    receiver->OnMessage("SeventyNineAdClosed");
    receiver->OnMessage("Other");
    receiver->OnMessage(std::nullopt);
    EXPECT_EQ(finished, 1);

    // An action assigned after the receiver exists is not picked up.
    int closed = 0;
    OrvelAndroidNativeCallbackManager::AdClosed = [&] { ++closed; };
    receiver->OnMessage("SeventyNineAdClosed");
    EXPECT_EQ(closed, 0);
}

// The second Initialize() must keep the existing receiver. After the scene change the pointer is
// still the same, so messages go on reaching the same object.
TEST_F(OrvelAndroidNativeCallbackManagerTest, TheReceiverIsMadeOnceAndSurvivesASceneChange)
{
    Engine::SceneManager::RegisterScene("Next", [] {});
    OrvelAndroidNativeCallbackManager::Initialize();
    auto* first = OrvelAndroidNativeCallbackManager::Receiver();
    OrvelAndroidNativeCallbackManager::Initialize();
    EXPECT_EQ(OrvelAndroidNativeCallbackManager::Receiver(), first);
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Next"));
    EXPECT_EQ(OrvelAndroidNativeCallbackManager::Receiver(), first);
}
