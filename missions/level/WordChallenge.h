#pragma once
// One word that a mission asks the player to collect letter by letter. The
// letters collected so far live in the mission manager's shared data under
// "word_collected" (the mission script keeps them there), so the challenge
// itself only holds the word. Main thread. A non-text value there counts as
// nothing collected.

#include <optional>
#include <string>
#include <string_view>

namespace Orvel::QuormKodran::Missions {

class WordChallenge {
public:
    static constexpr std::string_view WordCollectedKey = "word_collected";
    // The UI toolkit's inline colour markup for the collected letters.
    static constexpr std::string_view CollectedColour = "[F7D900]";
    static constexpr std::string_view ColourEnd = "[-]";

    explicit WordChallenge(std::string expectedValue) : ExpectedValue(std::move(expectedValue)) {}

    std::string ExpectedValue;
    int CurrentAlphabetIndex = -1;
    int LastAlphabetIndex = 0;

    std::optional<std::string> CalculatedValue() const;
    // The word with its collected letters coloured.
    std::string DisplayValue() const;
    // The next letter to collect; empty once the word is complete.
    std::string NextAlphabet() const;
    bool HasMoreAlphabet() const { return CurrentAlphabetIndex < static_cast<int>(ExpectedValue.size()); }

private:
    std::size_t CollectedCount() const;
};

}  // namespace Orvel::QuormKodran::Missions
