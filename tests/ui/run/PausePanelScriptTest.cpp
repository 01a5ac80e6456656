// The pause panel: the completion text and the layout around the daily word.

#include "ui/run/PausePanelScript.h"

#include "run/support/FakeRunMission.h"
#include "run/support/RunFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UISprite.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a pause panel by hand under an inactive root and checks what it shows each time the root
// is activated. SetUp makes the run and wires the widgets; a test then sets the mode and the
// services, and SetActive(true) stands for the pause that makes the panel read them. The set of
// missions feeds the slider and the completion text, while the mode and the daily mission together
// decide the word's block and the background's anchors.
class PausePanelScriptTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        MakeRun();
        root = Engine::GameObject::Create("Pause");
        // The root stays inactive while the fields are filled, since activation is what makes the
        // panel read them and the services. Anything a test changes must likewise be in place
        // before it activates the root.
        root->SetActive(false);
        panel = root->AddComponent<PausePanelScript>();
        block = Engine::GameObject::Create("Daily", &root->transform());
        // The word's label sits on the block itself, so hiding the block hides the word too.
        word = block->AddComponent<Engine::UILabel>();
        slider = Engine::GameObject::Create("Slider", &root->transform())->AddComponent<Engine::UIProgressBar>();
        completion = Engine::GameObject::Create("Completion", &root->transform())->AddComponent<Engine::UILabel>();
        background = Engine::GameObject::Create("BG", &root->transform())->AddComponent<Engine::UISprite>();
        panel->DailyMissionContainer = block;
        panel->InGameDailyMissionLabel = word;
        panel->CompletionSlider = slider;
        panel->CompletionLabel = completion;
        panel->PauseBGWidget = background;
    }
    // An active set of four missions, `done` of them complete.
    static void ActiveSet(int done)
    {
        // The service is a function that builds a fresh set on each call. It captures the count by
        // value because it is called after this helper has returned. With 3 done, missions 0 to 2
        // are complete and the fraction is 3 / 4 = 0.75.
        RunServices::Get().activeMissionSet = [done] {
            std::vector<std::shared_ptr<IRunMission>> set;
            for (int i = 0; i < 4; ++i) {
                auto m = std::make_shared<RunTestSupport::FakeRunMission>();
                m->complete = i < done;
                set.push_back(m);
            }
            return set;
        };
    }

    Engine::GameObject* root = nullptr;
    PausePanelScript* panel = nullptr;
    Engine::GameObject* block = nullptr;
    Engine::UILabel* word = nullptr;
    Engine::UIProgressBar* slider = nullptr;
    Engine::UILabel* completion = nullptr;
    Engine::UISprite* background = nullptr;
};

}  // namespace

TEST_F(PausePanelScriptTest, CompletionIsShownInWholePercentRoundedDown)
{
    // 0.999 is the case that matters: 99.9 percent must read 99, so that 100 appears only for a
    // finished set.
    const struct {
        float fraction;
        const char* text;
    } cases[] = {{0.0f, "0 % Complete"}, {0.999f, "99 % Complete"}, {0.5f, "50 % Complete"}, {1.0f, "100 % Complete"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PausePanelScript::CompletionText(c.fraction), c.text) << c.fraction;
    }
}

TEST_F(PausePanelScriptTest, OutsideEndlessModeThereIsNoDailyWordAndThePlainAnchors)
{
    ActiveSet(3);
    // A daily mission is on offer here, so it is the mode alone that keeps the block hidden.
    RunServices::Get().activeDailyMission = [] { return RunDailyMission{"D1", "K_D_AN", false}; };
    root->SetActive(true);
    EXPECT_FALSE(block->activeSelf());
    EXPECT_EQ(background->topAnchor.absolute, 200);
    EXPECT_EQ(background->bottomAnchor.absolute, -200);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(completion->text(), "75 % Complete");
}

TEST_F(PausePanelScriptTest, InEndlessModeTheDailyWordShowsAndTheBackgroundGrows)
{
    manager->AllowInfiniteRun = true;
    RunServices::Get().activeDailyMission = [] { return RunDailyMission{"D1", "K_D_AN", false}; };
    root->SetActive(true);
    EXPECT_TRUE(block->activeSelf());
    EXPECT_EQ(word->text(), "K_D_AN");
    // The background reaches further at both ends to make room for the word: from 200 to 304 at
    // the top and from -200 to -308 at the bottom.
    EXPECT_EQ(background->topAnchor.absolute, 304);
    EXPECT_EQ(background->bottomAnchor.absolute, -308);

    // The next pause without an active daily mission goes back to the plain layout.
    root->SetActive(false);
    // The run is still endless, so this isolates the other condition: the mode without a daily
    // mission is not enough to show the block.
    RunServices::Get().activeDailyMission = [] { return std::optional<RunDailyMission>{}; };
    root->SetActive(true);
    EXPECT_FALSE(block->activeSelf());
    // The same panel was stretched to 304 a moment ago. It has to set the plain anchors again on
    // activation, or the larger ones would remain.
    EXPECT_EQ(background->topAnchor.absolute, 200);
}
