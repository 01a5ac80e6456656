// The revive offer as the registry opens it (ui/frontend/PopupManager.cpp and
// ui/run/ResumePopup.cpp): a revive is paid once, before it is granted.

#include "ui/frontend/PopupManager.h"
#include "ui/run/ResumePopup.h"
#include "ui/run/RunUIManager.h"

#include "run/support/RunFixture.h"

#include "ads/AdManager.h"
#include "framework/util/Util.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UILabel.h"
#include "profile/PlayerProfile.h"

#include <gtest/gtest.h>

namespace {

// Opens the revive offer through the registry on top of a real run and pays for it, checking the
// wallet, the run's own count and the interface flags. SetUp builds the run first, then the run
// interface, then the offer, and last the registry that points to the offer. The registry's holder
// stays inactive until that pointer is set, so the registry wakes with its panel known. Ad state
// and the time scale are static, so TearDown puts them back for the next test.
class ResumePopupOpeningTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        Orvel::Ads::AdManager::ResetForTests();
        Orvel::Util::IsInternetReachable(true);
        MakeRun();
        ui = Engine::GameObject::Create("RunUI")->AddComponent<RunUIManager>();
        ui->autoReplay = false;
        Engine::GameObject* go = Engine::GameObject::Create("ResumePopup");
        go->SetActive(false);
        popup = go->AddComponent<ResumePopup>();
        Engine::GameObject* holder = Engine::GameObject::Create("Popups");
        holder->SetActive(false);
        auto* registry = holder->AddComponent<PopupManager>();
        registry->ResumePanel = popup;
        holder->SetActive(true);
        Frames(1);
    }
    void TearDown() override
    {
        Orvel::Ads::AdManager::ResetForTests();
        Engine::Time::timeScale = 1.0f;
    }
    RunUIManager* ui = nullptr;
    ResumePopup* popup = nullptr;
};

}  // namespace

TEST_F(ResumePopupOpeningTest, APaidReviveTakesItsPriceOnceAndResumesTheRun)
{
    PlayerProfile::SetMirsels(3);
    // Puts the run in the caught state with both interface flags raised, so that finding them
    // lowered later shows the revive did it.
    attributes->GameResult = GameAttribute::Result::Caught;
    ui->showSumGUI = true;
    ui->ShowSaveMe = true;
    int answers = 0;
    PopupManager::Instance->ShowResumePopup([&](bool) { ++answers; });
    // A second callback that ran would add 100, which keeps it apart from the first one in the
    // final count.
    PopupManager::Instance->ShowResumePopup([&](bool) { answers += 100; });  // open already: nothing
    ASSERT_TRUE(popup->isShowing());

    popup->MirselButtonTapped();
    popup->MirselButtonTapped();  // the popup is gone: a late tap pays nothing more
    // Two taps cost one mirsel: 3 - 1 = 2, and the run's own count agrees with the wallet.
    EXPECT_EQ(PlayerProfile::Mirsels(), 2);
    EXPECT_EQ(attributes->mirselsUsed, 1);
    EXPECT_FALSE(ui->ShowSaveMe);
    EXPECT_FALSE(ui->showSumGUI);
    // A paid revive resumes the run itself and does not call the opener back.
    EXPECT_EQ(answers, 0);
}
