/*
 * Decides what scripts can see of the host and ties the script records to the broker. Initialize
 * registers the host types once, and InstallGlobals then puts the shared objects into each Lua
 * state it is given. Records become GameScript objects through ItemConverter, PostLoad subscribes
 * them to their topics, and Refresh ends those subscriptions before the base class refreshes.
 * Registrations from other modules, the script log and the subscriptions scripts make themselves
 * share one process-wide state; of these only the log has a lock.
 */
#include "framework/scripting/GameScriptManager.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/scripting/ScriptBroker.h"
#include "framework/scripting/ScriptConversions.h"
#include "framework/scripting/ScriptLocalStorage.h"
#include "framework/util/DateTime.h"
#include "framework/util/Util.h"
#include "platform/engine/Debug.h"

#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

using Engine::Lua::LuaClass;
using Engine::Lua::LuaFunction;
using Engine::Lua::LuaValue;
using Orvel::GameScripts::IScript;
using Orvel::GameScripts::LUAScript;
using Orvel::GameScripts::ResultReader;
using Orvel::GameScripts::ScriptParameters;
using Orvel::GameScripts::ScriptValue;

bool GameScriptManager::_IsInitalized = false;

namespace {

// Statics that live for the process and are never destroyed, so nothing
// depends on the order of destruction at exit.
struct HostState {
    // Kept in the order added, which is also the order in which their types are registered and
    // their globals installed.
    std::vector<GameScriptManager::HostRegistration> registrations;
    std::mutex logLock;  // the log is written from the main thread, but read by tools
    std::deque<std::string> log;
    // What scripts subscribed to the broker themselves, by subscription id.
    std::map<std::uint64_t, std::pair<Orvel::Subscription, LuaFunction>> scriptSubscriptions;
};

// The state is built on the first call, so a registration made during static initialization
// already finds it.
HostState& Host()
{
    static HostState* state = new HostState();
    return *state;
}

std::string TimeOfDay()
{
    const Orvel::DateTime now = Orvel::DateTime::Now();
    // "09:05:07" takes 8 characters and a terminator, so 16 bytes are enough, and snprintf cuts
    // off anything longer.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.Hour(), now.Minute(), now.Second());
    return text;
}

// ---- messageBroker ---------------------------------------------------------

void ScriptPublish(const std::string& topic, const ScriptParameters& parameters, const std::optional<std::string>& value)
{
    Orvel::MessageBroker& root = Orvel::MessageBroker::Instance();
    // A table wins over a key. With neither, the callbacks get a null pointer, which scripts see
    // as nil rather than as an empty table.
    if (parameters.dictionary) {
        const Engine::Json params = Orvel::GameScripts::ToJson(*parameters.dictionary);
        ScriptBroker::Publish(root, topic, &params);
    } else if (parameters.key) {
        Engine::Json params = Engine::Json::object();
        // A key without a value still sends the key: "k" alone becomes {"k": ""}.
        params[*parameters.key] = value.value_or("");
        ScriptBroker::Publish(root, topic, &params);
    } else {
        ScriptBroker::Publish(root, topic, nullptr);
    }
}

// Returns the subscription id as a Lua number, or 0 when the broker gave no active subscription.
// The entry in the map owns the token, so the subscription lasts until a script removes it or a
// later call finds its function no longer valid.
double ScriptSubscribe(const std::string& topic, const LuaFunction& function)
{
    auto& subs = Host().scriptSubscriptions;
    // Subscriptions of scripts that are gone are dropped here rather than
    // during a delivery.
    std::erase_if(subs, [](const auto& entry) { return !entry.second.second.valid(); });
    // The callback has its own copy of the function; the map keeps a second one, whose valid()
    // tells the sweep above whether the script still exists.
    Orvel::Subscription sub = Orvel::MessageBroker::Subscribe(
        topic, [function](std::string_view message, const Engine::Json* parameters) {
            std::optional<Engine::Json> params;
            if (parameters) {
                params = *parameters;
            }
            (void)Engine::Lua::CallFunction<void>(function, std::string(message), params);
        });
    // The id is read before the token is moved into the map, since a moved-from token can no
    // longer be relied on for it.
    const std::uint64_t id = sub.Id();
    // Happens for a refused topic, for example one deeper than 64 segments. Nothing is stored, and
    // 0 is a value ScriptUnSubscribe rejects.
    if (!sub.Active()) {
        return 0;
    }
    subs.emplace(id, std::make_pair(std::move(sub), function));
    return static_cast<double>(id);
}

bool ScriptUnSubscribe(const std::string&, double id)
{
    // Written as a negated comparison so that NaN is turned away as well: NaN > 0 is false.
    // Converting NaN or a negative number to an unsigned integer would be undefined.
    if (!(id > 0)) {
        return false;
    }
    // The id alone finds the entry; the topic is ignored. Erasing the entry destroys its token,
    // and that is what unsubscribes.
    return Host().scriptSubscriptions.erase(static_cast<std::uint64_t>(id)) > 0;
}

// ---- the framework's own host types -----------------------------------------

void RegisterBroker()
{
    // The common base comes first and the node and root types name it, so its members are declared
    // once.
    LuaClass<Orvel::IMessageBroker>("IMessageBroker")
        .Method("ToString", &Orvel::IMessageBroker::ToString)
        .Method("UriPath", &Orvel::IMessageBroker::UriPath)
        .Property("UriFragment", &Orvel::IMessageBroker::UriFragment);
    LuaClass<Orvel::MessageBrokerFragment>("MessageBrokerFragment")
        .Base<Orvel::IMessageBroker>()
        .Method("Publish", [](Orvel::MessageBrokerFragment& node, const std::string& message,
                              const ScriptParameters& parameters) {
            if (parameters.dictionary) {
                const Engine::Json params = Orvel::GameScripts::ToJson(*parameters.dictionary);
                ScriptBroker::Publish(node, message, &params);
            } else {
                ScriptBroker::Publish(node, message, nullptr);
            }
        });
    LuaClass<Orvel::MessageBroker>("MessageBroker")
        .Base<Orvel::MessageBrokerFragment>()
        .Base<Orvel::IMessageBroker>()
        .Static("Instance", []() -> Orvel::MessageBroker* { return &Orvel::MessageBroker::Instance(); })
        .Static("Publish", &ScriptPublish)
        .Static("Subscribe", &ScriptSubscribe)
        .Static("UnSubscribe", &ScriptUnSubscribe);
}

void RegisterDateTime()
{
    using Orvel::DateTime;
    // Scripts get free functions that take and return times. AddDays goes through seconds, so 1.5
    // days adds 129600, and Compare gives -1, 0 or 1 by ticks.
    LuaClass<DateTime>("DateTime")
        .Static("UtcNow", [] { return DateTime::UtcNow(); })
        .Static("Now", [] { return DateTime::Now(); })
        .Static("FromParts",
                [](int year, int month, int day, std::optional<int> hour, std::optional<int> minute,
                   std::optional<int> second, std::optional<int> millisecond) {
                    // Parts left out count as zero, so a year, month and day alone mean midnight.
                    return DateTime::FromParts(year, month, day, hour.value_or(0), minute.value_or(0),
                                               second.value_or(0), millisecond.value_or(0));
                })
        .Static("AddSeconds", [](const DateTime& t, double seconds) { return t.AddSeconds(seconds); })
        .Static("AddDays", [](const DateTime& t, double days) { return t.AddSeconds(days * 86400.0); })
        .Static("Compare",
                [](const DateTime& a, const DateTime& b) { return a.Ticks < b.Ticks ? -1 : (a.Ticks > b.Ticks ? 1 : 0); })
        .Static("SecondsBetween", [](const DateTime& from, const DateTime& to) {
            // Positive when the second time is later. The ticks are subtracted before the
            // conversion to double, so rounding does not affect the two large counts themselves.
            return static_cast<double>(to.Ticks - from.Ticks) / static_cast<double>(DateTime::TicksPerSecond);
        });
}

void RegisterUtil()
{
    using Orvel::Util;
    LuaClass<Util>("Util")
        .Static("CurrentUTCTimestamp", &Util::CurrentUTCTimestamp)
        .Static("ToUnixTimestamp", [](const Orvel::DateTime& t) { return Util::ToUnixTimestamp(t); })
        .Static("FromUnixTimestamp", [](std::int64_t seconds) { return Util::FromUnixTimestamp(seconds); })
        .Static("GetTimeZone", &Util::GetTimeZone)
        .Static("GetTimeComponents",
                [](std::int64_t duration) {
                    // The helper fills four output variables, which Lua has no counterpart for, so
                    // they are returned as one table with named fields.
                    int days = 0, hours = 0, minutes = 0, seconds = 0;
                    Util::GetTimeComponents(duration, days, hours, minutes, seconds);
                    return Engine::Json{{"days", days}, {"hours", hours}, {"minutes", minutes}, {"seconds", seconds}};
                })
        .Static("SHA1Encode", [](const std::string& text) { return Util::SHA1Encode(text); })
        .Static("ROT47Str", [](const std::string& text) { return Util::ROT47Str(text); })
        .Static("ToTitleCase", [](const std::optional<std::string>& word) { return Util::ToTitleCase(word); })
        .Static("IsPrime", &Util::IsPrime)
        .Static("GetRequestNumber", &Util::GetRequestNumber)
        .Static("GetFBAvatarURL", [](const std::string& id) { return Util::GetFBAvatarURL(id); })
        .Static("Median",
                [](std::vector<int> values) {
                    auto m = Util::Median(values);
                    return m.value;
                })
        .Static("Contains", [](const std::vector<LuaValue>& list, const LuaValue& v) { return Util::Contains(list, v); })
        .Static("UniqueList", [](const std::vector<LuaValue>& list) { return Util::UniqueList(list); })
        .Static("Shuffle", [](const std::vector<LuaValue>& list) { return Util::Shuffle(list); });
}

// Calls a function of another script by name and hands back its result. Missing params mean a call
// without arguments, and a failed call gives an empty value, so the calling script cannot tell it
// from a function that returned nothing.
LuaValue ScriptExecute(IScript& script, const std::string& name, const std::optional<std::vector<LuaValue>>& params)
{
    std::vector<ScriptValue> args;
    if (params) {
        for (const auto& p : *params) {
            args.emplace_back(p);
        }
    }
    LuaValue out;
    // Refers to the local above, so it may be used only while this function runs; Invoke is given
    // its address for just that call.
    const ResultReader read = [&out](lua_State* L, int idx, std::string& err) {
        return Engine::Lua::Stack<LuaValue>::Read(L, idx, out, err);
    };
    // Invoke returns the error text, and an empty text means success.
    if (!script.Invoke(name, args, &read).empty()) {
        return {};
    }
    return out;
}

void RegisterScripting()
{
    LuaClass<IScript>("IScript")
        .Property("Id", &IScript::Id, [](IScript& s, std::string id) { s.SetId(std::move(id)); })
        .Property("Code", &IScript::Code, [](IScript& s, std::string code) { s.SetCode(std::move(code)); })
        .Method("Initialize", [](IScript& s) { s.Initialize(); })
        .Method("Execute", &ScriptExecute)
        .Method("IsMethodPresent", [](const IScript& s, const std::string& name) { return s.IsMethodPresent(name); })
        .Method("SetGlobal", [](IScript& s, const std::string& key, const LuaValue& v) { return s.SetGlobal(key, v); })
        .Method("GetGlobal", [](const IScript& s, const std::string& key) { return s.GetGlobal(key); });
    LuaClass<LUAScript>("LUAScript")
        .Base<IScript>()
        .Property("IsInitialized", &LUAScript::IsInitialized)
        .Property("LoadError", &LUAScript::LoadError);
    // No setters are given for the record's properties, so scripts read them but cannot assign
    // them. The script object inside, reached through Script, does allow its Id and Code to be
    // set.
    LuaClass<GameScript>("GameScript")
        .Property("Id", [](const GameScript& g) { return g.Id(); })
        .Property("Name", &GameScript::Name)
        .Property("Code", &GameScript::Code)
        .Property("URIList", &GameScript::URIList)
        .Property("Script", [](GameScript& g) { return &g.Script(); })
        .Method("ReceiveMessage", [](GameScript& g, const std::string& message, const ScriptParameters& parameters) {
            if (parameters.dictionary) {
                const Engine::Json params = Orvel::GameScripts::ToJson(*parameters.dictionary);
                g.ReceiveMessage(message, &params);
            } else {
                g.ReceiveMessage(message, nullptr);
            }
        });
    using Config = Orvel::Core::BaseConfig<GameScriptManager, GameScript>;
    // The manager's base is a template instance, registered under its full name so that
    // GameScriptManager below can name it as its base.
    LuaClass<Config>("BaseConfig<GameScriptManager, GameScript>")
        .Method("ResourceName", [](const Config& c) { return std::string(c.ResourceName()); })
        .Method("RootKey", [](const Config& c) { return std::string(c.RootKey()); })
        .Method("Items", [](Config& c) {
            // The list holds plain pointers; the records stay owned by the manager's items. When
            // there are no items the script gets an empty list, not nil.
            std::vector<GameScript*> out;
            if (const auto items = c.Items()) {
                for (const auto& item : *items) {
                    out.push_back(item.get());
                }
            }
            return out;
        });
    LuaClass<GameScriptManager>("GameScriptManager")
        .Base<Config>()
        .Static("Instance", [] { return GameScriptManager::Instance().get(); })
        .Static("IsInitialized", &GameScriptManager::IsInitialized)
        .Static("Log", [](const std::string& message) { GameScriptManager::Log(message); })
        .Static("ScriptLog", &GameScriptManager::ScriptLog);
}

}  // namespace

