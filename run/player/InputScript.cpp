/*
 * Parses a text script into events and feeds them to the engine's input as their times come. Parse
 * checks each line and sorts the result, timed events first and framed ones after; LoadText finds
 * the boundary between them, and Update walks each range with its own cursor. Feed starts an input
 * at once and queues what must follow, such as a release, as steps that RunSteps works off in
 * later frames. Within a frame the queued steps go before new events. Loading starts the script
 * afresh, and the clock is set to zero when Update first lets it begin.
 */
#include "run/player/InputScript.h"

#include "run/player/PlayerControllerScript.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

using Engine::KeyCode;

namespace {

constexpr std::size_t kMaxScriptBytes = InputScript::kMaxFileBytes;
// The byte limit alone would let more through: lines of 8 bytes such as "0 key a" with its newline
// fit 131072 times into 1 MiB.
constexpr std::size_t kMaxEvents = 100000;
// A drag straight up or down (no sideways movement at all) is no swipe, and
// one within a degree of vertical only counts to the right: lean a little.
constexpr float kVerticalLean = 0.04f;

std::string Lower(std::string_view s)
{
    std::string out(s);
    // Taken as unsigned char because tolower is undefined for negative values, which a plain char
    // may hold for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The words are views into the line, so they last only as long as the script text does. A carriage
// return counts as space, so files with Windows line ends parse the same.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

}  // namespace

std::optional<KeyCode> InputScript::KeyNamed(std::string_view name)
{
    const std::string n = Lower(name);
    if (n == "up" || n == "uparrow") {
        return KeyCode::UpArrow;
    }
    if (n == "down" || n == "downarrow") {
        return KeyCode::DownArrow;
    }
    if (n == "left" || n == "leftarrow") {
        return KeyCode::LeftArrow;
    }
    if (n == "right" || n == "rightarrow") {
        return KeyCode::RightArrow;
    }
    if (n == "space") {
        return KeyCode::Space;
    }
    if (n == "return" || n == "enter") {
        return KeyCode::Return;
    }
    if (n == "escape" || n == "back") {
        return KeyCode::Escape;
    }
    // Relies on the letter key codes being consecutive: "c" gives KeyCode::A plus 2. The digits
    // below work likewise from Alpha0.
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
    }
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    }
    return std::nullopt;
}

