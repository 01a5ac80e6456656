/*
 * Feeds hand-built SDL events to SdlInput and checks what a component then reads from Input. An
 * event goes in through Translate, or through SDL's own queue and Pump; Frames then runs the
 * engine, and Probe records one entry per Update. SetUp already runs one frame, so entry 0 is the
 * idle state and entry 1 is the first frame after a test's own events. Pause, focus and resize go
 * to a listener and quit goes to Application, and these are checked without running a frame.
 */
#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"
#include "platform/render/SdlInput.h"
#include "support/EngineFixture.h"

#include <SDL.h>

using namespace Engine;

namespace {

// What a component sees of the input, frame by frame.
struct Probe : Component {
    // The five lists grow together, one entry per Update, so the same index in each means the same
    // frame.
    std::vector<std::string> keys;
    std::vector<std::string> touches;
    std::vector<Vector2> mouse;
    std::vector<bool> buttonDown;
    std::vector<std::string> text;
    void Update() override
    {
        std::string k;
        // Three fixed places for down, held and up: "DH-" is the frame of the press, "-H-" a held
        // frame and "--U" the release.
        k += Input::GetKeyDown(KeyCode::LeftArrow) ? "D" : "-";
        k += Input::GetKey(KeyCode::LeftArrow) ? "H" : "-";
        k += Input::GetKeyUp(KeyCode::LeftArrow) ? "U" : "-";
        keys.push_back(k);
        std::string t;
        for (const Touch& touch : Input::touches()) {
            t += std::to_string(touch.fingerId);
            // The phase value indexes the letters, so this depends on the enum running began,
            // moved, stationary, ended, cancelled from 0. Two fingers give text such as "0E1M":
            // finger 0 ended, finger 1 moved.
            t += "BMSEC"[static_cast<int>(touch.phase)];
        }
        touches.push_back(t);
        mouse.push_back(Input::mousePosition());
        buttonDown.push_back(Input::GetMouseButtonDown(0));
        text.push_back(Input::inputString());
    }
};

SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scan = SDL_SCANCODE_UNKNOWN)
{
    // Zeroing the event leaves key.repeat at 0, so it counts as a fresh press unless a test sets
    // it.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scan;
    return e;
}

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    // Tells a real mouse from the copies SDL makes of touches, which carry SDL_TOUCH_MOUSEID here.
    e.button.which = which;
    return e;
}

SDL_Event MouseMove(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    // Finger positions are fractions of the window from 0 to 1, unlike mouse positions, which are
    // in window points.
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Window(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class SdlInputTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // A window of 200x400 points drawn at twice the density.
        input_.SetSurfaceSize(200, 400, 400, 800);
        probe_ = GameObject::Create("probe")->AddComponent<Probe>();
        Frames(1);
    }
    void TearDown() override
    {
        // The quit request is application-wide, and the quit test expects it to be unset at the
        // start.
        Application::ClearQuitRequest();
        EngineFixture::TearDown();
    }
    SdlInput input_;
    Probe* probe_ = nullptr;
};

}  // namespace

TEST_F(SdlInputTest, KeyEventsAreDownAndUpForExactlyOneFrame)
{
    input_.Translate(Key(SDL_KEYDOWN, SDLK_LEFT));
    Frames(1);
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_LEFT);
    repeat.key.repeat = 1;
    input_.Translate(repeat);  // held keys repeat; not a new press
    // Both frames must read "-H-": the repeat event neither starts a new press nor ends the hold.
    Frames(2);
    input_.Translate(Key(SDL_KEYUP, SDLK_LEFT));
    Frames(2);
    EXPECT_EQ(probe_->keys, (std::vector<std::string>{"---", "DH-", "-H-", "-H-", "--U", "---"}));
}

TEST_F(SdlInputTest, KeysMapToTheGamesKeyCodes)
{
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scan;
        KeyCode expected;
    };
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, KeyCode::A},           {SDLK_d, SDL_SCANCODE_D, KeyCode::D},
        {SDLK_w, SDL_SCANCODE_W, KeyCode::W},           {SDLK_s, SDL_SCANCODE_S, KeyCode::S},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KeyCode::Return},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, KeyCode::Escape},  // the phone's back key
        {SDLK_UP, SDL_SCANCODE_UP, KeyCode::UpArrow},   {SDLK_7, SDL_SCANCODE_7, KeyCode::Alpha7},
        {SDLK_F12, SDL_SCANCODE_F12, KeyCode::F12},     {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, KeyCode::None},
    };
    for (const Case& c : cases) {
        // MapKey is static, so this needs no events or frames. Keys the engine has no code for,
        // such as Caps Lock, map to None.
        EXPECT_EQ(SdlInput::MapKey(c.sym, c.scan), c.expected) << SDL_GetKeyName(c.sym);
    }
}

