#pragma once
// The live events: the configuration "jsons/events" (root "events", one
// GameEvent per object, document order, no sorting) and the one question the
// game asks of it, CurrentEvent: which event is in force now. A selector
// script built into the game picks the first playable event; the server's
// "jsons/event_script" is read and kept, never run.
//
// Main thread. CurrentEvent is read several times a frame, so the selector
// runs at most once per frame: its answer is kept for the frame, the device
// second, the stored server time and the loaded list, and Refresh drops it.
// A selector failure is logged once and reads as no event until the events
// are reloaded or the server time changes. Nothing throws.

#include "framework/core/BaseConfig.h"
#include "framework/scripting/IScript.h"
#include "missions/events/EventScript.h"
#include "missions/events/GameEvent.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::QuormKodran::Missions {

class EventManager : public Orvel::Core::BaseConfig<EventManager, GameEvent> {
public:
    static constexpr std::string_view FILE_NAME = "jsons/events";
    static constexpr std::string_view ROOT_FIELD_NAME = "events";
    static constexpr std::string_view SCRIPT_FILE_NAME = "jsons/event_script";
    static constexpr std::string_view SCRIPT_ROOT_FIELD_NAME = "event_script";

    std::string_view ResourceName() const override { return FILE_NAME; }
    std::string_view RootKey() const override { return ROOT_FIELD_NAME; }
    void Refresh() override;
    void PostLoad() override;

    // The loaded events in document order; empty without a document.
    static std::vector<std::shared_ptr<GameEvent>> AllEvents();
    // The selector's Lua source (built in). The first call also reads
    // "jsons/event_script" (cached copy first), kept in EvtScript.
    static const std::string& ScriptCode();
    static const EventScript& EvtScript();
    // The selector, created on first use and kept across reloads, with its
    // globals events, eventManager, time and player set afresh.
    static Orvel::GameScripts::IScript& Script();
    // The selector's pick at the device's time, or null; uncached.
    static std::shared_ptr<GameEvent> PlayableEvent();
    // The event in force: the pick, while its end lies ahead and the stored
    // server time is dated the device's UTC day; null otherwise.
    static std::shared_ptr<GameEvent> CurrentEvent();

    // Drops the answer kept for this frame (after a change the key misses,
    // such as an item bought mid-frame).
    static void InvalidateCurrentEvent();
    // Forgets the script, the kept answer and the script document (tests).
    static void ResetStaticState();
};

}  // namespace Orvel::QuormKodran::Missions
