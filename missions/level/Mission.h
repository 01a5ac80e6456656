#pragma once
// A level mission: one goal of a mission set, judged by its own Lua script
// (one interpreter per mission, built once with the mission). The mission
// caches its completion, so after the script first reports it done the
// once-a-second evaluation costs nothing until ResetStatus; its data goes to
// the mission manager's one shared dictionary. The run sees it as an
// IRunMission through AsRunMission. Main thread. A failing or incomplete
// script never stops the run: each call gives its default (not complete,
// 0 per cent, empty text) and is logged with the mission's id.

#include "framework/core/BaseModel.h"
#include "framework/scripting/IScript.h"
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

class Mission : public Orvel::Core::BaseModel, public std::enable_shared_from_this<Mission> {
public:
    // What a mission script must define.
    static constexpr std::string_view CheckStatusFunction = "checkStatus";
    static constexpr std::string_view CompletionPercentageFunction = "getCompletionPercentage";
    static constexpr std::string_view UpdateTextFunction = "getUpdateText";

    explicit Mission(Orvel::Core::DocRef doc);
    ~Mission() override;
    Mission(const Mission&) = delete;
    Mission& operator=(const Mission&) = delete;

    // The text id, or the integer id in decimal ("0" when there is neither).
    std::optional<std::string> Id() const override;
    std::string MissionId() const { return Id().value_or("0"); }
    std::string Name() const { return GetString("nm").value_or(""); }
    std::string Description() const { return GetString("dc").value_or(""); }
    int SortId() const { return TryGetInt("sort").value; }
    std::string Code() const { return GetString("code").value_or(""); }
    std::string Type() const { return GetString("tp").value_or(""); }
    std::string SpinType() const { return GetString("spn").value_or(""); }
    std::string StreakBrokenMessage() const { return GetString("sb").value_or(""); }

    // Runs checkStatus only while the cached status is false.
    bool CheckStatus();
    bool IsComplete() const { return LastStatus; }
    std::string UpdateText();
    // Runs the script at every read.
    float CompletionPercentage();
    bool IsAlmostComplete();
    void ResetStatus();

    Engine::Json GetDataValue(std::string_view key) const;
    void SetDataValue(std::string_view key, Engine::Json value);
    void SetWordChallenge(std::string word);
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

    std::unique_ptr<Orvel::GameScripts::IScript> script_;
    std::unique_ptr<RunView> runView_;
    // The enemy record as found in the enemy list it was found in: every coin
    // laid asks for it, and a new enemy document is a new list. The id is
    // fixed with the mission (its script was built for it).
    mutable std::shared_ptr<const std::vector<std::shared_ptr<MissionEnemy>>> enemyList_;
    mutable std::shared_ptr<MissionEnemy> enemy_;
};

}  // namespace Orvel::QuormKodran::Missions
