#pragma once
// The persistent scene object every job's driver runs on, so jobs outlive the
// component that made them and survive scene loads. Main thread only.

#include "platform/engine/Component.h"

#include <string>

namespace Orvel {

class JobManager : public Engine::Component {
public:
    // Finds or makes the manager (and initialises the dispatcher); null only
    // when it cannot be made.
    static JobManager* Instance();
    // Stops every driver at once: those jobs never report completion. Nothing
    // in the game calls it.
    static void KillAllJobs();

    void OnApplicationQuit() override;
    std::string TypeName() const override { return "JobManager"; }
};

}  // namespace Orvel
