// The --input script parser over any text: a script is read or refused with
// the line at fault; what it reads holds first the events timed in seconds,
// in time order with usable times, then those timed in frames, in frame order;
// the script's clock is one of the two kinds.
#include "run/player/InputScript.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<InputScript::Event> events;
    std::string error;
    InputScript::Clock clock = InputScript::Clock::Run;
    if (!InputScript::Parse(text, events, error, &clock)) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    if (clock != InputScript::Clock::Run && clock != InputScript::Clock::Launch) {
        std::abort();
    }
    float last = 0.0f;
    int lastFrame = -1;
    for (const InputScript::Event& e : events) {
        if (e.frame >= 0) {
            if (e.frame < lastFrame) {
                std::abort();
            }
            lastFrame = e.frame;
            continue;
        }
        if (lastFrame >= 0 || !std::isfinite(e.time) || e.time < last) {
            std::abort();
        }
        last = e.time;
    }
    return 0;
}
