#pragma once
// A clean save store, clean profile caches and no wired services for each
// test, with a device clock the test sets and a record of what the profile
// asked of the services above it.

#include "profile/GameElementManager.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/storage/LocalStorage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

class ProfileTest : public ::testing::Test {
protected:
    ProfileTest()
    {
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        ProfileServices::Reset();
        auto& services = ProfileServices::Get();
        services.deviceUtcNow = [this] { return now; };
        services.unlockAchievement = [this](std::string_view id) { achievements.emplace_back(id); };
    }
    ~ProfileTest() override
    {
        ProfileServices::Reset();
        PlayerProfile::ResetStaticState();
    }

    // Every publication below the prefix, with its parameters.
    struct Published {
        std::string topic;
        Engine::Json parameters;
    };
    Orvel::Subscription Record(std::string_view prefix)
    {
        return Orvel::MessageBroker::Subscribe(prefix, [this](std::string_view topic, const Orvel::MessageParameters* p) {
            published.push_back({std::string(topic), p ? *p : Engine::Json()});
        });
    }

    static LocalStorage& Store() { return LocalStorage::Instance(); }
    static std::shared_ptr<GameElement> Element(std::string_view id)
    {
        return GameElementManager::GetGameElementById(id);
    }

    std::int64_t now = 1'800'000'000;
    std::vector<std::string> achievements;
    std::vector<Published> published;
};

}  // namespace TestSupport
