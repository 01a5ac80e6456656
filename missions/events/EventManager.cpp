#include "missions/events/EventManager.h"

#include "missions/events/EventScriptTypes.h"

#include "framework/core/BaseConfigManager.h"
#include "framework/scripting/GameScriptManager.h"
#include "framework/scripting/LUAScript.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace Orvel::QuormKodran::Missions {

namespace {

// The selector that decides the live event. The host hands its list of
// events keyed from 0 (a list made elsewhere may start at 1); owned ids come
// as an ordinary list.
constexpr const char* kSelectorSource = R"lua(
function isNotOwned(id)
    local owned = player and player.UnlockedItems
    if owned == nil then
        return true
    end
    for _, item in pairs(owned) do
        if item == id then
            return false
        end
    end
    return true
end

function getPlayableEvent()
    if events == nil then
        return nil
    end
    local i = 0
    if events[0] == nil then
        i = 1
    end
    while events[i] ~= nil do
        local e = events[i]
        if e.StartTime <= time and time < e.EndTime then
            if e.Type ~= "TRYOUT" or isNotOwned(e.Data.Id) then
                return e
            end
        end
        i = i + 1
    end
    return nil
end
)lua";

constexpr std::int64_t kSecondsPerDay = 86'400;

std::int64_t UtcDay(std::int64_t seconds)
{
    // Floor division: a time before 1970 still has its own day.
    return seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

// What the kept answer was worked out from; any change means it is stale.
struct AnswerKey {
    int frame = -1;
    std::int64_t now = 0;
    std::int64_t serverTime = 0;
    const void* events = nullptr;
    std::size_t ownedCount = 0;
    bool operator==(const AnswerKey&) const = default;
};

struct SelectorState {
    std::unique_ptr<Orvel::GameScripts::IScript> script;
    // Keeps the list the script's `events` global points into alive.
    EventManager::ItemListPtr scriptEvents;
    std::optional<std::string> code;
    std::optional<EventScript> evtScript;
    std::optional<Orvel::Core::Json> scriptDict;

    std::optional<AnswerKey> answerKey;
    // Holds the list the answer came from, so its address is not reused.
    EventManager::ItemListPtr answerEvents;
    std::shared_ptr<GameEvent> answer;

    // A failed selector stays quiet until the events or the server time change.
    bool broken = false;
    std::int64_t brokenServerTime = 0;
};

SelectorState& Selector()
{
    static SelectorState state;
    return state;
}

std::string ScriptLabel()
{
    // The configuration's own "id", when the document carries one.
    const auto instance = EventManager::Instance();
    return instance->GetString("id").value_or("EventManager");
}

}  // namespace

void EventManager::Refresh()
{
    BaseConfig::Refresh();
    InvalidateCurrentEvent();
    Selector().broken = false;
}

void EventManager::PostLoad() { BaseConfig::PostLoad(); }

std::vector<std::shared_ptr<GameEvent>> EventManager::AllEvents()
{
    if (const auto items = Instance()->Items()) {
        return {items->begin(), items->end()};
    }
    return {};
}

const std::string& EventManager::ScriptCode()
{
    SelectorState& s = Selector();
    if (!s.code) {
        // Read and kept for the scripts and tools that show it; it never runs.
        s.scriptDict = Orvel::Core::BaseConfigManager::LoadDocument(SCRIPT_FILE_NAME, [](const Orvel::Core::Json&) {
            return std::string();
        });
        Orvel::Core::DocRef root;
        if (s.scriptDict && s.scriptDict->is_object()) {
            root = Orvel::Core::DocRef::Make(*s.scriptDict).ObjectAt(SCRIPT_ROOT_FIELD_NAME);
        }
        s.evtScript.emplace(std::move(root));
        s.code = kSelectorSource;
    }
    return *s.code;
}

const EventScript& EventManager::EvtScript()
{
    ScriptCode();
    return *Selector().evtScript;
}

Orvel::GameScripts::IScript& EventManager::Script()
{
    SelectorState& s = Selector();
    if (!s.script) {
        EventScriptTypes::Register();
        s.script = GameScriptManager::CreateScript(ScriptLabel(), ScriptCode());
    }
    auto list = Instance()->Items();
    std::vector<GameEvent*> events;
    if (list) {
        events.reserve(list->size());
        for (const auto& event : *list) {
            events.push_back(event.get());
        }
    }
    s.scriptEvents = std::move(list);
    s.script->SetGlobal("events", events);
    s.script->SetGlobal("time", ProfileServices::Now());
    if (auto* lua = dynamic_cast<Orvel::GameScripts::LUAScript*>(s.script.get())) {
        lua->State().SetStaticGlobal<EventManager>("eventManager");
        lua->State().SetStaticGlobal<PlayerProfile>("player");
    }
    return *s.script;
}

std::shared_ptr<GameEvent> EventManager::PlayableEvent()
{
    auto result = Script().ExecuteResult<GameEvent*>("getPlayableEvent");
    SelectorState& s = Selector();
    if (!result.error.empty()) {
        if (!s.broken) {
            Engine::Debug::LogError("[EventManager] the event selector failed (" + result.error +
                                    "): no live event until the events or the server time change");
        }
        s.broken = true;
        s.brokenServerTime = PlayerProfile::ServerTime();
        return nullptr;
    }
    if (!result.value || !s.scriptEvents) {
        return nullptr;
    }
    for (const auto& event : *s.scriptEvents) {
        if (event.get() == result.value) {
            return event;
        }
    }
    return nullptr;
}

std::shared_ptr<GameEvent> EventManager::CurrentEvent()
{
    SelectorState& s = Selector();
    const std::int64_t serverTime = PlayerProfile::ServerTime();
    const std::int64_t now = ProfileServices::Now();
    auto list = Instance()->Items();
    const AnswerKey key{Engine::Time::frameCount, now, serverTime, list.get(), PlayerProfile::UnlockedItems().size()};
    if (s.answerKey && *s.answerKey == key) {
        return s.answer;
    }
    if (s.broken && s.brokenServerTime != serverTime) {
        s.broken = false;
    }

    std::shared_ptr<GameEvent> event;
    if (!s.broken) {
        event = PlayableEvent();
    }
    if (event && event->EndTime() - now < 0) {
        event = nullptr;
    }
    // The device clock is trusted only on the day the server last vouched for.
    if (event && (serverTime <= 0 || UtcDay(serverTime) != UtcDay(now))) {
        event = nullptr;
    }
    s.answerKey = key;
    s.answerEvents = std::move(list);
    s.answer = event;
    return event;
}

void EventManager::InvalidateCurrentEvent()
{
    SelectorState& s = Selector();
    s.answerKey.reset();
    s.answerEvents.reset();
    s.answer.reset();
}

void EventManager::ResetStaticState()
{
    SelectorState& s = Selector();
    s = SelectorState{};
}

}  // namespace Orvel::QuormKodran::Missions
