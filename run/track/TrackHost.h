#pragma once
// What the track generator asks of the run around it that RunLinks does not
// give: the player controller's jet-pack landing, the run state's speeds and
// flags, and the run controller's environment, level and mission. The run
// controller fills the seam with a subclass (LevelDesigner::SetHost); this
// base answers as a run with no controller does: the run state's initial
// values, "HouseEnv", level 1, no mission. Main thread only; nothing here
// fails (absent things read as absent).

#include <optional>
#include <string>
#include <vector>

class TrackHost {
public:
    virtual ~TrackHost() = default;

    // --- the player controller
    // The z from which a jet-pack flight lands, and whether the landing gap
    // has been cut yet.
    virtual float JetPackClearPosition() { return 0.0f; }
    virtual bool DidClearForJetPack() { return true; }
    virtual void SetDidClearForJetPack(bool /*done*/) {}

    // --- the run state
    virtual bool HasRunState() { return false; }
    virtual bool IsJetPackOn() { return false; }
    // The run has already been decided against the evader: lay bare floors.
    virtual bool SkipPatternItems() { return false; }
    // Playing, not paused and without a result: moving obstacles move.
    virtual bool IsRunLive() { return false; }
    virtual float PlayerSpeed() { return 5.0f; }
    virtual float PlayerVerticalSpeed() { return 5.0f; }
    virtual float Gravity() { return 25.0f; }
    virtual float JetPackHeight() { return 12.0f; }

    // --- the run controller
    virtual bool HasGameManager() { return false; }
    virtual std::string EnvType() { return "HouseEnv"; }
    virtual int Level() { return 1; }
    // The current mission's drop-item codes; nothing without a mission.
    virtual std::optional<std::vector<std::string>> MissionItemTypes() { return std::nullopt; }
    virtual bool HasCurrentMission() { return false; }
    virtual bool IsWordChallenge() { return false; }

    // --- the profile
    virtual bool ShouldShowTutorial();
    virtual int LevelComplete();
};
