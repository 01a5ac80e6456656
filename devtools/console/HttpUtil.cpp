/*
 * Turns templates with Lua in "<% %>" blocks into HTML and supplies data for them. ReadResource
 * keeps template texts in a cache that the request threads share and touch only under its mutex.
 * RenderDynamicPage gives each page its own interpreter and escaped parameters, and puts what the
 * blocks print into the page; ShouldConsumeMore tells it when a block's code must be joined to the
 * next one. GetApplicationData collects facts on the main thread, and the two table functions
 * write JSON as nested HTML.
 */
#include "devtools/console/HttpUtil.h"

#include "devtools/console/LuaChunk.h"
#include "framework/util/InvariantText.h"
#include "framework/util/Util.h"
#include "platform/engine/Application.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/lua/LuaState.h"

#include <array>
#include <map>
#include <thread>

namespace Orvel {
namespace {

// A template that prints itself again would otherwise never end.
constexpr std::size_t kMaxBlocks = 10000;
constexpr std::size_t kMaxPageBytes = 8u << 20;

// The opening tokens and what closes each, searched in this order.
constexpr std::array<std::string_view, 6> kTokens = {HttpUtil::LUA_DO,       HttpUtil::LUA_END,
                                                     HttpUtil::LUA_FUNCTION, HttpUtil::LUA_IF,
                                                     HttpUtil::LUA_REPEAT,   HttpUtil::LUA_UNTIL};

std::string_view ClosingOf(std::string_view opening)
{
    return opening == HttpUtil::LUA_REPEAT ? HttpUtil::LUA_UNTIL : HttpUtil::LUA_END;
}

// The token that occurs first at or after start, and where.
std::pair<std::string_view, std::size_t> NextToken(std::string_view lua, std::size_t start)
{
    std::string_view best;
    std::size_t at = std::string_view::npos;
    for (std::string_view token : kTokens) {
        const std::size_t p = lua.find(token, start);
        // npos is the largest size_t, so a token that is not found never wins; when none is found
        // the caller gets an empty token at npos.
        if (p < at) {
            at = p;
            best = token;
        }
    }
    return {best, at};
}

// The library functions pages reach as flat globals. unicode is string.byte
// over UTF-8 code points; dump stays out of the sandbox and reads as nil.
constexpr const char* kFlatGlobals = R"(
local s, t, m, c = string, table, math, coroutine
assert, collectgarbage, error, print, select, tonumber, tostring, type =
    assert, collectgarbage, error, print, select, tonumber, tostring, type
concat, insert, pack, remove, sort, unpack = t.concat, t.insert, t.pack, t.remove, t.sort, t.unpack or unpack
ipairs, pairs, next = ipairs, pairs, next
dump, find, format, gmatch, gsub, len, lower, match, rep, reverse, sub, upper =
    s.dump, s.find, s.format, s.gmatch, s.gsub, s.len, s.lower, s.match, s.rep, s.reverse, s.sub, s.upper
create, resume, running, status, wrap, yield = c.create, c.resume, c.running, c.status, c.wrap, c.yield
abs, acos, asin, atan, atan2, ceil, cos, cosh, deg, exp, floor, fmod, frexp, ldexp, log =
    m.abs, m.acos, m.asin, m.atan, m.atan2, m.ceil, m.cos, m.cosh, m.deg, m.exp, m.floor, m.fmod, m.frexp, m.ldexp, m.log
max, min, modf, pow, rad, random, randomseed, sin, sinh, sqrt, tan, tanh =
    m.max, m.min, m.modf, m.pow, m.rad, m.random, m.randomseed, m.sin, m.sinh, m.sqrt, m.tan, m.tanh
-- Pages show nested values with this; their strings arrive escaped already.
function describe(v)
    if type(v) ~= "table" then return tostring(v) end
    local rows = {}
    for k, x in pairs(v) do rows[#rows + 1] = "<tr><td>" .. tostring(k) .. "</td><td>" .. describe(x) .. "</td></tr>" end
    return "<table>" .. t.concat(rows) .. "</table>"
end
function unicode(text, i, j)
    local points = {}
    for ch in s.gmatch(text, "[%z\1-\127\194-\244][\128-\191]*") do
        local b, n = s.byte(ch), #ch
        local cp = n == 1 and b or (b % (2 ^ (7 - n))) 
        for k = 2, n do cp = cp * 64 + s.byte(ch, k) % 64 end
        points[#points + 1] = cp
    end
    i = i or 1
    j = j or i
    return t.unpack(points, i, j)
end
)";

// A single pass over the input keeps the new entities from being escaped again: "<&" becomes
// "&lt;&amp;". Both kinds of quote are replaced so that the text also fits inside a quoted
// attribute; the bytes of longer UTF-8 sequences match no case and pass unchanged.
void EscapeInto(std::string& out, std::string_view text)
{
    for (const char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += ch;
        }
    }
}

// Strings come without the quotes of their JSON form, and null becomes empty text.
std::string TextOf(const Engine::Json& value)
{
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_null()) {
        return "";
    }
    return Engine::JsonIO::Dump(value);
}

std::mutex& CacheMutex()
{
    static std::mutex m;
    return m;
}

// std::less<> lets find take a string_view without building a string. Callers hold CacheMutex for
// as long as they use the map.
std::map<std::string, std::string, std::less<>>& Cache()
{
    static std::map<std::string, std::string, std::less<>> cache;
    return cache;
}

}  // namespace

