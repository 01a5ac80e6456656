#pragma once
// The "models" page: one loaded configuration's document ("config", else "mission" when the query is empty) and the names of all of them.
// Request threads; game state is read on the main thread (5 s at most, nil
// after). Failures: a page that does not render answers 500 with its error.

#include "devtools/console/IHttpController.h"

namespace Orvel::DebugConsole::Controller {

class ModelController : public IHttpController {
public:
    HttpAnswer Render(const HttpRequestInfo& request) override;
};

}  // namespace Orvel::DebugConsole::Controller