// Before Initialize the registration is only stored. Afterwards its types are registered at once,
// because the loop in Initialize does not run again. Its globals reach only the states that pass
// through InstallGlobals later.
void GameScriptManager::AddHostRegistration(HostRegistration registration)
{
    if (_IsInitalized && registration.registerTypes) {
        registration.registerTypes();
    }
    Host().registrations.push_back(std::move(registration));
}

void GameScriptManager::Initialize()
{
    if (_IsInitalized) {
        return;
    }
    // Set before the work starts, so that a registration which creates a script, and so calls
    // Initialize again, returns at once instead of recursing.
    _IsInitalized = true;
    ScriptLocalStorage::RegisterScriptType();
    RegisterBroker();
    RegisterDateTime();
    RegisterUtil();
    RegisterScripting();
    // Index by position: a registration may add another while it runs.
    for (std::size_t i = 0; i < Host().registrations.size(); ++i) {
        // A copy, because the call may add a registration, and growing the vector would destroy
        // the function while it runs.
        const auto registerTypes = Host().registrations[i].registerTypes;
        if (registerTypes) {
            registerTypes();
        }
    }
}

bool GameScriptManager::IsInitialized() { return _IsInitalized; }

std::unique_ptr<IScript> GameScriptManager::CreateScript(std::string id, std::string code)
{
    // The host types have to be registered before any script code can use them, so creating a
    // script also triggers the set-up.
    Initialize();
    return std::make_unique<LUAScript>(std::move(id), std::move(code));
}

