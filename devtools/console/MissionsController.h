#pragma once
// The "missionspage" page: the active mission set, the mission log and the mission data.
// Request threads; game state is read on the main thread (5 s at most, nil
// after). Failures: a page that does not render answers 500 with its error.

#include "devtools/console/IHttpController.h"

namespace Orvel::DebugConsole::Controller {

class MissionsController : public IHttpController {
public:
    HttpAnswer Render(const HttpRequestInfo& request) override;
};

}  // namespace Orvel::DebugConsole::Controller