bool InputScript::Parse(std::string_view text, std::vector<Event>& events, std::string& error, Clock* clock)
{
    events.clear();
    error.clear();
    if (clock) {
        *clock = Clock::Run;
    }
    // LoadText can be given text that never went through ReadScriptFile, so the limit is checked
    // here as well.
    if (text.size() > kMaxScriptBytes) {
        error = "script is larger than 1 MiB";
        return false;
    }
    std::size_t lineNo = 0;
    std::size_t pos = 0;
    // A last line without a newline ends at text.size(), and pos then steps one past it, which
    // stops the loop. Text that does end in a newline gives one more empty line, which is skipped.
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        const auto words = Words(line);
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        // Returns false so that a caller can report and leave in one statement. The line number
        // counts blank and comment lines too, so it matches what an editor shows.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        if (Lower(words[0]) == "clock") {
            // One clock for the whole script: switching part-way would leave
            // the times before the line meaning something else.
            if (!events.empty()) {
                return fail("'clock' must come before the first event");
            }
            const std::string mode = words.size() == 2 ? Lower(words[1]) : std::string();
            if (mode != "launch" && mode != "run") {
                return fail("expected: clock launch, or clock run");
            }
            if (clock) {
                *clock = mode == "launch" ? Clock::Launch : Clock::Run;
            }
            continue;
        }
        // A line of one word leaves this empty and fails the word count below, so words[1] and
        // words[2] exist by the time they are read.
        const std::string placed = words.size() >= 2 ? Lower(words[1]) : std::string();
        const bool click = placed == "click" || placed == "tap";
        if (click && words.size() != 4) {
            return fail("expected: seconds, then " + placed + " X Y");
        }
        if (!click && words.size() != 3) {
            return fail("expected: seconds, then key/keydown/keyup NAME or swipe DIRECTION");
        }
        Event e;
        if (words[0][0] == '@') {
            const std::string_view n = words[0].substr(1);
            const auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), e.frame);
            // The number must use up the whole word: "@12x" stops at the x and is refused, and so
            // is a bare "@". A negative frame is refused because -1 marks an event timed in
            // seconds.
            if (n.empty() || ec != std::errc() || ptr != n.data() + n.size() || e.frame < 0) {
                return fail("bad frame '" + std::string(words[0]) + "'");
            }
        } else {
            const auto [ptr, ec] = std::from_chars(words[0].data(), words[0].data() + words[0].size(), e.time);
            // from_chars also accepts "inf" and "nan", hence the test for a finite value. An
            // infinite time would never come due.
            if (ec != std::errc() || ptr != words[0].data() + words[0].size() || !std::isfinite(e.time) ||
                e.time < 0.0f) {
                return fail("bad time '" + std::string(words[0]) + "'");
            }
        }
        const std::string verb = Lower(words[1]);
        if (click) {
            e.kind = verb == "tap" ? Event::Kind::Tap : Event::Kind::Click;
            float* at[] = {&e.position.x, &e.position.y};
            for (int i = 0; i < 2; ++i) {
                const std::string_view w = words[2 + i];
                const auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), *at[i]);
                if (ec != std::errc() || ptr != w.data() + w.size() || !std::isfinite(*at[i]) || *at[i] < 0.0f) {
                    return fail("bad place '" + std::string(w) + "'");
                }
            }
        } else if (verb == "swipe") {
            const std::string d = Lower(words[2]);
            e.kind = Event::Kind::Swipe;
            if (d == "left") {
                e.swipe = {-1.0f, 0.0f};
            } else if (d == "right") {
                e.swipe = {1.0f, 0.0f};
            } else if (d == "up") {
                // At the default length of 120 pixels this drags 4.8 to the right and 120 up,
                // about 87.7 degrees; down gives about -87.7.
                e.swipe = {kVerticalLean, 1.0f};
            } else if (d == "down") {
                e.swipe = {kVerticalLean, -1.0f};
            } else {
                return fail("unknown swipe direction '" + std::string(words[2]) + "'");
            }
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            const auto key = KeyNamed(words[2]);
            if (!key) {
                return fail("unknown key '" + std::string(words[2]) + "'");
            }
            e.key = *key;
            e.kind = verb == "key" ? Event::Kind::Key : verb == "keydown" ? Event::Kind::KeyDown : Event::Kind::KeyUp;
        } else {
            return fail("unknown event '" + std::string(words[1]) + "'");
        }
        if (events.size() >= kMaxEvents) {
            return fail("more than 100000 events");
        }
        events.push_back(e);
    }
    // Equal times keep their file order.
    const auto framed = std::stable_partition(events.begin(), events.end(), [](const Event& e) { return e.frame < 0; });
    // Each range is sorted by its own key, so "2 swipe left", "@5 key a", "1 key b" ends up as 1,
    // 2, @5.
    std::stable_sort(events.begin(), framed, [](const Event& a, const Event& b) { return a.time < b.time; });
    std::stable_sort(framed, events.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::LoadText(std::string_view text)
{
    // Both cursors and the queued steps go back to nothing before parsing, so no step of an
    // earlier script is fed into this one. Clearing started_ makes Update reset the clock and
    // frame count.
    next_ = 0;
    nextFramed_ = 0;
    framed_ = 0;
    pending_.clear();
    started_ = false;
    if (!Parse(text, events_, error_, &clockKind_)) {
        Engine::Debug::LogError("[InputScript] " + error_);
        // A failed parse leaves the events before the bad line in place; they are dropped so that
        // half a script is not played.
        events_.clear();
        return false;
    }
    // Parse has put the framed events last, so the first one marks the boundary. With none, it
    // equals the event count and the framed range is empty.
    framed_ = static_cast<std::size_t>(
        std::find_if(events_.begin(), events_.end(), [](const Event& e) { return e.frame >= 0; }) - events_.begin());
    nextFramed_ = framed_;
    return true;
}

bool InputScript::LoadFile(const std::string& path)
{
    auto text = ReadScriptFile(path);
    if (!text) {
        error_ = std::move(text.error);
        Engine::Debug::LogError("[InputScript] " + error_);
        // With no events, no steps and all cursors at zero, finished() is true after a failed
        // load.
        events_.clear();
        next_ = 0;
        nextFramed_ = 0;
        framed_ = 0;
        pending_.clear();
        return false;
    }
    return LoadText(*text.value);
}

InputScript::FileText InputScript::ReadScriptFile(const std::string& path)
{
    // Without O_NONBLOCK a FIFO with no writer would hold the open for ever;
    // nothing but a regular file is read, so the flag is cleared at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {std::nullopt, "cannot read " + path};
    }
    // Closes the descriptor on every return below, the error ones included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the open descriptor, not the path, so the answer is about the very file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        return {std::nullopt, "cannot read " + path};
    }
    if (!S_ISREG(info.st_mode)) {
        return {std::nullopt, path + " is not a regular file"};
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return {std::nullopt, "cannot read " + path};
    }
    // The size on disk may change under us, so the bound is on what is read:
    // one byte past the limit is enough to know the file is too big.
    std::string text(kMaxFileBytes + 1, '\0');
    std::size_t have = 0;
    // A read may return less than was asked for, so it is repeated until the end of the file or
    // until the buffer is full.
    while (have < text.size()) {
        const ssize_t got = ::read(fd, text.data() + have, text.size() - have);
        // A signal interrupted the read before it got any data; this is no error and the read is
        // tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return {std::nullopt, "cannot read " + path + ": " + std::strerror(errno)};
        }
        if (got == 0) {
            break;
        }
        have += static_cast<std::size_t>(got);
    }
    // Exactly 1048576 bytes pass; only a file that also fills the one extra byte is refused.
    if (have > kMaxFileBytes) {
        return {std::nullopt, path + " is larger than 1 MiB"};
    }
    text.resize(have);
    return {std::move(text), {}};
}

