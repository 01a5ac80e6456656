// The level-pattern reader over any text: a document is checked, and one
// that passes is read into records whose every slot is a finite number and
// whose extras point at slots of the piece.
#include "FuzzSupport.h"

#include "framework/core/DocRef.h"
#include "platform/json/Json.h"
#include "run/track/LevelPatternFiles.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr std::string_view kName = "itemPatterns_v0";

bool Finite(const Engine::Vector4& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto parsed = Engine::JsonIO::Parse(FuzzSupport::Text(data, size));
    if (!parsed || !LevelPatternFiles::Validate(*parsed.value, kName).empty()) {
        return 0;
    }
    LevelPatternFiles files;
    files.levelDict[std::string(kName)] = Orvel::Core::DocRef::Make(std::move(*parsed.value));
    const auto patterns = files.LoadLevels(kName);
    if (!patterns || patterns->ItemPatternList.empty() || patterns->FloorPatternList.empty()) {
        std::abort();  // a document that passed its checks always reads
    }
    for (const ItemPattern& pattern : patterns->ItemPatternList) {
        for (int c = 0; c < ItemPattern::kColumnCount; ++c) {
            for (const Engine::Vector4& slot : pattern.Column(c)) {
                if (!Finite(slot)) {
                    std::abort();
                }
            }
        }
        for (const auto* extras : {&pattern.LevelItemList, &pattern.PickupList, &pattern.AlphabetList}) {
            for (const Engine::Vector4& extra : *extras) {
                if (extra.z < 0.0f || extra.z >= static_cast<float>(ItemPattern::kSlotCount)) {
                    std::abort();
                }
            }
        }
        // What the writer gives must read back as the same slots.
        const ItemPattern back = ItemPattern::deserialize(Orvel::Core::DocRef::Make(pattern.ToDictionary()), 36);
        for (int c = 0; c < ItemPattern::kColumnCount; ++c) {
            if (back.Column(c) != pattern.Column(c)) {
                std::abort();
            }
        }
    }
    return 0;
}
