/*
 * Drives the leaderboard screen without a server and checks its tabs, rows and messages. The
 * fixture replaces the page requests with recorders that keep each callback, so a test opens the
 * panel, sees what was asked, and hands over a reply when it chooses, even after closing. A reply
 * with rows is kept as the page of the tab that asked for it and fills the list. Order matters in
 * the fixture: services and references are set while the panel is off, because opening it already
 * sends the weekly request.
 */
#include "ui/frontend/leaderboard/LeaderboardScript.h"

#include "ui/frontend/lists/support/ListFixture.h"

#include "ui/frontend/home/LabelButton.h"
#include "ui/frontend/leaderboard/LeaderboardButtonScript.h"
#include "ui/frontend/leaderboard/LeaderboardServices.h"

#include "framework/core/BaseModel.h"
#include "framework/storage/LocalStorage.h"
#include "framework/util/Util.h"
#include "profile/PlayerProfile.h"
#include "server/QuormKodranTarvoApi.h"
#include "server/social/FacebookPictureDownloader.h"

#include "platform/widgets/UIButton.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Orvel::Api::Leaderboard;
using Orvel::Core::DocRef;
using Page = LeaderboardScript::Page;

// Two players called Mira: the first is somebody else, the second carries
// the viewer's id (the server sends the real id on the viewer's row only).
constexpr const char* kNamesakes = R"({"pg":1,"rp":50,"lb":[
    {"id":"","nm":"Mira","gd":{"pts":900},"eq":{"out":"out_other"}},
    {"id":"p-42","nm":"Mira","gd":{"pts":700},"eq":{}},
    {"id":"","nm":"Tovo","fbid":"1234567","gd":{"pts":650},"eq":{}}]})";

// Wraps the JSON the way a server reply arrives. A Page left empty, with no document at all, is
// how the tests express a failed request.
Page MakePage(const char* json) { return std::make_shared<Leaderboard>(DocRef::Make(Orvel::Core::Json::parse(json))); }

class LeaderboardScriptTest : public ListFixture {
protected:
    // One recorded request. Its position in asked is the order of sending, which the tests use to
    // pick the reply to deliver.
    struct Asked {
        std::string tab;
        Orvel::Api::QuormKodranTarvoApi::PageCallback answer;
    };

    void SetUp() override
    {
        ListFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        Orvel::Api::QuormKodranTarvoApi::ResetForTests();
        PlayerProfile::SetPlayerId("p-42");
        PlayerProfile::SetPlayerName("Mira");
        PlayerProfile::SetMaxDistance(321);
        // Picture downloads are swallowed and their callback is dropped, so rows are checked by
        // their avatar address and not by an image.
        PictureDownloader::Instance().fetch = [](const std::string&, PictureDownloader::PictureCallback) {};
        PictureDownloader::Instance().reachable = [] { return true; };

        LeaderboardServices::Reset();
        LeaderboardServices& services = LeaderboardServices::Get();
        // Builds one recorder for each tab. The inner lambda copies the tab name, since the outer
        // parameter is gone by the time a request comes. The two checks inside run on every
        // request: page 1, with 50 rows.
        const auto record = [this](std::string tab) {
            return [this, tab](int page, int rows, Orvel::Api::QuormKodranTarvoApi::PageCallback answer) {
                EXPECT_EQ(page, 1);
                EXPECT_EQ(rows, 50);
                asked.push_back({tab, std::move(answer)});
            };
        };
        services.weekly = record("weekly");
        services.allTime = record("alltime");
        services.friends = record("friends");
        // Both states are read from the fixture's members at each call, so a test can go online or
        // log in halfway through.
        services.internetReachable = [this] { return online; };
        services.facebookLoggedIn = [this] { return loggedIn; };
        // An outfit request without an id means the player's own look and is noted as "own".
        services.showOutfit = [this](const std::optional<std::string>& id) { outfits.push_back(id.value_or("own")); };

        Build(600.0f, kLeaderRow);
        // The list starts hidden, so its being active later proves that a page was shown.
        list->gameObject()->SetActive(false);

        panel = Engine::GameObject::Create("LeaderboardPanel", &rootObject->transform());
        // Kept off until Open, so that the script wakes with the buttons, labels and list assigned
        // below already in place.
        panel->SetActive(false);
        script = panel->AddComponent<LeaderboardScript>();
        script->WeeklyButton = Tab("Weekly");
        script->AllTimeButton = Tab("AllTime");
        script->FriendsButton = Tab("Friends");
        script->TableList = list;
        script->NameLabel = AddLabel(panel);
        script->ScoreLabel = AddLabel(panel);
        script->Status = Engine::GameObject::Create("Status", &panel->transform());
        script->StatusLabel = AddLabel(script->Status.get());
        script->FacebookConnectObject = Engine::GameObject::Create("Connect", &panel->transform());
        script->FacebookConnectObject->SetActive(false);
    }
    void TearDown() override
    {
        LeaderboardServices::Reset();
        Orvel::Api::QuormKodranTarvoApi::ResetForTests();
        ListFixture::TearDown();
    }