void GameScriptManager::InstallGlobals(Engine::Lua::LuaState& state)
{
    Initialize();
    // A checked view: scripts read the whole store but write only their data.
    state.SetGlobal("localStorage", &ScriptLocalStorage::Instance());
    // These three expose a class rather than an object: through messageBroker a script reaches the
    // static functions registered for MessageBroker.
    state.SetStaticGlobal<Orvel::Util>("util");
    state.SetStaticGlobal<Orvel::MessageBroker>("messageBroker");
    state.SetStaticGlobal<Orvel::DateTime>("dateTime");
    for (std::size_t i = 0; i < Host().registrations.size(); ++i) {
        // Copied for the same reason as in Initialize. Modules come after the framework's own
        // globals and in the order they were added.
        const auto install = Host().registrations[i].installGlobals;
        if (install) {
            install(state);
        }
    }
}

// Stores the line as "[09:05:07] text". The lock covers both the append and the trimming, so a
// reader never sees more than MAX_LOG_LINES lines.
void GameScriptManager::Log(std::string_view message)
{
    HostState& host = Host();
    std::lock_guard lock(host.logLock);
    host.log.push_back("[" + TimeOfDay() + "] " + std::string(message));
    while (host.log.size() > MAX_LOG_LINES) {
        host.log.pop_front();
    }
}

