// The partner app's popup: install publishes its tap, opens the install link
// and closes; an unsafe link is refused yet the popup closes; closing hides
// the popups' character and puts the install button back where its slide starts.

#include "ads/local/VelvoNativeAdPopupScript.h"

#include "framework/support/FrameworkFixtures.h"

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UIButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Orvel::Ads::VelvoNativeAdPopupScript;

// A popup is built by hand in an empty world, with a slide tween and a button on its install
// object, and the script is then driven through activation, frame steps and a tap. The order
// matters: fields are filled while the popup is inactive, installUrl is set next, and only then is
// the popup activated. Results are read from outside the script: the last opened URL, the popup's
// active flag, the slide's position and the calls collected through the showCharacter hook.
class VelvoNativeAdPopupScriptTest : public ::testing::Test {
protected:
    VelvoNativeAdPopupScriptTest()
    {
        // The world is reset here and again in the destructor because the fixture holds plain
        // pointers that it never deletes; the reset keeps one test's objects out of the next.
        Engine::ResetWorld();
        Engine::MainThread::Adopt();
        popup = Engine::GameObject::Create("VelvoNativeAdPopup");
        popup->SetActive(false);
        Engine::GameObject* install = Engine::GameObject::Create("Install", &popup->transform());
        slide = install->AddComponent<Engine::TweenPosition>();
        slide->from = {0, -230, 0};
        slide->to = {0, -150, 0};
        slide->duration = 0.35f;
        slide->SetEnabled(false);
        script = popup->AddComponent<VelvoNativeAdPopupScript>();
        script->InstallButton = install->AddComponent<Engine::UIButton>();
        // The hook keeps each call in order, so a test can tell a single hide, {false}, from a
        // repeated one.
        script->showCharacter = [this](bool shown) { character.push_back(shown); };
    }
    ~VelvoNativeAdPopupScriptTest() override { Engine::ResetWorld(); }

    Engine::GameObject* popup = nullptr;
    Engine::TweenPosition* slide = nullptr;
    VelvoNativeAdPopupScript* script = nullptr;
    std::vector<bool> character;
};

TEST_F(VelvoNativeAdPopupScriptTest, InstallPublishesItsTapOpensTheLinkAndCloses)
{
    std::vector<std::string> topics;
    // The subscription names only "//home", yet the tap arrives as "//home/velvo_install_tap": a
    // subscriber hears topics below its own.
    const auto sub = Orvel::MessageBroker::Subscribe(
        "//home", [&](std::string_view topic, const Orvel::MessageParameters*) { topics.emplace_back(topic); });
    script->installUrl = "https://partner.example/install?src=kodran";
    popup->SetActive(true);
    // Twenty frames of 1/30 s make about 0.67 s, well past the slide's 0.35 s, so the button must
    // rest at y -150 before the tap.
    Engine::StepFrames(20, 1.0f / 30.0f);
    EXPECT_EQ(slide->transform().localPosition(), (Engine::Vector3{0, -150, 0})) << "slid into place";
    script->InstallButton->OnClick();
    EXPECT_EQ(topics, std::vector<std::string>{"//home/velvo_install_tap"});
    EXPECT_EQ(Engine::Application::lastOpenedURL(), "https://partner.example/install?src=kodran");
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(character, std::vector<bool>{false});
    EXPECT_EQ(slide->transform().localPosition(), (Engine::Vector3{0, -230, 0})) << "back at the slide's start";
}

TEST_F(VelvoNativeAdPopupScriptTest, AnUnsafeInstallLinkIsRefusedAndThePopupStillCloses)
{
    // The URL is compared with its value before the tap, so the check holds whatever was opened
    // earlier.
    const std::string before = Engine::Application::lastOpenedURL();
    script->installUrl = "javascript:alert(1)";
    popup->SetActive(true);
    Engine::StepFrames(1, 1.0f / 30.0f);
    script->InstallButtonTapped();
    EXPECT_EQ(Engine::Application::lastOpenedURL(), before);
    EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
