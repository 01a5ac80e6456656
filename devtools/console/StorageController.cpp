/*
 * Applies an optional edit to the save store, then reads the whole store back and renders it.
 * Values are parsed on the request thread, and just the finished edit crosses to the main thread.
 * A refusal from ExecuteSet ends the request before the store is read.
 */
#include "devtools/console/StorageController.h"

#include "devtools/console/ConsolePage.h"
#include "devtools/console/HttpUtil.h"
#include "framework/storage/LocalStorage.h"
#include "framework/util/InvariantText.h"

namespace Orvel::DebugConsole::Controller {

std::optional<HttpAnswer> StorageController::ExecuteSet(std::string_view type, const std::string& key, const std::string& val)
{
    // Each branch leaves a closure that owns its key and value, so it stays valid if it runs after
    // this call has given up waiting.
    std::function<void()> edit;
    if (type == "setint") {
        const auto n = InvariantText::ParseInt32(val);
        if (!n) {
            return HttpAnswer::Text("\"" + val + "\" is no whole number: " + std::string(ToText(n.error)), 400);
        }
        edit = [key, v = n.value] { LocalStorage::Instance().SetInt(key, v); };
    } else if (type == "setfloat") {
        const auto f = InvariantText::ParseSingle(val);
        if (!f) {
            return HttpAnswer::Text("\"" + val + "\" is no number: " + std::string(ToText(f.error)), 400);
        }
        edit = [key, v = f.value] { LocalStorage::Instance().SetFloat(key, v); };
    } else if (type == "setstring") {
        edit = [key, val] { LocalStorage::Instance().SetString(key, val); };
    } else {
        return std::nullopt;
    }
    // The action returns true because GetFromMainThread carries a value back and cannot hold void;
    // the value itself just says that the edit ran.
    const auto done = HttpUtil::GetFromMainThread(
        [edit] {
            edit();
            return true;
        },
        HttpUtil::kMainThreadSeconds);
    if (!done) {
        // This reports a missed deadline, not a cancelled edit: an action already queued can still
        // change the store later.
        return HttpAnswer::Text("the game did not take the edit in time", 503);
    }
    return std::nullopt;
}

HttpAnswer StorageController::Render(const HttpRequestInfo& request)
{
    const std::string type = request.SegmentLower(1);
    const std::string key = request.Query("key");
    // An edit needs both a type and a key; without either the page is just shown. A missing "val"
    // reads as empty, which setstring stores as an empty string.
    if (!type.empty() && !key.empty()) {
        if (auto refused = ExecuteSet(type, key, request.Query("val"))) {
            return std::move(*refused);
        }
    }
    // The wait for the edit is over by now, so this read comes after it and shows the new value.
    auto data = HttpUtil::GetFromMainThread([] { return LocalStorage::Instance().GetSerializedData(); },
                                            HttpUtil::kMainThreadSeconds);
    Engine::Json params = Engine::Json::object();
    if (data) {
        params["data"] = std::move(*data);
    }
    return RenderPage("storage", &params);
}

}  // namespace Orvel::DebugConsole::Controller
