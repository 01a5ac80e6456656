/*
 * Joins the two halves of serving a page: ReadResource fetches the template's text and
 * RenderDynamicPage runs its Lua blocks.
 */
#include "devtools/console/ConsolePage.h"

#include "devtools/console/HttpUtil.h"

namespace Orvel::DebugConsole {

HttpAnswer RenderPage(std::string_view templateName, const Engine::Json* params)
{
    auto page = HttpUtil::RenderDynamicPage(HttpUtil::ReadResource(templateName), params);
    return HttpAnswer::Page(std::move(page.text), page.ok());
}

}  // namespace Orvel::DebugConsole
