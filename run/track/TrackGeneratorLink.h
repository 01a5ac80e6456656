#pragma once
// Puts the track generator on its object into the run controller's reach
// (RunLinks::track) and gives the generator a host that reads the real run.
// Add it to the generator's object after the LevelDesigner.

#include "platform/engine/Component.h"
#include "run/RunLinks.h"
#include "run/controller/RunTrackHost.h"

class LevelDesigner;

class TrackGeneratorLink : public Engine::Component, public ITrackGenerator {
public:
    void Awake() override;
    void OnDestroy() override;

    void InitializeCollections() override;
    void ClearScene() override;
    void Reset() override;
    void ResumeGame() override;
    bool isLoadingComplete() const override;
    void SetLoadingComplete(bool value) override;
    void ClearFloorsAfterHorizon() override;
    void ClearFloorForJetPack() override;

    RunTrackHost& host() { return host_; }

private:
    LevelDesigner* designer() const;
    RunTrackHost host_;
};
