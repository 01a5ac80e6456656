#pragma once
// The "storage" page: the save store's keys and values. "/storage/setint",
// "setfloat" or "setstring" with "key" and "val" edit the store first; the
// edit runs on the main thread (which owns the save) and the page then shows
// it. A value that does not parse changes nothing and answers 400; a game that
// does not take the edit within 5 s answers 503.

#include "devtools/console/IHttpController.h"

#include <optional>
#include <string>
#include <string_view>

namespace Orvel::DebugConsole::Controller {

class StorageController : public IHttpController {
public:
    HttpAnswer Render(const HttpRequestInfo& request) override;

private:
    // Nothing when stored (or the type names no edit); else the refusal.
    static std::optional<HttpAnswer> ExecuteSet(std::string_view type, const std::string& key, const std::string& val);
};

}  // namespace Orvel::DebugConsole::Controller
