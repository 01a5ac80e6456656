#pragma once
// The "analytics" page: the analytics providers and event definitions the game offers.
// Request threads; game state is read on the main thread (5 s at most, nil
// after). Failures: a page that does not render answers 500 with its error.

#include "devtools/console/IHttpController.h"

namespace Orvel::DebugConsole::Controller {

class AnalyticsController : public IHttpController {
public:
    HttpAnswer Render(const HttpRequestInfo& request) override;
};

}  // namespace Orvel::DebugConsole::Controller