void InputScript::Update()
{
    if (!started_) {
        const auto* player = PlayerControllerScript::instance;
        // Only the run clock waits for the player; a launch clock starts on the first Update
        // whatever waitForRun says.
        if (clockKind_ == Clock::Run && waitForRun && !(player && player->m_fixedUpdate)) {
            return;
        }
        // The starting frame adds no delta, so events at 0 and at @0 are fed in this same call.
        started_ = true;
        clock_ = 0.0f;
        frame_ = 0;
    } else {
        clock_ += clockKind_ == Clock::Launch ? Engine::Time::unscaledDeltaTime : Engine::Time::deltaTime;
        ++frame_;
    }
    // Has to come before the feeding below. A step queued by Feed would otherwise be counted down
    // in the frame that queued it, and a key would be pressed and released at once.
    RunSteps();
    // The small allowance covers rounding in the summed frame times: an event at 1.5 is fed at a
    // clock of 1.49995 instead of a frame later. After a long frame, all the events that came due
    // are fed together.
    while (next_ < framed_ && events_[next_].time <= clock_ + 1e-4f) {
        Feed(events_[next_++]);
    }
    while (nextFramed_ < events_.size() && events_[nextFramed_].frame <= frame_) {
        Feed(events_[nextFramed_++]);
    }
}

void InputScript::Feed(const Event& e)
{
    using Engine::Input;
    switch (e.kind) {
    case Event::Kind::Key:
        Input::FeedKey(e.key, true);
        // The release comes on the next Update; position and button are left out of this step.
        pending_.push_back({1, {}, false, -1, e.key, false});
        break;
    case Event::Kind::KeyDown:
        Input::FeedKey(e.key, true);
        break;
    case Event::Kind::KeyUp:
        Input::FeedKey(e.key, false);
        break;
    case Event::Kind::Swipe: {
        // Pressed, then dragged a frame later, then let go: the controller
        // sees the press, then the drag, as a real pointer would give them.
        Input::FeedMousePosition(swipeOrigin);
        // From the default origin a left swipe presses at (320, 240), moves to (200, 240) on the
        // next frame and lets go on the one after.
        Input::FeedMouseButton(0, true);
        const Engine::Vector2 to{swipeOrigin.x + e.swipe.x * swipeLength, swipeOrigin.y + e.swipe.y * swipeLength};
        pending_.push_back({1, to, true, -1, KeyCode::None, false});
        pending_.push_back({2, {}, false, 1, KeyCode::None, false});
        break;
    }
    case Event::Kind::Click:
    // In a window 480 pixels high, a tap at y 440 is fed as 40, while a click at 440 stays 440.
    case Event::Kind::Tap: {
        // Turned over as the window's own pointer is: rows count down from
        // the top there, up from the bottom here.
        const Engine::Vector2 at =
            e.kind == Event::Kind::Tap
                ? Engine::Vector2{e.position.x, static_cast<float>(Engine::Screen::height) - e.position.y}
                : e.position;
        // Let go a frame later: a press and release in one frame is no click
        // to the widgets, which see the button's state once a frame.
        Input::FeedMousePosition(at);
        Input::FeedMouseButton(0, true);
        pending_.push_back({1, at, true, 1, KeyCode::None, false});
        break;
    }
    }
}

void InputScript::RunSteps()
{
    using Engine::Input;
    std::vector<Step> later;
    for (Step s : pending_) {
        // Works on a copy and counts it down: a step queued with 1 is fed on the next Update, one
        // with 2 is kept once and fed on the Update after.
        if (--s.frame > 0) {
            later.push_back(s);
            continue;
        }
        if (s.hasPosition) {
            Input::FeedMousePosition(s.position);
        }
        // Each part of a step is optional: -1 leaves the button alone and KeyCode::None leaves the
        // keys alone. The position goes first, so a release happens at the new place.
        if (s.mouseButton >= 0) {
            Input::FeedMouseButton(0, s.mouseButton == 0);
        }
        if (s.key != KeyCode::None) {
            Input::FeedKey(s.key, s.keyPressed);
        }
    }
    // Only the steps not yet due are kept, in the order they were queued.
    pending_ = std::move(later);
}
