// The Facebook free-gift popup over the connect stand-in: what it offers,
// where it says it was opened, and what a connect that succeeds or fails
// leaves worn.

#include "economy/wardrobe/FreeGiftPanelScript.h"

#include "economy/wardrobe/WardrobeScreenFixture.h"

#include "run/controller/GameManager.h"
#include "run/controller/GameState.h"
#include "platform/widgets/UILabel.h"

#include <gtest/gtest.h>

namespace {

class FreeGiftPanelScriptTest : public WardrobeTestSupport::WardrobeScreenTest {
protected:
    void SetUp() override
    {
        WardrobeScreenTest::SetUp();
        Engine::GameObject* go = Engine::GameObject::Create("FreeGift");
        // Hidden before the script is added, so the popup starts closed and its label and buttons
        // are wired before Show first brings it up.
        go->SetActive(false);
        gift = go->AddComponent<FreeGiftPanelScript>();
        gift->MessageLabel = LabelUnder(go, "Message");
        gift->CloseButton = PartUnder(go, "Close");
        gift->AwesomeButton = PartUnder(go, "Awesome");
        gift->ConnectButton = PartUnder(go, "Connect");
        heard = Record("//facebook");
    }
    void TearDown() override
    {
        // The connect hook is static, so a test's lambda would otherwise carry over into the next
        // test.
        FreeGiftPanelScript::connect = nullptr;
        WardrobeScreenTest::TearDown();
    }
    Orvel::Subscription Record(std::string_view prefix)
    {
        return Orvel::MessageBroker::Subscribe(prefix, [this](std::string_view topic, const Orvel::MessageParameters* p) {
            // The payload is added only when it is a non-empty object; a message without one is
            // recorded as the bare topic, as the failed connect below expects.
            topics.push_back(std::string(topic) + (p && p->is_object() && !p->empty() ? " " + p->dump() : ""));
        });
    }

    FreeGiftPanelScript* gift = nullptr;
    Orvel::Subscription heard;
    std::vector<std::string> topics;
};

}  // namespace

TEST_F(FreeGiftPanelScriptTest, ShowingOffersTheNextFacebookOutfitAndSaysWhereItWasOpened)
{
    int closed = 0;
    gift->Show([&closed] { ++closed; });
    ASSERT_TRUE(gift->FBOutfit);
    EXPECT_EQ(gift->FBOutfit->Id(), "W-5");
    EXPECT_EQ(gift->MessageLabel->text(), "Get Social for free");
    EXPECT_TRUE(gift->CloseButton->activeSelf());
    EXPECT_FALSE(gift->AwesomeButton->activeSelf());
    // Comparing the whole list also proves that showing the popup sends one message and no more.
    EXPECT_EQ(topics, (std::vector<std::string>{R"(//facebook/popupshown {"VIA":"Menu"})"}));
    gift->CloseButtonTapped();
    EXPECT_FALSE(gift->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);
}

TEST_F(FreeGiftPanelScriptTest, AConnectWearsTheGiftAndAFailedOneKeepsTheWornOutfit)
{
    // The failure runs first, while W-5 is neither owned nor worn. The other way round, the
    // failing pass would start with W-5 on and could not expect W-0.
    for (const bool connected : {false, true}) {
        SCOPED_TRACE(connected ? "connected" : "failed");
        topics.clear();
        FreeGiftPanelScript::connect = [connected](std::function<void(bool)> done) {
            if (connected) {
                PlayerProfile::AddFeatureToInventory("W-5");  // what the login grants
            }
            // Answers at once, after the grant, so the panel finds the outfit already owned and
            // the checks need no frames in between.
            done(connected);
        };
        gift->Show(nullptr);
        gift->ConnectButtonTapped();
        EXPECT_EQ(PlayerProfile::CurrentOutfitId(), connected ? "W-5" : "W-0");
        EXPECT_EQ(gift->AwesomeButton->activeSelf(), connected);
        EXPECT_EQ(gift->CloseButton->activeSelf(), !connected);
        // One message comes from Show and one from the outcome. The assertion stops the test
        // before topics[1] could be read out of range.
        ASSERT_EQ(topics.size(), 2u);
        EXPECT_EQ(topics[1], connected ? R"(//facebook/facebook_connect_complete {"oid":"W-5"})"
                                       : "//facebook/facebook_connect_failed");
        // Closes a popup that was shown without a callback, and leaves it closed for the next
        // pass.
        gift->CloseButtonTapped();
    }
}
