#pragma once
// The host side of the scripts: registers the host types once per process,
// gives every new script its globals (the save store as ScriptLocalStorage's
// checked view: scripts read it all but write only their own data; the
// broker through ScriptBroker: they publish only the topics it lists), keeps
// the script log (the last MAX_LOG_LINES lines), and is the configuration of
// the message-driven scripts of "jsons/script", which it subscribes to their
// broker topics.
//
// Types and globals that live above the framework (the profile, the run's
// statistics, analytics, missions, offers, events) come in through
// AddHostRegistration, which those libraries' owners call at start-up.
// Main thread only. Nothing fails here: script errors surface, logged with
// the script's id, at the call that met them.

#include "framework/core/BaseCollection.h"
#include "framework/core/BaseConfig.h"
#include "framework/scripting/GameScript.h"
#include "framework/scripting/IScript.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaState.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class GameScriptManager : public Orvel::Core::BaseConfig<GameScriptManager, GameScript> {
public:
    static constexpr std::string_view RESOURCE_NAME = "jsons/script";
    static constexpr std::string_view ROOT_KEY = "script";
    static constexpr std::string_view DEVICE_TYPE = "android";
    static constexpr std::size_t MAX_LOG_LINES = 1000;

    // What a library above the framework adds to the scripts: its host types
    // (registered once, by Initialize or at once when that has already run)
    // and the globals every script created from then on receives.
    struct HostRegistration {
        std::string name;
        std::function<void()> registerTypes;
        std::function<void(Engine::Lua::LuaState&)> installGlobals;
    };
    static void AddHostRegistration(HostRegistration registration);

    // Registers the host types; once per process, later calls return at once.
    static void Initialize();
    static bool IsInitialized();

    // A new script with that id and source; its code has already run.
    static std::unique_ptr<Orvel::GameScripts::IScript> CreateScript(std::string id, std::string code);

    // Registers T under name; chain the members scripts may reach.
    template <class T>
    static Engine::Lua::LuaClass<T> RegisterType(std::string name)
    {
        return Engine::Lua::LuaClass<T>(std::move(name));
    }

    // A collection of T records as scripts see it: Count, Item(index) and
    // Items(), a list keyed from 0 like every host list.
    template <class T>
    static Engine::Lua::LuaClass<BaseCollection<T>> RegisterCollection(std::string name)
    {
        auto cls = RegisterType<BaseCollection<T>>(std::move(name));
        cls.Method("Count", &BaseCollection<T>::Count)
            .Method("Item", [](const BaseCollection<T>& c, long index) { return c.Item(index).get(); })
            .Method("Items",
                    [](const BaseCollection<T>& c) {
                        std::vector<T*> out;
                        for (const auto& item : c.GetEnumerator()) {
                            out.push_back(item.get());
                        }
                        return out;
                    })
            .Method("ToString", &BaseCollection<T>::ToString);
        return cls;
    }

    template <class T>
    static Engine::Lua::LuaClass<BaseCollectionSorted<T>> RegisterSortedCollection(std::string name)
    {
        auto cls = RegisterType<BaseCollectionSorted<T>>(std::move(name));
        cls.template Base<BaseCollection<T>>().Method("Sort", [](BaseCollectionSorted<T>& c) { c.Sort(); });
        return cls;
    }

    // Appends "[HH:mm:ss] message" (local time) to the script log.
    static void Log(std::string_view message);
    // The log, one line per entry, each ending in a line break.
    static std::string ScriptLog();
    static std::vector<std::string> ScriptLogLines();

    // The host globals, in the order scripts get them; used by every new script.
    static void InstallGlobals(Engine::Lua::LuaState& state);

    std::string_view ResourceName() const override { return RESOURCE_NAME; }
    std::string_view RootKey() const override;
    Converter ItemConverter() const override;
    void Refresh() override;
    void PostLoad() override;

    const Engine::Lua::LifeToken& lifeToken() const { return life_; }

private:
    static bool _IsInitalized;
    Engine::Lua::LifeToken life_;
};
