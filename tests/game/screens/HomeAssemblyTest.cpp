// The home screen as the game builds it: on a tall phone every shown button
// sits on the screen apart from the others, play is big enough for a thumb,
// and a real tap on play leaves the home and asks for the run.

#include "game/screens/HomeAssembly.h"

#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/home/MainPanelScript.h"

#include "framework/storage/LocalStorage.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UIWidget.h"
#include "profile/PlayerProfile.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds the home panel on an empty profile, then checks it in two ways: by comparing the boxes of
// its widgets, and by feeding mouse input and counting what the panel asks of HomeServices. The
// tap tests replace entries in HomeServices after the build, so the build's own wiring has to come
// first. Profile, services and screen size are shared statics, which is why SetUp resets or saves
// them and TearDown puts them back.
class HomeAssemblyTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Storage is emptied before the profile's statics are reset, so progress saved by an
        // earlier test cannot be read back and change which buttons show.
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        HomeServices::Reset();
        savedW_ = Engine::Screen::width;
        savedH_ = Engine::Screen::height;
        Engine::Screen::width = 540;
        Engine::Screen::height = 960;
        Engine::UIRoot::SetSafeInsets(0, 0, 0, 0);
        Engine::UICamera::Reset();
        auto* uiRoot = Engine::GameObject::Create("UI Root");
        uiRoot->AddComponent<Engine::UIRoot>();
        panel = HomeAssembly::Build(uiRoot);
        home = panel->GetComponent<MainPanelScript>();
        Frames(2);
    }
    void TearDown() override
    {
        // Both of these globals refer to the panel built for this test, so they are cleared before
        // the base teardown and the next test cannot pick up the old one.
        RunUILinks::home.Reset();
        MainPanelScript::instance = nullptr;
        HomeServices::Reset();
        EngineFixture::TearDown();
        Engine::Screen::width = savedW_;
        Engine::Screen::height = savedH_;
        PlayerProfile::ResetStaticState();
    }

    // Edges in the order left, bottom, right, top, with y growing upwards, so b is less than t for
    // a widget with any height.
    struct Box {
        std::string name;
        float l, b, r, t;
    };
    // Takes two opposite corners, 0 for left and bottom and 2 for right and top. The object must
    // carry a UIWidget, as the result of the lookup is used unchecked.
    static Box BoxOf(const Engine::GameObject* go)
    {
        const auto c = go->GetComponent<Engine::UIWidget>()->worldCorners();
        return {go->name(), c[0].x, c[0].y, c[2].x, c[2].y};
    }
    // Compares every box with every other, so an overlapping pair is reported from both sides. A
    // box is told from itself by address, which works because both loops take references into the
    // same vector; two entries with equal edges still count as overlapping.
    static void ExpectOnScreenAndApart(const std::vector<Box>& shown, float w, float h)
    {
        for (const Box& a : shown) {
            EXPECT_GE(a.l, 0.0f) << a.name;
            EXPECT_GE(a.b, 0.0f) << a.name;
            EXPECT_LE(a.r, w) << a.name;
            EXPECT_LE(a.t, h) << a.name;
            for (const Box& o : shown) {
                if (&a != &o) {
                    // One separating side is enough, and shared edges pass: boxes spanning 0..100
                    // and 100..200 across are apart whatever their heights.
                    const bool apart = a.r <= o.l || o.r <= a.l || a.t <= o.b || o.t <= a.b;
                    EXPECT_TRUE(apart) << a.name << " overlaps " << o.name;
                }
            }
        }
    }

    Engine::GameObject* panel = nullptr;
    MainPanelScript* home = nullptr;
    int savedW_ = 0;
    int savedH_ = 0;
};

}  // namespace

TEST_F(HomeAssemblyTest, OnATallPhoneTheShownButtonsFitTheScreenApartAndPlayTakesAThumb)
{
    ASSERT_NE(home, nullptr);
    // Building the panel must also register it as the run UI's home link, with no further call
    // from the test.
    EXPECT_EQ(RunUILinks::home.get(), home);
    const Engine::UIWidget* play = home->StartButton->GetComponent<Engine::UIWidget>();
    EXPECT_GE(play->width(), 120);
    EXPECT_GE(play->height(), 120);

    std::vector<Box> shown;
    for (const char* name : {"StartButton", "SettingsButton", "StoryButton", "Title", "CoinCounter",
                             "MirselCounter", "FreeVideoButton"}) {
        // A missing child becomes a null object here, so the assertion can name it instead of the
        // test crashing on the lookup.
        const Engine::Transform* found = panel->transform().Find(name);
        const Engine::GameObject* go = found ? found->gameObject() : nullptr;
        ASSERT_NE(go, nullptr) << name;
        // Every listed name must exist, but only those showing take part in the layout check,
        // since a hidden button may share its place with another.
        if (go->activeInHierarchy()) {
            shown.push_back(BoxOf(go));
        }
    }
    ExpectOnScreenAndApart(shown, 540.0f, 960.0f);
}

