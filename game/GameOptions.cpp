#include "game/GameOptions.h"

#include <charconv>
#include <string_view>

namespace {

bool ParseInt(std::string_view text, int& out)
{
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

GameOptions GameOptions::Parse(int argc, const char* const* argv)
{
    GameOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                o.error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            auto v = value();
            if (v && (!ParseInt(*v, o.frames) || o.frames < 0)) {
                o.error = "--frames takes a whole number of frames";
            }
        } else if (arg == "--screenshot") {
            if (auto v = value()) {
                o.screenshot = std::string(*v);
            }
        } else if (arg == "--input") {
            if (auto v = value()) {
                o.inputScript = std::string(*v);
            }
        } else if (arg == "--stats") {
            if (auto v = value()) {
                o.statsFile = std::string(*v);
            }
        } else if (arg == "--seed") {
            int n = 0;
            if (auto v = value()) {
                if (ParseInt(*v, n)) {
                    o.seed = n;
                } else {
                    o.error = "--seed takes a whole number";
                }
            }
        } else if (arg == "--home" || arg == "--data") {
            value();  // read by the engine's Application
        } else if (arg == "--width" || arg == "--height" || arg == "--font-dir") {
            value();  // read by the drawing back end
        } else if (arg == "--fullscreen" || arg == "--no-vsync") {
            // read by the drawing back end
        } else {
            o.error = "unknown option " + std::string(arg);
        }
        if (!o.error.empty()) {
            break;
        }
    }
    return o;
}