    // A tab button whose two states have different sprite names. SpriteOf reads the name back,
    // which is how a test sees the selected tab.
    Engine::GameObject* Tab(const std::string& name)
    {
        auto* go = Engine::GameObject::Create(name, &panel->transform());
        go->AddComponent<Engine::UISprite>();
        auto* look = go->AddComponent<LabelButton>();
        look->Button = go->AddComponent<Engine::UIButton>();
        look->SelectedSpriteName = "On";
        look->UnselectedSpriteName = "Off";
        return go;
    }
    static std::string SpriteOf(const Engine::ObjectRef<Engine::GameObject>& tab)
    {
        return tab->GetComponent<Engine::UIButton>()->normalSprite;
    }
    void Open()
    {
        panel->SetActive(true);
        Frames(1);
    }
    void Close()
    {
        script->CloseButtonTapped();
        Frames(1);
    }
    // Delivers the reply to one request; at() throws if it was not made. The callback is moved out
    // first, so that a new request recorded during the call can't relocate the callback while it
    // runs. The frame afterwards lets the rows be drawn.
    void Answer(std::size_t which, Page page)
    {
        auto answer = std::move(asked.at(which).answer);
        answer(std::move(page));
        Frames(1);
    }
    // Positions count from 0, while the rank in the row's label counts from 1. Null when no cell
    // stands for that position, so tests check it before reading labels.
    InfiniteItemStyleValue1* Row(int position) const
    {
        Engine::GameObject* cell = CellAt(position);
        return cell ? cell->GetComponent<InfiniteItemStyleValue1>() : nullptr;
    }
    // Looks for strong green with little blue instead of one exact colour. Plain white fails
    // because its blue is 1.
    static bool IsHighlight(Engine::Color c) { return c.b < 0.5f && c.g > 0.8f; }

    Engine::GameObject* panel = nullptr;
    LeaderboardScript* script = nullptr;
    std::vector<Asked> asked;
    std::vector<std::string> outfits;
    bool online = true;
    bool loggedIn = false;
};

}  // namespace

