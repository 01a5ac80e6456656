#pragma once
// A level mission: one goal of a mission set, a script challenge judged by
// its own Lua script (one interpreter per mission, built once with the
// mission). The mission caches its completion, so after the script first
// reports it done the once-a-second evaluation costs nothing until
// ResetStatus; its data goes to the mission manager's one shared dictionary.
// The run sees it as an IRunMission through AsRunMission. Main thread. A
// failing, incomplete or endless script never stops the run: each call gives
// its default (not complete, 0 per cent, empty text) and is logged with the
// mission's id.

#include "missions/challenges/ScriptChallenge.h"
#include "missions/level/MissionEnemy.h"
#include "missions/level/WordChallenge.h"
#include "run/controller/RunMission.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::QuormKodran::Missions {

struct MissionTypes {
    static constexpr std::string_view SingleRace = "single";
    static constexpr std::string_view MultiRace = "multiple";
    static constexpr std::string_view Streak = "streak";
    static constexpr std::string_view Daily = "daily";
};

// The mission's own keys beside those of a challenge.
struct MissionSchema {
    static constexpr std::string_view Type = "tp";
    static constexpr std::string_view StreakBrokenMessage = "sb";
    static constexpr std::string_view SpinType = "spn";
    // Declared by the documents; the enemy type is read from the enemy record.
    static constexpr std::string_view EnemyType = "etp";
};

class Mission : public Orvel::Challenges::ScriptChallenge, public std::enable_shared_from_this<Mission> {
public:
    explicit Mission(Orvel::Core::DocRef doc);
    ~Mission() override;
    Mission(const Mission&) = delete;
    Mission& operator=(const Mission&) = delete;

    // The text id, or the integer id in decimal ("0" when there is neither).
    std::optional<std::string> Id() const override;
    std::string MissionId() const { return Id().value_or("0"); }
    std::string Type() const { return GetString(MissionSchema::Type).value_or(""); }
    std::string SpinType() const { return GetString(MissionSchema::SpinType).value_or(""); }
    std::string StreakBrokenMessage() const { return GetString(MissionSchema::StreakBrokenMessage).value_or(""); }

    // Runs checkStatus only while the cached status is false.
    bool CheckStatus() override;
    // The cached status; never runs the script.
    bool IsComplete() override { return LastStatus; }
    bool IsComplete() const { return LastStatus; }
    std::string UpdateText() override;
    // The base's reading, with the run's statistics bound first.
    float CompletionPercentage();
    // 0.8 <= completion < 1 (the script runs for each comparison).
    bool IsAlmostComplete();
    void ResetStatus();

    // The mission manager's shared data; no script global is set.
    Engine::Json GetDataValue(std::string_view key) override;
    void SetDataValue(std::string_view key, Engine::Json value) override;
    // The first word given stays until ResetStatus.
    void SetWordChallenge(std::string word) override;
    bool IsWordChallenge() const { return wordChallenge.has_value(); }
    std::string WordChallengeDisplay() const;
    std::string NextAlphabet() const;

    std::shared_ptr<MissionEnemy> Enemy() const;
    std::string MissionEnemyType() const;
    std::string MissionChaseType() const;
    std::string MissionType() const;
    bool ShowCutScene() const;
    std::vector<std::string> ItemTypes() const;
    // "OutsideEnv" or "HouseEnv".
    std::string EnvType() const;
    std::string MissionCardTexture() const;
    // The outfit ids of the character team that plays this level, in the
    // record's order; empty for a level played alone. Entries that are not
    // the id of a character in the catalogue are logged and left out.
    std::vector<std::string> Team() const;

    // The same mission as the run controller holds it; shares this
    // mission's ownership, and is the same object at every call.
    std::shared_ptr<IRunMission> AsRunMission();
    // The mission behind a run view made by AsRunMission, or null.
    static Mission* FromRunMission(IRunMission& mission);

    bool LastStatus = false;
    std::optional<WordChallenge> wordChallenge;
    std::string PreviousUpdateText;
    bool IsStreakBroken = false;
    bool IsShownOnHome = false;

private:
    class RunView;
    // The run's statistics record, when a run controller exists.
    void BindGameStats();
    // The text with every occurrence of the challenge's word coloured.
    std::string ShowWordIn(std::string text) const;

    std::unique_ptr<RunView> runView_;
    // The enemy record as found in the enemy list it was found in: every coin
    // laid asks for it, and a new enemy document is a new list. The id is
    // fixed with the mission (its script was built for it).
    mutable std::shared_ptr<const std::vector<std::shared_ptr<MissionEnemy>>> enemyList_;
    mutable std::shared_ptr<MissionEnemy> enemy_;
};

}  // namespace Orvel::QuormKodran::Missions
