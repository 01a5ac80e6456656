#include "ui/frontend/ForceUpdatePopup.h"

#include "support/PopupFixture.h"

#include "platform/sdk/android/AndroidStandIn.h"
#include "profile/PlayerProfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ForceUpdatePopupTest : public PopupFixture {
protected:
    void SetUp() override
    {
        PopupFixture::SetUp();
        Sdk::AndroidStandIn::Configure({{"isAndroid", true}});
        auto* go = Engine::GameObject::Create("ForceUpdatePopup", &root->transform());
        // Kept inactive while its parts are wired, so it is not open until a test shows it.
        go->SetActive(false);
        update = go->AddComponent<ForceUpdatePopup>();
        ok = MakeButton(go, "Ok");
        close = MakeButton(go, "Close");
        update->OkButton = ok.object;
        update->ButtonLabel = ok.caption;
        update->CloseButton = close.object;
        update->DescriptionLabel =
            Engine::GameObject::Create("Description", &go->transform())->AddComponent<Engine::UILabel>();
        update->backKey = go->AddComponent<BackKeyButtonHandler>();
        update->backKey->closeButton = close.object->GetComponent<Engine::UIButton>();
        update->thumbsUp = [this] { ++thumbsUps; };
        popups->ForceUpdatePanel = update;
    }
    void TearDown() override
    {
        Sdk::AndroidStandIn::Reset();
        PopupFixture::TearDown();
    }
    static std::vector<std::string> OpenedPages() { return Sdk::AndroidStandIn::Record().openedUrls; }

    ForceUpdatePopup* update = nullptr;
    Button ok;
    Button close;
    int thumbsUps = 0;
};

}  // namespace

TEST_F(ForceUpdatePopupTest, AnOptionalUpdateClosesByItsButtonOrTheBackKeyAndOpensNothing)
{
    // Set to true first, so that the false read further down can only come from showing the popup.
    PlayerProfile::SetIsAppRated(true);
    // The doubled backslashes pass a literal backslash and n; the label must end up with real line
    // breaks.
    popups->ShowForceUpdate("", "Good news! \\n\\n A new version", "", false);
    ASSERT_TRUE(Open(update));
    EXPECT_TRUE(close.object->activeSelf());
    EXPECT_EQ(update->DescriptionLabel->text(), "Good news! \n\n A new version");
    // An empty button text keeps the caption the popup was built with.
    ok.caption->SetText("UPDATE");
    popups->ShowForceUpdate("", "", "", false);
    EXPECT_EQ(ok.caption->text(), "UPDATE");
    EXPECT_EQ(update->DescriptionLabel->text(), "Good news! \n\n A new version");
    // A new version may be rated again.
    EXPECT_FALSE(PlayerProfile::IsAppRated());

    PressBack();
    EXPECT_FALSE(Open(update));
    popups->ShowForceUpdate("GET IT", "", "", false);
    EXPECT_EQ(ok.caption->text(), "GET IT");
    Click(close.object);
    EXPECT_FALSE(Open(update));
    EXPECT_TRUE(OpenedPages().empty());
}

TEST_F(ForceUpdatePopupTest, ARequiredUpdateHasNoWayOutButTheStorePage)
{
    popups->ShowForceUpdate("", "You must update", "", true);
    ASSERT_TRUE(Open(update));
    EXPECT_FALSE(close.object->activeSelf());
    PressBack();
    // Nothing of the popup's own is on the back key: the quit question comes.
    EXPECT_TRUE(Open(update));
    // Even a click sent straight to the hidden button must leave the popup open.
    Click(close.object);
    EXPECT_TRUE(Open(update));

    Click(ok.object);
    EXPECT_FALSE(Open(update));
    EXPECT_EQ(OpenedPages(), (std::vector<std::string>{"market://details?id=com.orvel.kodranrun"}));
}

TEST_F(ForceUpdatePopupTest, ARequiredUpdateOverAnOptionalOneIsNotClosedByTheBackKeysOldEntry)
{
    popups->ShowForceUpdate("", "Optional", "", false);
    // The same popup object is shown twice, so a back key entry left by the optional showing would
    // close the required one.
    popups->ShowForceUpdate("", "Required", "", true);
    PressBack();
    EXPECT_TRUE(Open(update));
    EXPECT_EQ(update->DescriptionLabel->text(), "Required");
}

TEST_F(ForceUpdatePopupTest, TheCharacterGivesAThumbsUpAtOnceAndEverySevenSeconds)
{
    popups->ShowForceUpdate("", "Update", "", false);
    EXPECT_EQ(thumbsUps, 1);
    // Seven seconds at 60 frames are 420 steps; two more absorb rounding in the summed frame
    // times.
    Frames(60 * 7 + 2);
    EXPECT_EQ(thumbsUps, 2);
    Click(close.object);
    // Longer than one interval, so a timer that outlived the popup would be caught.
    Frames(60 * 8);
    EXPECT_EQ(thumbsUps, 2);
}
