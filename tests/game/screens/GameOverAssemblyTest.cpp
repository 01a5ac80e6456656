// The result screen as the game builds it, at a phone's portrait size: a won
// level that also earned a box shows both lines, each readable.

#include "game/screens/GameOverAssembly.h"

#include "ui/run/GameOverPanelScript.h"
#include "ui/run/RunUIManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/widgets/UIAtlas.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIRoot.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// Builds the result screen through the game's own assembly, switches on two lines that start a
// test hidden or not as the build left them, and measures where they land. SetUp fixes the screen
// size and insets before building, because the layout checks rely on 540 by 960.
class GameOverAssemblyTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        savedW_ = Engine::Screen::width;
        savedH_ = Engine::Screen::height;
        Engine::Screen::width = 540;
        Engine::Screen::height = 960;
        Engine::UIRoot::SetSafeInsets(0, 0, 0, 0);
        Engine::GameObject* uiRoot = Engine::GameObject::Create("UI Root");
        uiRoot->AddComponent<Engine::UIRoot>();
        ui = Engine::GameObject::Create("RunUI")->AddComponent<RunUIManager>();
        GameOverAssembly::Build(*ui, uiRoot);
    }
    void TearDown() override
    {
        // The screen size is a static that outlives the test, so the values saved in SetUp go back
        // here; otherwise the next test would start at 540 by 960.
        EngineFixture::TearDown();
        Engine::UIAtlas::ClearCache();
        Engine::Screen::width = savedW_;
        Engine::Screen::height = savedH_;
    }

    RunUIManager* ui = nullptr;

private:
    int savedW_ = 0;
    int savedH_ = 0;
};

}  // namespace

TEST_F(GameOverAssemblyTest, TheMissionTickAndTheBoxEachHaveARowOfTheirOwn)
{
    GameOverPanelScript* screen = ui->GameOverScreen.get();
    ASSERT_TRUE(screen);
    screen->gameObject()->SetActive(true);
    screen->CompleteTick->SetActive(true);
    screen->MysteryBox->SetActive(true);
    // Both lines have just been switched on, so frames run before any rectangle is read.
    Frames(2);
    const auto* tick = screen->CompleteTick->GetComponent<Engine::UILabel>();
    const auto* box = screen->MysteryBox->GetComponent<Engine::UILabel>();
    ASSERT_TRUE(tick && box);
    const Engine::Rect t = tick->worldRect();
    const Engine::Rect b = box->worldRect();
    // Either line may be the upper one, and touching edges count as apart: rows 100..140 and
    // 140..180 pass, 100..140 and 139..179 fail.
    EXPECT_TRUE(t.y >= b.y + b.height || b.y >= t.y + t.height)
        << "tick rows " << t.y << ".." << t.y + t.height << ", box rows " << b.y << ".." << b.y + b.height;
    for (const Engine::UILabel* label : {tick, box}) {
        const Engine::Rect r = label->worldRect();
        EXPECT_LE(label->printedSize().x, r.width) << label->text();
        EXPECT_GE(r.y, 0.0f) << label->text();
        EXPECT_LE(r.y + r.height, 960.0f) << label->text();
    }
}
