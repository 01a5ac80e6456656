/*
 * Runs typed Lua in one lasting interpreter and serves the page for it. Render checks the request
 * and queues Execute for the main thread; Execute tries the text as an expression, then as a
 * statement, and turns the printed output and the result into a transcript. An unfinished
 * statement stays in pending between requests, so what a command does can depend on those before
 * it.
 */
#include "devtools/console/ConsoleController.h"

#include "devtools/console/ConsolePage.h"
#include "devtools/console/HttpUtil.h"
#include "devtools/console/LuaChunk.h"
#include "framework/scripting/GameScriptManager.h"
#include "framework/util/InvariantText.h"

namespace Orvel::DebugConsole::Controller {
namespace {

// A command longer than this is no typed line.
constexpr std::size_t kMaxCommandBytes = 16u << 10;

std::string ValueText(const Engine::Lua::LuaValue& v)
{
    using T = Engine::Lua::LuaValue::Type;
    switch (v.type()) {
    case T::Nil:
        return {};
    case T::Boolean:
        return v.AsBool() ? "true" : "false";
    case T::Number:
        return v.isInteger() ? std::to_string(v.AsInteger()) : InvariantText::FromDouble(v.AsNumber());
    case T::String:
        return v.AsString();
    case T::Table:
        return "table";
    case T::Object:
        return "userdata";
    case T::Function:
        return "function";
    }
    return {};
}

}  // namespace

ConsoleController::ConsoleController() { repl_->Initialize(); }

ConsoleController::~ConsoleController() = default;

// Runs from the constructor and again before each command; the early return keeps the interpreter,
// and with it the variables of earlier commands.
void ConsoleController::Repl::Initialize()
{
    if (REPL_SCRIPT) {
        return;
    }
    REPL_SCRIPT = std::make_unique<Engine::Lua::LuaState>("debugconsole");
    HttpUtil::RegisterModules(REPL_SCRIPT.get());
    GameScriptManager::InstallGlobals(*REPL_SCRIPT);
    REPL_SCRIPT->SetPrintHandler([this](std::string_view text) {
        REPL_RESULT.append(text);
        REPL_RESULT.push_back('\n');
    });
}

ConsoleController::Transcript ConsoleController::ExecuteCommand(std::string_view cmd) { return repl_->Execute(cmd); }

ConsoleController::Transcript ConsoleController::Repl::Execute(std::string_view cmd)
{
    Initialize();
    REPL_RESULT.clear();
    Transcript out;
    out.text = std::string(cmd) + "\n";
    const std::string code = pending.empty() ? std::string(cmd) : pending + "\n" + std::string(cmd);
    // An expression first, as Lua's own prompt does; a statement when that is no expression.
    auto ran = RunChunk(*REPL_SCRIPT, "return " + code, "console");
    // A syntax error means that nothing has run, so the second attempt cannot repeat effects of
    // the first.
    if (ran.syntax) {
        ran = RunChunk(*REPL_SCRIPT, code, "console");
    }
    // "for i=1,2 do" is kept here and answered with ">>"; a following "print(i) end" makes one
    // chunk of both lines, which prints 1 and 2.
    if (ran.incomplete) {
        pending = code;
        out.text += ">>";
        return out;
    }
    // Cleared before the error check, so a faulty last line drops the whole statement instead of
    // spoiling the next command.
    pending.clear();
    if (!ran.ok()) {
        out.failed = true;
        out.text = ran.error + "\n\n>";
        return out;
    }
    if (!REPL_RESULT.empty()) {
        out.text += REPL_RESULT;
        if (!REPL_RESULT.ends_with('\n')) {
            out.text += "\n";
        }
    }
    out.text += ValueText(ran.value) + "\n>";
    return out;
}

HttpAnswer ConsoleController::Render(const HttpRequestInfo& request)
{
    if (request.SegmentLower(1) != "execute") {
        const Engine::Json facts = HttpUtil::GetApplicationData();
        return RenderPage("console", facts.is_null() ? nullptr : &facts);
    }
    const std::string cmd = request.Query("cmd");
    if (cmd.empty()) {
        return HttpAnswer::Text("");
    }
    if (cmd.size() > kMaxCommandBytes) {
        return HttpAnswer::Text("the command is too long", 413);
    }
    // The captures are copies because the command may still run after this wait has given up and
    // answered 503.
    auto done = HttpUtil::GetFromMainThread([repl = repl_, cmd] { return repl->Execute(cmd); },
                                            HttpUtil::kMainThreadSeconds);
    if (!done) {
        return HttpAnswer::Text("the game did not run the command in time", 503);
    }
    return HttpAnswer::Text(std::move(done->text), done->failed ? 400 : 200);
}

}  // namespace Orvel::DebugConsole::Controller