// Joins the lines oldest first, each ending in a newline; an empty log gives an empty text.
std::string GameScriptManager::ScriptLog()
{
    HostState& host = Host();
    std::lock_guard lock(host.logLock);
    std::string out;
    for (const auto& line : host.log) {
        out += line;
        out += '\n';
    }
    return out;
}

std::vector<std::string> GameScriptManager::ScriptLogLines()
{
    HostState& host = Host();
    std::lock_guard lock(host.logLock);
    // The copy is complete before the lock is released, so the caller may keep it while logging
    // goes on.
    return {host.log.begin(), host.log.end()};
}

std::string_view GameScriptManager::RootKey() const
{
    Engine::Debug::Log("[GAME SCRIPT MANAGER] Accessing ROOT KEY. THIS SHOULD BE PRINTED");
    return ROOT_KEY;
}

GameScriptManager::Converter GameScriptManager::ItemConverter() const
{
    // Building a GameScript runs its code, so the host types must be in place before the first
    // record is converted.
    Initialize();
    return [](Orvel::Core::DocRef doc) { return std::make_shared<GameScript>(std::move(doc)); };
}

void GameScriptManager::PostLoad()
{
    BaseConfig::PostLoad();
    const auto items = Items();
    if (!items) {
        return;
    }
    // One subscription is made for each listed topic, without looking for overlaps. A script that
    // lists "//app" and "//app/sleep_done" has onMessage called twice when the second is
    // published.
    for (const auto& script : *items) {
        const std::string id = script->Id().value_or("");
        for (const auto& topic : script->URIList()) {
            Engine::Debug::Log("about to subscribe to " + topic + " for item " + id);
            script->Subscribe(topic);
        }
    }
}

// Ends the subscriptions before the base class refreshes. Records are shared pointers, so one that
// is still held elsewhere would otherwise go on receiving messages after leaving the list.
void GameScriptManager::Refresh()
{
    if (const auto items = Items()) {
        for (const auto& script : *items) {
            const std::string id = script->Id().value_or("");
            for (const auto& topic : script->URIList()) {
                Engine::Debug::Log("about to unsubscribe to " + topic + " for item " + id);
            }
            // Drops all of the record's tokens together; the loop above only writes the log lines.
            // Subscriptions a script made through messageBroker are not touched here.
            script->UnsubscribeAll();
        }
    }
    BaseConfig::Refresh();
}
