// The leaderboard screen on the real boot scene: the selected player's
// figure wears their outfit (the viewer's own on opening and on their own
// row), a tapped row dresses it in that row's, and at each phone size the
// figure stands clear of the rows, the tabs and the selected player's
// details. Pictures of each size are kept for a look (KODRAN_SCREENSHOT
// names them).

#include "game/screens/ModelPreview.h"
#include "game/support/BootedGame.h"
#include "game/support/ScreenShot.h"
#include "game/support/WornLook.h"

#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/leaderboard/LeaderboardScript.h"
#include "ui/frontend/leaderboard/LeaderboardServices.h"
#include "ui/frontend/lists/InfiniteItemStyleValue1.h"

#include "framework/core/BaseModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIModelView.h"
#include "platform/widgets/UITexture.h"
#include "profile/PlayerProfile.h"
#include "server/Leaderboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using GameTestSupport::WearsLook;

namespace {

// The viewer (id p-7) wears Skater Mira; the server still has them in an
// older outfit. Kaya wears another of Mira's outfits, Tovo another
// character's, Ilse one this game's wardrobe does not have.
constexpr const char* kPage = R"({"pg":1,"rp":50,"lb":[
    {"id":"","nm":"Tovo","rk":1,"gd":{"pts":980},"eq":{"out":"IGC-017"}},
    {"id":"p-7","nm":"Mira","rk":2,"gd":{"pts":870},"eq":{"out":"IGC-002"}},
    {"id":"","nm":"Kaya","rk":3,"gd":{"pts":760},"eq":{"out":"IGC-015"}},
    {"id":"","nm":"Ilse","rk":4,"gd":{"pts":650},"eq":{"out":"IGC-999"}},
    {"id":"","nm":"Bram","rk":5,"gd":{"pts":540},"eq":{"out":"IGC-019"}},
    {"id":"","nm":"Odo","rk":6,"gd":{"pts":430},"eq":{"out":"IGC-010"}}]})";

class LeaderboardAssemblyTest : public GameTestSupport::BootedGameTest {
protected:
    void SetUp() override
    {
        savedW_ = Engine::Screen::width;
        savedH_ = Engine::Screen::height;
        PlayerProfile::AddToUnlockedItems(kWorn);
        PlayerProfile::SetCurrentOutfitId(kWorn);
        PlayerProfile::SetPlayerId("p-7");
        PlayerProfile::SetPlayerName("Mira");
        BootedGameTest::SetUp();
        LeaderboardServices& services = LeaderboardServices::Get();
        services.internetReachable = [] { return true; };
        services.weekly = [](int, int, Orvel::Api::QuormKodranTarvoApi::PageCallback answer) {
            answer(std::make_shared<Orvel::Api::Leaderboard>(
                Orvel::Core::DocRef::Make(Orvel::Core::Json::parse(kPage))));
        };
        Open();
        // Found only while it shows.
        board = Engine::GameObject::FindObjectOfType<LeaderboardScript>();
        ASSERT_NE(board, nullptr);
        figure = board->GetComponentInChildren<ModelPreview>(true);
        ASSERT_NE(figure, nullptr) << "the screen has a figure";
    }
    void TearDown() override
    {
        BootedGameTest::TearDown();
        Engine::Screen::width = savedW_;
        Engine::Screen::height = savedH_;
    }

    void Open()
    {
        ASSERT_TRUE(HomeServices::Get().showLeaderboard);
        HomeServices::Get().showLeaderboard();
        Frames(3);
    }
    InfiniteItemStyleValue1* RowOf(const std::string& name) const
    {
        for (auto* row : board->GetComponentsInChildren<InfiniteItemStyleValue1>()) {
            if (row->label && row->label->text() == name) {
                return row;
            }
        }
        return nullptr;
    }
    static void Tap(const Engine::GameObject* object)
    {
        const Engine::Rect r = object->GetComponent<Engine::UICollider>()->worldRect();
        Engine::Input::FeedMousePosition(Engine::Vector2(r.x + r.width / 2, r.y + r.height / 2));
        Frames(1);
        Engine::Input::FeedMouseButton(0, true);
        Frames(1);
        Engine::Input::FeedMouseButton(0, false);
        Frames(1);
    }

    static constexpr const char* kWorn = "IGC-014";
    static constexpr const char* kWornLook = "MS";
    LeaderboardScript* board = nullptr;
    ModelPreview* figure = nullptr;

private:
    int savedW_ = 0;
    int savedH_ = 0;
};

}  // namespace

TEST_F(LeaderboardAssemblyTest, TheFigureWearsTheTappedRowsOutfitAndTheViewersOwnOnTheirRow)
{
    EXPECT_TRUE(WearsLook(figure->Figure(), kWorn, kWornLook)) << "opening shows the viewer's own outfit";

    struct Case {
        const char* row;
        const char* outfit;
        const char* look;
    };
    const Case cases[] = {
        {"Tovo", "IGC-017", "TC"},  // another character
        {"Kaya", "IGC-015", "MA"},  // the viewer's character, another outfit
        {"Mira", kWorn, kWornLook},  // the viewer's row: what they wear now, not the server's copy
        {"Ilse", kWorn, kWornLook},  // an outfit unknown here: the viewer's own stands in
        {"Tovo", "IGC-017", "TC"},  // back again, once it was replaced
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        InfiniteItemStyleValue1* row = RowOf(c.row);
        ASSERT_NE(row, nullptr);
        Tap(row->gameObject());
        EXPECT_EQ(board->NameLabel->text(), c.row);
        EXPECT_TRUE(WearsLook(figure->Figure(), c.outfit, c.look));
        ASSERT_NE(figure->Figure(), nullptr);
        EXPECT_EQ(figure->Figure()->transform().localScale().x, 1.0f);
    }
}

TEST_F(LeaderboardAssemblyTest, AtEveryPhoneSizeTheFigureStandsClearOfRowsTabsAndDetails)
{
    const auto* window = figure->GetComponent<Engine::UIModelView>();
    ASSERT_NE(window, nullptr);
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{540, 960}, Size{720, 1280}, Size{1080, 1920}}) {
        const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
        SCOPED_TRACE(size);
        Engine::Screen::width = s.w;
        Engine::Screen::height = s.h;
        Open();
        Tap(RowOf("Tovo")->gameObject());
        const Engine::Rect stage = window->worldRect();
        EXPECT_GT(stage.width, 0.0f);

        std::vector<std::pair<std::string, Engine::Rect>> others;
        for (const auto& tab : {board->WeeklyButton, board->AllTimeButton, board->FriendsButton, board->CloseButton}) {
            others.emplace_back(tab->name(), tab->GetComponent<Engine::UICollider>()->worldRect());
        }
        others.emplace_back("name", board->NameLabel->worldRect());
        others.emplace_back("score", board->ScoreLabel->worldRect());
        others.emplace_back("picture", board->SelectedPlayerImage->worldRect());
        int rows = 0;
        for (auto* row : board->GetComponentsInChildren<InfiniteItemStyleValue1>()) {
            others.emplace_back("row " + row->label->text(), row->GetComponent<Engine::UICollider>()->worldRect());
            ++rows;
        }
        EXPECT_GE(rows, 4) << "the list shows its rows";
        for (const auto& [what, rect] : others) {
            EXPECT_FALSE(stage.Overlaps(rect)) << "the figure covers " << what;
        }
        GameTestSupport::KeepShot(GameTestSupport::DrawShot(s.w, s.h), "kodran-leaderboard.png", "-" + size);
        board->CloseButtonTapped();
        Frames(1);
    }
}
