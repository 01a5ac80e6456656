/*
 * Collects the mission set, log and data in a single action on the main thread, so no other
 * main-thread work falls between the three reads, and passes them to the page.
 */
#include "devtools/console/MissionsController.h"

#include "devtools/console/ConsolePage.h"
#include "devtools/console/DebugConsoleServices.h"
#include "devtools/console/HttpUtil.h"

namespace Orvel::DebugConsole::Controller {

HttpAnswer MissionsController::Render(const HttpRequestInfo&)
{
    auto params = HttpUtil::GetFromMainThread(
        [] {
            const auto& services = DebugConsoleServices::Instance();
            Engine::Json p = Engine::Json::object();
            // A service that is not set yields null here, or an empty string for the log.
            p["missionset"] = services.missionSet ? services.missionSet() : Engine::Json();
            p["log"] = services.missionLog ? services.missionLog() : std::string();
            p["missiondata"] = services.missionData ? services.missionData() : Engine::Json();
            return p;
        },
        HttpUtil::kMainThreadSeconds);
    return RenderPage("missionspage", params ? &*params : nullptr);
}

}  // namespace Orvel::DebugConsole::Controller