TEST_F(SdlInputTest, LeftMouseButtonIsAlsoFingerZeroWithPixelsFromTheBottom)
{
    input_.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 100));
    Frames(1);
    input_.Translate(MouseMove(60, 90));
    Frames(1);
    // A frame without a new event turns the finger from moved to stationary, the "0S" entry.
    Frames(1);
    input_.Translate(MouseButton(SDL_MOUSEBUTTONUP, 70, 80));
    // The first frame reports the finger as ended, and the second shows it gone from the list.
    Frames(2);
    EXPECT_EQ(probe_->touches, (std::vector<std::string>{"", "0B", "0M", "0S", "0E", ""}));
    EXPECT_EQ(probe_->buttonDown, (std::vector<bool>{false, true, false, false, false, false}));
    // (50, 100) points from the top of a 400-point window at double density.
    EXPECT_EQ(probe_->mouse[1], (Vector2{100, 600}));
    // Points are doubled and y is flipped within 800 pixels: 60 * 2 = 120 and 800 - 90 * 2 = 620.
    EXPECT_EQ(probe_->mouse[2], (Vector2{120, 620}));
    // No move event came before the release, so the button event's own position must update the
    // pointer: 70 * 2 = 140 and 800 - 80 * 2 = 640.
    EXPECT_EQ(probe_->mouse[4], (Vector2{140, 640}));
}

TEST_F(SdlInputTest, FingersGetSmallIdsAndMouseMadeFromTouchIsNotASecondFinger)
{
    // SDL's ids can be any number. The engine sees the lowest free one, so 9001 becomes 0 and 42
    // becomes 1.
    input_.Translate(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    input_.Translate(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    // SDL's mouse copies of the touch must not add finger 0 again.
    input_.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 100, SDL_TOUCH_MOUSEID));
    Frames(1);
    input_.Translate(Finger(SDL_FINGERUP, 9001, 0.25f, 0.3f));
    input_.Translate(Finger(SDL_FINGERMOTION, 42, 0.6f, 0.5f));
    Frames(1);
    input_.Translate(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));  // reuses the freed id 0
    Frames(1);
    EXPECT_EQ(probe_->touches[1], "0B1B");
    EXPECT_EQ(probe_->touches[2], "0E1M");
    // The list keeps order of arrival, not id, so the new finger 0 comes after finger 1.
    // GetTouch(1) below takes a list index and returns that new finger, pressed at (0.1, 0.1): 0.1
    // * 400 = 40 and 800 - 0.1 * 800 = 720.
    EXPECT_EQ(probe_->touches[3], "1S0B");
    EXPECT_TRUE(probe_->buttonDown[1]);  // the mouse button still reads as pressed
    // Normalised (0.25, 0.25) from the top of an 800-pixel-high surface.
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{40, 720}));
}

TEST_F(SdlInputTest, MouseTouchesFromSdlAreIgnored)
{
    // The reverse of the mouse copies above: a touch SDL made from the mouse. The mouse button
    // already acts as finger 0, so taking this too would count one press twice.
    input_.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    Frames(1);
    EXPECT_EQ(probe_->touches.back(), "");
}

TEST_F(SdlInputTest, TextWheelAndQuitReachTheEngine)
{
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "é1", sizeof text.text.text);
    input_.Translate(text);
    Frames(1);
    // A second frame with no text event, to show that typed text lasts for one frame only.
    Frames(1);
    EXPECT_EQ(probe_->text[1], "é1");
    EXPECT_EQ(probe_->text[2], "");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(Application::quitRequested());
    input_.Translate(quit);
    // No frame has run since the event, so Translate itself must raise the request.
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(SdlInputTest, MinimiseAndFocusBecomePauseAndFocusOnce)
{
    std::vector<std::string> log;
    // The callbacks are given in the order pause, focus, resize, and all write to one log so their
    // relative order can be checked too.
    input_.SetListener({[&](bool p) { log.push_back(p ? "pause" : "resume"); },
                        [&](bool f) { log.push_back(f ? "focus" : "blur"); }, [&] { log.push_back("resize"); }});
    input_.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    input_.Translate(Window(SDL_WINDOWEVENT_MINIMIZED));
    input_.Translate(Window(SDL_WINDOWEVENT_MINIMIZED));  // already paused
    input_.Translate(Window(SDL_WINDOWEVENT_HIDDEN));     // SDL does this while starting up
    input_.Translate(Window(SDL_WINDOWEVENT_RESTORED));
    input_.Translate(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    input_.Translate(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    // The restore above ended the first pause, so going to the background counts as a new one and
    // is logged again.
    input_.Translate(bg);
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus", "resize", "pause"}));
}

// The real queue: events pushed into SDL come out of Pump.
TEST_F(SdlInputTest, PumpDrainsSdlsQueue)
{
    // Only the event subsystem is started, so the test needs no window or display.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event down = Key(SDL_KEYDOWN, SDLK_LEFT);
    // SDL_PushEvent copies the event and returns 1 when it was queued; 0 would mean a filter
    // dropped it.
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    SDL_Event press = MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    // One call must take both queued events, since the key and the touch are expected in the same
    // frame.
    input_.Pump();
    Frames(1);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_EQ(probe_->keys.back(), "DH-");
    EXPECT_EQ(probe_->touches.back(), "0B");
}