// Every button of the side columns at once (endless mode, a free video and
// an offer showing): each column stacks what shows, shrunk to fit above the
// corner art, at a small, the default and a large phone.
TEST_F(HomeAssemblyTest, WithEveryColumnButtonShowingNoneLandsOnAnother)
{
    // The same panel goes through all three sizes, so each pass also checks that the layout
    // follows a change of screen size and not just a fresh build.
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{720, 1280}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Engine::Screen::width = w;
        Engine::Screen::height = h;
        for (const auto* slot : {&home->FreeVideoButton, &home->MissionsButton, &home->StationsButton,
                                 &home->FreeGiftButton, &home->StoreButton, &home->MeButton,
                                 &home->LeaderboardButton, &home->FrisbeeOfferButton}) {
            (*slot)->SetActive(true);
        }
        // A frame to lay the columns out, one for the buttons' anchors, one for their lines'.
        Frames(3);
        std::vector<Box> shown;
        // The order of this list matters below: the first eight names are the column buttons and
        // index 10 is StartButton. A name added or moved here means changing those indexes too.
        for (const char* name : {"FreeVideoButton", "MissionsButton", "StationsButton", "FreeGiftButton",
                                 "StoreButton", "MeButton", "LeaderboardButton", "FrisbeeOfferButton",
                                 "SettingsButton", "StoryButton", "StartButton", "Title"}) {
            const Engine::Transform* found = panel->transform().Find(name);
            ASSERT_NE(found, nullptr) << name;
            ASSERT_TRUE(found->gameObject()->activeInHierarchy()) << name;
            shown.push_back(BoxOf(found->gameObject()));
        }
        // A two-line button's second line sits in its lower half.
        for (const auto& [button, line] : {std::pair{home->FrisbeeOfferButton.get(),
                                                     home->FrisbeeOfferButtonTimerLabel->gameObject()},
                                           std::pair{home->FreeVideoButton.get(), home->FreeVideoButtonLabel.get()}}) {
            const Box outer = BoxOf(button);
            const Box inner = BoxOf(line);
            const float x = (inner.l + inner.r) / 2.0f;
            const float y = (inner.b + inner.t) / 2.0f;
            // The line's centre is tested, not its whole box: in a button spanning 100..200
            // upwards, it must lie above 100 and below 150.
            EXPECT_TRUE(x > outer.l && x < outer.r && y > outer.b && y < (outer.b + outer.t) / 2.0f)
                << inner.name << " is not in the lower half of " << outer.name;
        }
        // Play is round art: the columns keep out of its circle, not its square.
        const Box play = shown[10];
        const float cx = (play.l + play.r) / 2.0f;
        const float cy = (play.b + play.t) / 2.0f;
        const float radius = (play.r - play.l) / 2.0f;
        for (std::size_t i = 0; i < 8; ++i) {
            const Box& b = shown[i];
            // Distance from play's centre to the nearest point of the box, zero along an axis
            // where the centre lies within the box's span. With the centre at 270 and a box
            // spanning 400..500, dx is 130; with dy 50 the squared distance is 19400, clear of a
            // radius of 130, whose square is 16900.
            const float dx = std::max({b.l - cx, 0.0f, cx - b.r});
            const float dy = std::max({b.b - cy, 0.0f, cy - b.t});
            EXPECT_GE(dx * dx + dy * dy, radius * radius) << b.name << " reaches into play";
        }
        // Play leaves the list because a column button may enter the empty corners of its square,
        // which the box comparison would report as an overlap.
        shown.erase(shown.begin() + 10);
        ExpectOnScreenAndApart(shown, static_cast<float>(w), static_cast<float>(h));
    }
}

TEST_F(HomeAssemblyTest, ATapOnPlayOpensTheLevelMap)
{
    // The build's own handler is checked before a counter replaces it; with the counter in place,
    // no real map opens in this test.
    ASSERT_TRUE(HomeServices::Get().showMap) << "the game fills the map seam";
    int maps = 0;
    HomeServices::Get().showMap = [&](bool) { ++maps; };
    const Box play = BoxOf(home->StartButton.get());
    Engine::Input::FeedMousePosition({(play.l + play.r) / 2.0f, (play.b + play.t) / 2.0f});
    // Press and release are fed in separate frames so that the UI sees the button go down and then
    // up, which makes a tap.
    Engine::Input::FeedMouseButton(0, true);
    Frames(1);
    Engine::Input::FeedMouseButton(0, false);
    Frames(1);
    EXPECT_EQ(maps, 1);
    EXPECT_FALSE(home->StartButton->activeSelf()) << "the home's buttons make way for the map";
}

TEST_F(HomeAssemblyTest, WithoutTheMapATapOnPlayLeavesTheHomeAndAsksForTheRun)
{
    // With no map handler set, a tap on play has to take the other route, straight to
    // playRequested.
    HomeServices::Get().showMap = nullptr;
    int plays = 0;
    HomeServices::Get().playRequested = [&] { ++plays; };
    const Box play = BoxOf(home->StartButton.get());
    Engine::Input::FeedMousePosition({(play.l + play.r) / 2.0f, (play.b + play.t) / 2.0f});
    Engine::Input::FeedMouseButton(0, true);
    Frames(1);
    Engine::Input::FeedMouseButton(0, false);
    Frames(1);
    // The tap only starts the departure. The request for the run and the hiding of the panel are
    // checked 60 frames later, and the count of one also shows that the request is not repeated on
    // each frame of the way out.
    EXPECT_TRUE(home->ShouldMoveOutTrain);
    Frames(60);
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(panel->activeSelf());
}
