/*
 * Feeds raw input events into the static Input state and checks what a component's Update, or a
 * direct query, then sees frame by frame. Two tests feed between calls to Frames; the last opens
 * and closes its frames by hand with BeginFrame and EndFrame.
 */
#include "support/EngineFixture.h"

using namespace Engine;

class InputTest : public EngineFixture {};

TEST_F(InputTest, KeyDownAndUpLastExactlyOneFrame)
{
    struct Reader : Component {
        std::vector<std::string> seen;
        void Update() override
        {
            std::string s;
            s += Input::GetKeyDown(KeyCode::LeftArrow) ? "D" : "-";
            s += Input::GetKey(KeyCode::LeftArrow) ? "H" : "-";
            s += Input::GetKeyUp(KeyCode::LeftArrow) ? "U" : "-";
            seen.push_back(s);
        }
    };
    auto* r = GameObject::Create("r")->AddComponent<Reader>();
    Frames(1);
    // Fed between frames, so the press first shows in the second Update: D with H, then H alone
    // for two frames, then U without H.
    Input::FeedKey(KeyCode::LeftArrow, true);
    Frames(3);
    Input::FeedKey(KeyCode::LeftArrow, false);
    Frames(2);
    EXPECT_EQ(r->seen, (std::vector<std::string>{"---", "DH-", "-H-", "-H-", "--U", "---"}));
}

TEST_F(InputTest, TouchPhasesBeganMovedStationaryEnded)
{
    std::vector<TouchPhase> phases;
    struct Reader : Component {
        std::vector<TouchPhase>* out = nullptr;
        void Update() override
        {
            if (Input::touchCount() > 0) {
                out->push_back(Input::GetTouch(0).phase);
            }
        }
    };
    GameObject::Create("r")->AddComponent<Reader>()->out = &phases;
    Input::FeedTouch(0, TouchPhase::Began, {100, 100});
    Frames(1);
    Input::FeedTouch(0, TouchPhase::Moved, {140, 100});
    Frames(1);
    // Nothing is fed before this frame, and the resting touch turns from Moved to Stationary.
    Frames(1);
    Input::FeedTouch(0, TouchPhase::Ended, {150, 100});
    Frames(1);
    // The ended touch is gone by now, so five frames record four phases.
    Frames(1);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                               TouchPhase::Ended}));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseButtonDownIsOneFrame)
{
    Input::FeedMouseButton(0, true);
    Input::FeedMousePosition({5, 6});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{5, 6}));
    Input::EndFrame();
    // No new feed: the down edge has passed, but the button still counts as held.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::EndFrame();
}
