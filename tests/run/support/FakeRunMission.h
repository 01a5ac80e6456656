/*
 * Answers the mission interface from public fields, so a change made in the middle of a test shows
 * at the next question. Most answers are the field itself; the word challenge is worked out from
 * two of them.
 */
#pragma once
// A level mission whose answers a test sets field by field.

#include "run/controller/RunMission.h"

#include <string>
#include <vector>

namespace RunTestSupport {

class FakeRunMission : public IRunMission {
public:
    FakeRunMission() = default;
    explicit FakeRunMission(std::string missionId) : id(std::move(missionId)) {}

    // The defaults describe an unfinished chase that is no word challenge, since both word and
    // letters start empty.
    std::string id = "M-T";
    std::string type = "A";
    std::string chase = ChaseType::Chase;
    std::string enemy = "DOG";
    std::string env = "HouseEnv";
    bool complete = false;
    bool cutScene = false;
    std::string text;
    float percent = 0.0f;
    std::string word;                  // the word challenge's display
    std::vector<std::string> letters;  // still needed, in order
    std::string spin;                  // the box kind a win opens

    std::string Id() const override { return id; }
    std::string MissionType() const override { return type; }
    std::string MissionChaseType() const override { return chase; }
    std::string MissionEnemyType() const override { return enemy; }
    std::string EnvType() const override { return env; }
    bool IsComplete() const override { return complete; }
    bool ShowCutScene() const override { return cutScene; }
    std::string UpdateText() const override { return text; }
    float CompletionPercentage() const override { return percent; }
    // Either field is enough: with no display but letters {"A"} it is still a word challenge.
    bool IsWordChallenge() const override { return !word.empty() || !letters.empty(); }
    std::string WordChallengeDisplay() const override { return word; }
    // The check is needed because front() on an empty vector is undefined. Asking does not remove
    // the letter.
    std::string NextAlphabet() const override { return letters.empty() ? "" : letters.front(); }
    std::string SpinType() const override { return spin; }
    // Only completion is cleared; percent, text and letters keep their values.
    void ResetStatus() override { complete = false; }
};

}  // namespace RunTestSupport
