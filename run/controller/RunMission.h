#pragma once
// A level mission as the run sees it. The missions subsystem owns the
// records and their scripts and implements this; the level map and the
// interface hand the run controller the current one. Main thread.

#include <string>
#include <vector>

// Mission kinds of `MissionChaseType`.
struct ChaseType {
    static constexpr const char* Run = "RUN";      // the player chases an evader ahead
    static constexpr const char* Chase = "CHASE";  // a follower runs behind the player; coins show
};

class IRunMission {
public:
    virtual ~IRunMission() = default;
    virtual std::string Id() const = 0;
    virtual std::string MissionType() const = 0;
    virtual std::string MissionChaseType() const = 0;
    virtual std::string MissionEnemyType() const = 0;
    // "OutsideEnv" or "HouseEnv".
    virtual std::string EnvType() const = 0;
    virtual bool IsComplete() const = 0;
    virtual bool ShowCutScene() const = 0;
    virtual std::string UpdateText() const = 0;
    virtual float CompletionPercentage() const = 0;
    virtual bool IsWordChallenge() const = 0;
    virtual std::string WordChallengeDisplay() const = 0;
    virtual std::string NextAlphabet() const = 0;
    virtual void ResetStatus() = 0;
    // The box kind a won run of this mission opens; empty when the record
    // names none.
    virtual std::string SpinType() const { return {}; }
    // The card picture's name under "MissionCards/"; empty for none.
    virtual std::string MissionCardTexture() const { return {}; }
    // The outfit ids of the character team that plays the level; empty when
    // the player runs alone.
    virtual std::vector<std::string> Team() const { return {}; }
};