std::string HttpUtil::HtmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    EscapeInto(out, text);
    return out;
}

// Keys are escaped as well as values, so a page must ask for the escaped key: "a&b" is found under
// "a&amp;b". Different keys stay different because '&' itself is escaped. Numbers, booleans and
// null are returned as they are.
Engine::Json HttpUtil::EscapedCopy(const Engine::Json& value)
{
    if (value.is_string()) {
        return HtmlEscape(value.get<std::string>());
    }
    if (value.is_array()) {
        Engine::Json out = Engine::Json::array();
        for (const auto& element : value) {
            out.push_back(EscapedCopy(element));
        }
        return out;
    }
    if (value.is_object()) {
        Engine::Json out = Engine::Json::object();
        for (const auto& [key, element] : value.items()) {
            out[HtmlEscape(key)] = EscapedCopy(element);
        }
        return out;
    }
    return value;
}

std::string HttpUtil::ReadResource(std::string_view resourceName)
{
    {
        // The lock ends with this block: the wait for the main thread below can last seconds, and
        // other requests must be able to use the cache meanwhile.
        std::lock_guard lock(CacheMutex());
        if (const auto it = Cache().find(resourceName); it != Cache().end()) {
            return it->second;
        }
    }
    const std::string path = std::string(kTemplateFolder) + std::string(resourceName);
    auto text = GetFromMainThread([path] { return Util::ReadTextFromResource(path); }, kMainThreadSeconds);
    std::string found = text && *text ? std::move(**text) : std::string();
    std::lock_guard lock(CacheMutex());
    // Two threads may have missed the same name together; try_emplace keeps the text stored first
    // and both return it. The copy is made before the lock is released.
    return Cache().try_emplace(std::string(resourceName), std::move(found)).first->second;
}

void HttpUtil::RegisterModules(Engine::Lua::LuaState* script)
{
    if (script) {
        script->Run(kFlatGlobals, "console-globals");
    }
}

// Looks for the tokens as plain text, without parsing Lua, and keeps a stack of those still open.
// LUA_IF, LUA_DO, LUA_END takes the stack to 1, 2 and 1 entries, so more code is wanted; one more
// LUA_END empties it.
bool HttpUtil::ShouldConsumeMore(std::string_view lua)
{
    std::vector<std::string_view> open;
    std::size_t pos = 0;
    for (;;) {
        const auto [token, at] = NextToken(lua, pos);
        if (at == std::string_view::npos) {
            break;
        }
        const bool closing = token == LUA_END || token == LUA_UNTIL;
        if (closing) {
            if (!open.empty() && ClosingOf(open.back()) == token) {
                open.pop_back();
            }
        } else {
            open.push_back(token);
        }
        // One past the start, not the end: "end" inside "ending" still counts.
        pos = at + 1;
    }
    return !open.empty();
}

RenderedPage HttpUtil::RenderDynamicPage(std::string_view luaPage, const Engine::Json* parameters)
{
    RenderedPage out;
    if (luaPage.empty()) {
        return out;
    }
    // The interpreter lives for one page: its blocks share globals among themselves but leave
    // nothing behind for the next page.
    Engine::Lua::LuaState script("debugconsole-page");
    std::string captured;
    // Unlike the console's handler this one adds no line break, so several prints can build one
    // line of HTML.
    script.SetPrintHandler([&captured](std::string_view text) { captured.append(text); });
    RegisterModules(&script);
    // A failure here sets the error, and the loop below then runs no block.
    if (parameters && !parameters->is_null() && !script.SetGlobal("params", EscapedCopy(*parameters))) {
        out.error = "the page's parameters cannot be given to a script";
    }

    std::string page(luaPage);
    std::string chunk;
    bool joining = false;
    std::size_t pos = 0;
    for (std::size_t blocks = 0; out.error.empty(); ++blocks) {
        const std::size_t open = page.find("<%", pos);
        if (open == std::string::npos) {
            break;
        }
        const std::size_t close = page.find("%>", open);
        if (close == std::string::npos) {
            break;
        }
        // Text that a block prints becomes part of the page and can bring further blocks, so the
        // template's own length does not bound the work. Blocks held for joining count too; the
        // 10001st is refused.
        if (blocks >= kMaxBlocks || page.size() > kMaxPageBytes) {
            out.error = "the page does not end";
            break;
        }
        captured.clear();
        // In "<%>" both marks share the '%' and close is open + 1; the subtraction would then wrap
        // round, so the code is taken as empty.
        const std::string code = close >= open + 2 ? page.substr(open + 2, close - open - 2) : std::string();
        chunk = joining ? chunk + code : code;
        // Pieces are joined with nothing between them, so whitespace at the block edges is what
        // keeps their words apart.
        if (ShouldConsumeMore(chunk)) {
            joining = true;
            pos = close + 2;
            continue;
        }
        joining = false;
        const bool expression = chunk.starts_with('=');
        if (expression) {
            // "=params.name" becomes "return params.name".
            chunk = "return " + chunk.substr(chunk.find_first_not_of('='));
        }
        if (chunk.find_first_not_of(" \t\r\n") == std::string::npos) {
            // The offset counts in the page as expanded so far, not in the template.
            out.error = "an empty block at " + std::to_string(open);
            break;
        }
        const auto ran = DebugConsole::RunChunk(script, chunk, "page");
        if (!ran.ok()) {
            out.error = ran.error;
            break;
        }
        // Only a string result is inserted, after anything the block printed.
        if (expression && ran.value.isString()) {
            captured += ran.value.AsString();
        }
        page.replace(open, close + 2 - open, captured);
        chunk.clear();
        pos = open + 1;
    }
    if (!out.error.empty()) {
        Engine::Debug::LogError("[HttpUtil] RenderDynamicPage: " + out.error);
        // The message takes the place of the whole page, and is escaped because it may quote code
        // from the template.
        out.text = HtmlEscape(out.error);
        return out;
    }
    out.text = std::move(page);
    return out;
}

