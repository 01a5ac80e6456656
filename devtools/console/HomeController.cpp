/*
 * Renders the "index" template with the application facts, or without parameters when
 * GetApplicationData gave null.
 */
#include "devtools/console/HomeController.h"

#include "devtools/console/ConsolePage.h"
#include "devtools/console/HttpUtil.h"

namespace Orvel::DebugConsole::Controller {

HttpAnswer HomeController::Render(const HttpRequestInfo&)
{
    const Engine::Json facts = HttpUtil::GetApplicationData();
    return RenderPage("index", facts.is_null() ? nullptr : &facts);
}

}  // namespace Orvel::DebugConsole::Controller
