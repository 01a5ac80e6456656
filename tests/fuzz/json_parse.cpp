// The JSON reader over any bytes: it must refuse, never crash, and what it
// accepts must come back unchanged through the writer.
#include "platform/json/Json.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Tight limits as well as the defaults, so the refusals are reached.
    const Engine::JsonLimits tight{256, 4};
    for (const Engine::JsonLimits& limits : {Engine::DefaultJsonLimits(), tight}) {
        const Engine::JsonResult parsed = Engine::JsonIO::Parse(text, limits);
        if (!parsed) {
            if (parsed.error.empty()) {
                std::abort();  // a refusal always says why
            }
            continue;
        }
        if (text.size() > limits.maxBytes || Engine::JsonIO::NestingDepth(text) > limits.maxDepth) {
            std::abort();
        }
        const Engine::JsonResult again = Engine::JsonIO::Parse(Engine::JsonIO::Dump(*parsed.value));
        if (!again || *again.value != *parsed.value) {
            std::abort();
        }
    }
    return 0;
}