// The header is filled from the local profile before any reply, so the score reads 321, the stored
// best distance. The list must wait for the page.
TEST_F(LeaderboardScriptTest, OpeningShowsThePlayerAndAsksForTheWeeklyPage)
{
    Open();
    EXPECT_EQ(script->NameLabel->text(), "Mira");
    EXPECT_EQ(script->ScoreLabel->text(), "Score : 321");
    EXPECT_EQ(outfits, std::vector<std::string>{"own"});
    EXPECT_EQ(SpriteOf(script->WeeklyButton), "On");
    EXPECT_EQ(SpriteOf(script->AllTimeButton), "Off");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].tab, "weekly");
    EXPECT_FALSE(list->gameObject()->activeSelf());

    Answer(0, MakePage(kNamesakes));
    EXPECT_TRUE(list->gameObject()->activeSelf());
    ASSERT_NE(Row(2), nullptr);
    EXPECT_EQ(Row(2)->label->text(), "Tovo");
    EXPECT_EQ(Row(2)->SubTextLabel->text(), "650");
    EXPECT_EQ(Row(2)->IndexLabel->text(), "3");
    EXPECT_EQ(Row(2)->AvatarURL, FacebookPictureDownloader::AvatarURL("1234567"));
}

// Rows 0 and 1 share the name Mira, and only row 1 has the id p-42. A match by name would light up
// both.
TEST_F(LeaderboardScriptTest, TheOwnRowIsTheOneWithThePlayersIdNotANamesake)
{
    Open();
    Answer(0, MakePage(kNamesakes));
    ASSERT_NE(Row(0), nullptr);
    ASSERT_NE(Row(1), nullptr);
    EXPECT_EQ(Row(0)->label->text(), "Mira");
    EXPECT_FALSE(IsHighlight(Row(0)->backgroundSprite->color()));
    EXPECT_TRUE(IsHighlight(Row(1)->backgroundSprite->color()));
    EXPECT_FALSE(IsHighlight(Row(2)->backgroundSprite->color()));

    // The namesake's details are theirs: their score, their outfit, their id.
    script->ItemClicked(0);
    EXPECT_EQ(script->ScoreLabel->text(), "Score : 900");
    EXPECT_EQ(outfits.back(), "own") << "no wardrobe here: the namesake's outfit is unknown, not the player's";
    EXPECT_NE(script->currentPlayerId, "p-42");
    script->ItemClicked(1);
    EXPECT_EQ(script->ScoreLabel->text(), "Score : 700");
    EXPECT_EQ(script->currentPlayerId, "p-42");
}

// Pages are cached for one opening. The counts follow from that: the first opening asks for
// weekly, all-time makes 2, going back and forth adds nothing, closing drops the pages, and the
// reopened screen asks for weekly (3) and all-time (4) anew.
TEST_F(LeaderboardScriptTest, EachOpeningAsksEachTabOnceAndThenShowsItsPage)
{
    struct Step {
        const char* tab;  // tapped, or "close" / "open"
        std::size_t askedAfter;
    };
    Open();
    const Step steps[] = {{"alltime", 2}, {"weekly", 2}, {"alltime", 2}, {"close", 2}, {"open", 3}, {"alltime", 4}};
    for (const Step& s : steps) {
        const std::string tab = s.tab;
        if (tab == "close") {
            Close();
        } else if (tab == "open") {
            Open();
        } else {
            script->LeaderboardButtonTapped(tab == "weekly" ? script->WeeklyButton.get() : script->AllTimeButton.get());
        }
        EXPECT_EQ(asked.size(), s.askedAfter) << tab;
        // Pending replies are delivered only after the count is checked, so the count belongs to
        // the step alone, and the pages are cached before the next one.
        for (std::size_t i = 0; i < asked.size(); ++i) {
            if (asked[i].answer) {
                Answer(i, MakePage(kNamesakes));
            }
        }
    }
    EXPECT_EQ(asked[2].tab, "weekly");
    // A cached page goes to the table at once.
    script->LeaderboardButtonTapped(script->WeeklyButton.get());
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_EQ(script->CurrentLeaderboard, script->CurrentWeeklyLeaderboard);
}

