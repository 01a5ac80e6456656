#pragma once
// The track generator's view of a real run: the run state's speeds, jet-pack
// and result; the run controller's environment, level and mission; and the
// player controller's jet-pack landing. Without a run controller, run state
// or player controller it answers as the base does, so the same generator
// works in a bare scene. Main thread only; nothing fails.

#include "run/track/TrackHost.h"

class RunTrackHost : public TrackHost {
public:
    float JetPackClearPosition() override;
    bool DidClearForJetPack() override;
    void SetDidClearForJetPack(bool done) override;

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