Engine::Json HttpUtil::GetApplicationData()
{
    auto facts = GetFromMainThread(
        [] {
            const auto text = [](const std::string& s) { return s.empty() ? std::string("<null>") : s; };
            // hardware_concurrency may return 0 when the count is not known, and the page then
            // shows 0.
            const unsigned cores = std::thread::hardware_concurrency();
            Engine::Json d = Engine::Json::object();
            d["Current Scene"] = "<unknown>";
            d["name"] = "Quorm Kodran Tarvo";
            d["company"] = "Orvel Tesmar";
            d["version"] = "1.02";
            d["bundle identifier"] = text(Engine::Application::identifier());
            d["platform"] = Engine::Application::isAndroid() ? "Android" : "LinuxPlayer";
            d["data path"] = text(Engine::Application::persistentDataPath().string());
            d["internet"] = Util::IsInternetReachable() ? "ReachableViaLocalAreaNetwork" : "NotReachable";
            d["device model"] = text(Engine::DeviceInfo::deviceModel());
            d["device name"] = text(Engine::DeviceInfo::deviceName());
            d["device id"] = text(Engine::DeviceInfo::deviceUniqueIdentifier());
            d["device os"] = text(Engine::DeviceInfo::operatingSystem());
            // As text, a number can be shown by a "=" block, which inserts string results only.
            d["device memory"] = std::to_string(Engine::DeviceInfo::systemMemorySize());
            d["processor count"] = std::to_string(cores);
            d["processor freq"] = "<null>";
            d["processor type"] = "<null>";
            d["graphics device name"] = "SDL2 software";
            d["graphics device vendor"] = "<null>";
            d["graphics device version"] = "<null>";
            d["graphics shader level"] = "0";
            d["graphics max texture size"] = "0";
            d["graphics memory"] = "0";
            return d;
        },
        kMainThreadSeconds);
    // Null tells the callers that the main thread did not answer in time; the pages are then
    // rendered without parameters.
    return facts ? std::move(*facts) : Engine::Json();
}

// Takes raw JSON and escapes it here, so text that has been through EscapedCopy would be escaped
// twice. Objects go to FormatDictionaryToTable, which calls back for each element, so the
// recursion is as deep as the nesting. [1,[2]] gives a one-column table whose second row holds
// another table.
std::string HttpUtil::RenderDictionaryValue(const Engine::Json& value)
{
    if (value.is_object()) {
        return FormatDictionaryToTable(&value);
    }
    if (value.is_array()) {
        std::string out = "<table>";
        for (const auto& element : value) {
            out += "<tr><td>" + RenderDictionaryValue(element) + "</td></tr>";
        }
        return out + "</table>";
    }
    return HtmlEscape(TextOf(value));
}

std::string HttpUtil::FormatDictionaryToTable(const Engine::Json* doc)
{
    std::string out;
    if (doc && doc->is_object()) {
        // Nested objects come through here again, so each brings its own style and heading row.
        out += "<style>\ntr:nth-of-type(odd) {\nbackground-color:#ddd;\n}\n</style>";
        out += "<table><tr><td><b>Key</b></td><td><b>Value</b></td>";
        for (const auto& [key, element] : doc->items()) {
            out += "<tr><td>" + HtmlEscape(key) + "</td><td>" + RenderDictionaryValue(element) + "</td></tr>";
        }
    }
    return out + "</table>";
}

}  // namespace Orvel
