#pragma once
// A console template rendered into an answer: 200 with the page, or 500 with
// the (escaped) error text when the page failed. Any request thread.

#include "devtools/console/IHttpController.h"
#include "platform/json/Json.h"

#include <string_view>

namespace Orvel::DebugConsole {

HttpAnswer RenderPage(std::string_view templateName, const Engine::Json* params);

}  // namespace Orvel::DebugConsole
