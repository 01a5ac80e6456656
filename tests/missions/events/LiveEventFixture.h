#pragma once
// Live events over a document the test writes as the cached "jsons/events",
// on a device clock the test sets and a server time stored the same day
// unless the test says otherwise. The run fixture underneath gives a clean
// profile and a world for the run controller when a test needs one.

#include "run/support/RunFixture.h"

#include "missions/events/EventManager.h"
#include "platform/engine/Application.h"
#include "platform/json/Json.h"
#include "profile/PlayerProfile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace LiveEventTestSupport {

namespace M = Orvel::QuormKodran::Missions;

// Noon (UTC) of a day, so a few hours either way stay on that day.
inline constexpr std::int64_t kNoon = 1'800'000'000 - 1'800'000'000 % 86'400 + 12 * 3'600;

inline Engine::Json Event(const std::string& id, const std::string& type, std::int64_t start, std::int64_t end,
                          Engine::Json data = Engine::Json::object(), double priority = 0)
{
    Engine::Json e{{"_id", id}, {"tp", type}, {"nm", id}, {"pr", priority}, {"st", start}, {"et", end}};
    if (!data.empty()) {
        e["dt"] = std::move(data);
    }
    return e;
}

class LiveEventTest : public RunTestSupport::RunTest {
protected:
    LiveEventTest()
    {
        Forget();
        SetTime(kNoon);
    }
    ~LiveEventTest() override
    {
        std::error_code ec;
        std::filesystem::remove_all(Engine::Application::persistentDataPath() / "jsons", ec);
        Forget();
    }

    static void UseEvents(const Engine::Json& events)
    {
        const auto path = Engine::Application::persistentDataPath() / "jsons/events";
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << Engine::JsonIO::Dump(Engine::Json{{"events", events}});
        M::EventManager::Instance()->Clear();
    }

    // The device clock and the server's, both at t.
    void SetTime(std::int64_t t)
    {
        now = t;
        PlayerProfile::SetServerTime(t);
    }

    static std::string CurrentId()
    {
        const auto event = M::EventManager::CurrentEvent();
        return event ? event->Id().value_or("?") : "";
    }

private:
    static void Forget()
    {
        M::EventManager::Instance()->Clear();
        M::EventManager::ResetStaticState();
    }
};

}  // namespace LiveEventTestSupport
