/*
 * Fetches the script log on the main thread and renders it. After a timeout the page still gets a
 * parameter table, only without "log", rather than no table.
 */
#include "devtools/console/ScriptController.h"

#include "devtools/console/ConsolePage.h"
#include "devtools/console/HttpUtil.h"
#include "framework/scripting/GameScriptManager.h"

namespace Orvel::DebugConsole::Controller {

HttpAnswer ScriptController::Render(const HttpRequestInfo&)
{
    auto log = HttpUtil::GetFromMainThread([] { return GameScriptManager::ScriptLog(); }, HttpUtil::kMainThreadSeconds);
    Engine::Json params = Engine::Json::object();
    if (log) {
        params["log"] = std::move(*log);
    }
    return RenderPage("scriptmanager", &params);
}

}  // namespace Orvel::DebugConsole::Controller