// A reply belongs to the tab that asked, not to the tab on screen. Closing clears the weekly page,
// but the all-time reply that comes afterwards is still kept. The next opening therefore makes one
// new request, for weekly, and the total stops at 3 when the all-time tab is tapped.
TEST_F(LeaderboardScriptTest, ALateReplyIsKeptForItsOwnTabEvenAfterClosing)
{
    Open();
    script->LeaderboardButtonTapped(script->AllTimeButton.get());
    ASSERT_EQ(asked.size(), 2u);
    // The weekly page comes while the all-time tab is up: it fills the
    // table and stays the weekly page.
    Answer(0, MakePage(kNamesakes));
    EXPECT_TRUE(list->gameObject()->activeSelf());
    EXPECT_NE(script->CurrentWeeklyLeaderboard, nullptr);
    EXPECT_EQ(script->CurrentGlobalLeaderboard, nullptr);

    Close();
    EXPECT_EQ(script->CurrentWeeklyLeaderboard, nullptr);
    Answer(1, MakePage(kNamesakes));
    EXPECT_NE(script->CurrentGlobalLeaderboard, nullptr);
    Open();
    script->LeaderboardButtonTapped(script->AllTimeButton.get());
    EXPECT_EQ(asked.size(), 3u) << "the late all-time page serves the next opening";
}

// Covers no page at all and a page with zero rows. Neither is cached, so the second round asks
// again, and the newest request is the one answered.
TEST_F(LeaderboardScriptTest, AFailedOrEmptyPageChangesNothing)
{
    for (Page page : {Page{}, MakePage(R"({"pg":1,"rp":50,"lb":[]})")}) {
        Open();
        Answer(asked.size() - 1, page);
        EXPECT_FALSE(list->gameObject()->activeSelf());
        EXPECT_EQ(script->CurrentWeeklyLeaderboard, nullptr);
        EXPECT_EQ(script->CurrentLeaderboard, nullptr);
        Close();
    }
}

// The three blocked states in turn. Offline sends nothing, not even the weekly request. Online but
// logged out, the friends tab shows the connect object and the count stays at the one weekly
// request. Logged in, the same tap hides it and sends the second.
TEST_F(LeaderboardScriptTest, OfflineOrLoggedOutTheScreenSaysSoAndAsksNothing)
{
    online = false;
    Open();
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(script->Status->activeSelf());
    EXPECT_EQ(script->StatusLabel->text(), "No leaderboard found.\nPlease check internet connection.");
    Close();

    online = true;
    Open();
    EXPECT_FALSE(script->Status->activeSelf());
    script->LeaderboardButtonTapped(script->FriendsButton.get());
    EXPECT_EQ(asked.size(), 1u) << "the friends board needs a Facebook login";
    EXPECT_TRUE(script->FacebookConnectObject->activeSelf());

    loggedIn = true;
    script->LeaderboardButtonTapped(script->FriendsButton.get());
    EXPECT_FALSE(script->FacebookConnectObject->activeSelf());
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].tab, "friends");
}

// Handlers attached on every opening would pile up: after four openings one click would ask for
// four outfits. The list is cleared just before the click, because opening the screen records an
// outfit too.
TEST_F(LeaderboardScriptTest, ReopeningAttachesTheRowHandlersOnce)
{
    for (int i = 0; i < 3; ++i) {
        Open();
        Close();
    }
    Open();
    Answer(asked.size() - 1, MakePage(kNamesakes));
    outfits.clear();
    list->itemClicked(2);
    EXPECT_EQ(outfits.size(), 1u);
}

// The fraction is cut, not rounded: 2.9 gives x2, where rounding would promise x3.
TEST(LeaderboardButtonScriptTest, TheMultiplierIsCutToAWholeNumber)
{
    for (const auto& [multiplier, text] : {std::pair{2.9f, "x2"}, std::pair{1.0f, "x1"}, std::pair{30.0f, "x30"}}) {
        EXPECT_EQ(LeaderboardButtonScript::MultiplierText(multiplier), text);
    }
    EXPECT_EQ(LeaderboardScript::ModelScale("QV"), 60.0f);
    EXPECT_EQ(LeaderboardScript::ModelScale("ZN"), 70.0f);
}
