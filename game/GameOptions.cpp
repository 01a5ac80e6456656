/*
 * Turns the command line into a GameOptions in one pass from left to right. Options that take a
 * value pull it from the next argument, and later options overwrite earlier ones. Bad values are
 * met in two ways: some set `error`, which ends the pass, while an unusable window size is only
 * logged and the default kept. Some options switch on others as well. The caller must look at
 * `error` before using anything else.
 */
#include "game/GameOptions.h"

#include "platform/engine/Debug.h"

#include <charconv>
#include <string_view>

namespace {

// Accepts a value only when the whole text is a number: "12x", "+5" and an empty text are refused.
// "12x" still writes 12 to `out` before returning false, so callers must go by the result.
bool ParseInt(std::string_view text, int& out)
{
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The back end's sizes and frame counts; outside them its default stands.
constexpr int kMinSide = 64;
// Also the upper limit for each safe-area inset.
constexpr int kMaxSide = 8192;
constexpr int kMaxFrames = 100'000'000;

// "a,b,c": the pieces between the commas, empty ones kept.
std::vector<std::string_view> SplitCommas(std::string_view text)
{
    // The pieces are views into the argument and copy nothing. "a,,b" gives three pieces with an
    // empty middle one, and an empty text gives a single empty piece, so the result is never
    // empty.
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t comma = text.find(',');
        parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

GameOptions GameOptions::Parse(int argc, const char* const* argv)
{
    GameOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Advancing `i` here keeps the loop from reading the value as an option. The next argument
        // is taken whatever it looks like, so "--input --headless" names a file called --headless.
        // With nothing left it sets `error`, and the branches below then only have to skip their
        // work.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                o.error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        auto ignored = [&](std::string_view v) {
            Engine::Debug::LogWarning("[Backend] ignoring " + std::string(arg) + " " + std::string(v));
        };
        if (arg == "--headless") {
            o.backend.headless = true;
        } else if (arg == "--fullscreen") {
            o.backend.fullscreen = true;
        } else if (arg == "--no-vsync") {
            o.backend.vsync = false;
        } else if (arg == "--frames") {
            auto v = value();
            // Testing `v` first keeps the "needs a value" message from being replaced by this one.
            if (v && (!ParseInt(*v, o.frames) || o.frames < 0)) {
                o.error = "--frames takes a whole number of frames";
            } else if (v && o.frames > kMaxFrames) {
                ignored(*v);
            } else if (v) {
                o.backend.frames = o.frames;
            }
        } else if (arg == "--width" || arg == "--height") {
            int side = 0;
            if (auto v = value()) {
                // Both ends are allowed: 64 is taken, while 63 is logged and leaves the back end's
                // default.
                if (ParseInt(*v, side) && side >= kMinSide && side <= kMaxSide) {
                    (arg == "--width" ? o.backend.width : o.backend.height) = side;
                } else {
                    ignored(*v);
                }
            }
        } else if (arg == "--screenshot") {
            if (auto v = value()) {
                o.backend.screenshot = std::string(*v);
            }
        } else if (arg == "--font-dir") {
            if (auto v = value()) {
                o.backend.fontFolder = std::string(*v);
            }
        } else if (arg == "--home" || arg == "--data") {
            if (auto v = value()) {
                (arg == "--home" ? o.home : o.data) = std::filesystem::path(std::string(*v));
            }
        } else if (arg == "--input") {
            if (auto v = value()) {
                o.inputScript = std::string(*v);
            }
        } else if (arg == "--stats") {
            if (auto v = value()) {
                o.statsFile = std::string(*v);
            }
        } else if (arg == "--no-revive") {
            o.noRevive = true;
        } else if (arg == "--hold-result") {
            o.holdResult = true;
        } else if (arg == "--endless") {
            o.endless = true;
        } else if (arg == "--quick-start") {
            o.quickStart = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
            o.quickStart = true;
        } else if (arg == "--level") {
            int n = 0;
            if (auto v = value()) {
                // Choosing a level implies what --autoplay sets, so --level 3 alone goes straight
                // into that level.
                if (ParseInt(*v, n) && n >= 1) {
                    o.level = n;
                    o.autoplay = true;
                    o.quickStart = true;
                } else {
                    o.error = "--level takes a level number from 1";
                }
            }
        } else if (arg == "--server") {
            if (auto v = value()) {
                o.serverUrl = std::string(*v);
            }
        } else if (arg == "--seed") {
            int n = 0;
            if (auto v = value()) {
                // Any int will do, negative ones included.
                if (ParseInt(*v, n)) {
                    o.seed = n;
                } else {
                    o.error = "--seed takes a whole number";
                }
            }
        } else if (arg == "--safe-area") {
            if (auto v = value()) {
                const auto parts = SplitCommas(*v);
                std::array<int, 4> insets{};
                // The count is checked first, so the loop cannot index past `parts`; it stops at
                // the first bad piece. "0,0,34,47" passes, and "0,0,34" fails on its count.
                bool ok = parts.size() == insets.size();
                for (std::size_t k = 0; ok && k < insets.size(); ++k) {
                    ok = ParseInt(parts[k], insets[k]) && insets[k] >= 0 && insets[k] <= kMaxSide;
                }
                if (ok) {
                    // Stored only once all four have passed, so a half-read set never gets out.
                    o.safeInsets = insets;
                } else {
                    o.error = "--safe-area takes four insets in pixels: left,right,bottom,top";
                }
            }
#if defined(KODRAN_DEVELOPER_BUILD)
        } else if (arg == "--powers") {
            if (auto v = value()) {
                for (std::string_view name : SplitCommas(*v)) {
                    // Names are not checked here, and empty pieces are passed on too;
                    // DeveloperPowers::SetPowers logs and drops those it does not know.
                    o.powers.emplace_back(name);
                }
            }
        } else if (arg == "--prototype") {
            if (auto v = value()) {
                o.prototype = std::string(*v);
            }
#endif
        } else {
            o.error = "unknown option " + std::string(arg);
        }
        // Stops at the first error, so its message is the one reported; options read before it
        // stay set.
        if (!o.error.empty()) {
            break;
        }
    }
    return o;
}
