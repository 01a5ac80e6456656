/*
 * Gathers the analytics providers and events on the main thread into one JSON object, then renders
 * it into the "analytics" template on the request's thread.
 */
#include "devtools/console/AnalyticsController.h"

#include "devtools/console/ConsolePage.h"
#include "devtools/console/DebugConsoleServices.h"
#include "devtools/console/HttpUtil.h"

namespace Orvel::DebugConsole::Controller {

HttpAnswer AnalyticsController::Render(const HttpRequestInfo&)
{
    auto params = HttpUtil::GetFromMainThread(
        [] {
            const auto& services = DebugConsoleServices::Instance();
            Engine::Json p = Engine::Json::object();
            // Calling an unset std::function throws, so each one is tested first and gives null
            // when it is not set.
            p["providers"] = services.analyticsProviders ? services.analyticsProviders() : Engine::Json();
            p["events"] = services.analyticsEvents ? services.analyticsEvents() : Engine::Json();
            return p;
        },
        HttpUtil::kMainThreadSeconds);
    return RenderPage("analytics", params ? &*params : nullptr);
}

}  // namespace Orvel::DebugConsole::Controller
