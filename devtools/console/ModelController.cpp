/*
 * Looks up one configuration by name and lists the names of all of them in one action on the main
 * thread, then renders the result. The list is filled even when the lookup finds nothing, so the
 * page can still show which names exist.
 */
#include "devtools/console/ModelController.h"

#include "devtools/console/ConsolePage.h"
#include "devtools/console/HttpUtil.h"
#include "framework/core/BaseConfigManager.h"
#include "framework/core/IBaseConfig.h"

namespace Orvel::DebugConsole::Controller {

HttpAnswer ModelController::Render(const HttpRequestInfo& request)
{
    // Any query at all names the configuration, so one without "config" names none.
    const std::string name = request.query.empty() ? std::string("mission") : request.Query("config");
    // The name is captured by value because the action may run after the wait has timed out and
    // this call has returned.
    auto params = HttpUtil::GetFromMainThread(
        [name] {
            Engine::Json p = Engine::Json::object();
            if (const auto config = Core::BaseConfigManager::GetConfiguration(name)) {
                if (const Core::DocRef raw = config->GetRaw()) {
                    // An unknown name or an absent document leaves "model" out.
                    p["model"] = raw.ToJson();
                }
            }
            Engine::Json names = Engine::Json::array();
            for (const auto& config : Core::BaseConfigManager::Configurations()) {
                names.push_back(std::string(config->ResourceName()));
            }
            p["configs"] = std::move(names);
            return p;
        },
        HttpUtil::kMainThreadSeconds);
    return RenderPage("models", params ? &*params : nullptr);
}

}  // namespace Orvel::DebugConsole::Controller
