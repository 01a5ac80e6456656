/*
 * Derives a word's display and next letter from how many letters are collected; the collected
 * letters themselves are not compared with the word.
 */
#include "missions/level/WordChallenge.h"

#include "missions/level/MissionManager.h"

namespace Orvel::QuormKodran::Missions {

std::optional<std::string> WordChallenge::CalculatedValue() const
{
    const Engine::Json value = MissionManager::Instance()->GetDataValue(WordCollectedKey);
    if (!value.is_string()) {
        return std::nullopt;
    }
    return value.get<std::string>();
}

std::size_t WordChallenge::CollectedCount() const
{
    const auto collected = CalculatedValue();
    return collected ? collected->size() : 0;
}

std::string WordChallenge::DisplayValue() const
{
    const std::size_t n = CollectedCount();
    if (n == 0) {
        return ExpectedValue;
    }
    std::string out(CollectedColour);
    // Also catches a count beyond the word's length, for which substr(n) would throw.
    if (n >= ExpectedValue.size()) {
        return out + ExpectedValue;
    }
    // For the word RUN with two letters collected the result is [F7D900]RU[-]N.
    out += ExpectedValue.substr(0, n);
    out += ColourEnd;
    out += ExpectedValue.substr(n);
    return out;
}

std::string WordChallenge::NextAlphabet() const
{
    const std::size_t n = CollectedCount();
    // The count doubles as the index of the next letter.
    return n < ExpectedValue.size() ? ExpectedValue.substr(n, 1) : std::string();
}

}  // namespace Orvel::QuormKodran::Missions
