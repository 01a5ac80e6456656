#pragma once
// A replay of player input from text, for tests and for checking the game
// from outside. One event a line: a time, then what happens ("1.5 swipe
// left", "2.0 key Up", "3 keydown Space", "3.4 keyup Space", "4 click 270
// 520", "4 tap 270 440"); blank lines and lines starting with '#' are skipped.
//
// The clock. By default times are seconds since the run started: the clock
// starts on the first frame the player is running (or at once when
// waitForRun is off) and follows scaled time, so it stands still while the
// game is paused. A line "clock launch" before the first event makes every
// time in the script count from launch instead: the clock starts on the
// script's first frame (the game's first) and follows real (unscaled) time,
// so it runs on through the splash, the home, pauses and the result screen,
// whose time scale is 0. ("clock run" names the default.) "@N" in place of
// the seconds is N frames after the clock started, which keeps counting
// either way. Events due in the same frame are fed in file order, timed ones
// first.
//
// A key is held for one frame, a swipe is a pointer drag over three frames.
// A click is the pointer pressed at a place and let go a frame later, in
// pixels from the bottom left (the engine's pointer space); a tap is the same
// press at a place in window pixels from the TOP left, as a player measures
// it on a screenshot of the window (y is turned over with the window's
// height when the tap is fed). Reading reports the first bad line, or a file
// that is not a regular file of at most 1 MiB, as an error text, logged with
// the component's tag. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Vector2.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class InputScript : public Engine::Component {
public:
    struct Event {
        enum class Kind { Key, KeyDown, KeyUp, Swipe, Click, Tap };
        float time = 0.0f;
        int frame = -1;  // frames after the clock started; -1 when timed in seconds
        Kind kind = Kind::Key;
        Engine::KeyCode key = Engine::KeyCode::None;
        Engine::Vector2 swipe;  // unit direction, bottom-left origin
        // Where a click (bottom-left origin) or a tap (top-left origin) lands, in pixels.
        Engine::Vector2 position;
    };

    // What the script's times count from (see above).
    enum class Clock { Run, Launch };

    // The most a script file may hold.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    // The key of a name: "Up", "UpArrow", "W", "Space", "Return", "Escape", "0"-"9".
    static std::optional<Engine::KeyCode> KeyNamed(std::string_view name);
    // Parses a whole script; on failure, error names the line and events is
    // partial. Events timed in seconds come first in time order, then those
    // timed in frames in frame order. The script's clock goes to `clock`
    // when given (Run when the script names none).
    static bool Parse(std::string_view text, std::vector<Event>& events, std::string& error,
                      Clock* clock = nullptr);

    // The text of a script file, or why it cannot be had: only a regular
    // file of at most kMaxFileBytes is read (any path: it is the tester's own
    // file), and never more than one byte past the limit.
    struct FileText {
        std::optional<std::string> value;
        std::string error;
        explicit operator bool() const { return value.has_value(); }
    };
    static FileText ReadScriptFile(const std::string& path);

    // Loads a script file through ReadScriptFile.
    bool LoadFile(const std::string& path);
    bool LoadText(std::string_view text);

    bool waitForRun = true;
    float swipeLength = 120.0f;  // pixels
    Engine::Vector2 swipeOrigin{320.0f, 240.0f};

    const std::string& error() const { return error_; }
    bool finished() const { return next_ >= framed_ && nextFramed_ >= events_.size() && pending_.empty(); }
    float clock() const { return clock_; }
    Clock clockKind() const { return clockKind_; }

    void Update() override;
    std::string TypeName() const override { return "InputScript"; }

private:
    // What is still to be fed in later frames (releases, swipe steps).
    struct Step {
        int frame = 0;  // frames from now
        Engine::Vector2 position;
        bool hasPosition = false;
        int mouseButton = -1;  // 0 pressed, 1 released
        Engine::KeyCode key = Engine::KeyCode::None;
        bool keyPressed = false;
    };
    void Feed(const Event& e);
    void RunSteps();

    std::vector<Event> events_;
    std::vector<Step> pending_;
    // Timed events are [0, framed_), framed ones [framed_, end); next_ walks
    // the first range, nextFramed_ the second.
    std::size_t framed_ = 0;
    std::size_t next_ = 0;
    std::size_t nextFramed_ = 0;
    std::string error_;
    float clock_ = 0.0f;
    Clock clockKind_ = Clock::Run;
    int frame_ = 0;
    bool started_ = false;
};
