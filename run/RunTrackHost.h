#pragma once
// The track generator's view of a real run: the run state's speeds, jet-pack
// and result, and the run controller's environment, level and mission.
// Without a run controller or run state it answers as the base does, so the
// same generator works in a bare scene. The player's own values stay with
// the base until the player controller takes them over.

#include "run/TrackHost.h"

class RunTrackHost : public TrackHost {
public:
    bool HasRunState() override;
    bool IsJetPackOn() override;
    bool SkipPatternItems() override;
    bool IsRunLive() override;
    float PlayerSpeed() override;
    float PlayerVerticalSpeed() override;
    float Gravity() override;
    float JetPackHeight() override;

    bool HasGameManager() override;
    std::string EnvType() override;
    int Level() override;
    std::optional<std::vector<std::string>> MissionItemTypes() override;
    bool HasCurrentMission() override;
    bool IsWordChallenge() override;
};
