#pragma once
// The console's home: the "index" page with the device and application facts.
// Request threads; game state is read on the main thread (5 s at most, nil
// after). Failures: a page that does not render answers 500 with its error.

#include "devtools/console/IHttpController.h"

namespace Orvel::DebugConsole::Controller {

class HomeController : public IHttpController {
public:
    HttpAnswer Render(const HttpRequestInfo& request) override;
};

}  // namespace Orvel::DebugConsole::Controller
