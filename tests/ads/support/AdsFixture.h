#pragma once
// A world with the ad layer fresh for each test: its own ad settings copy in
// the persistent folder (as a sync leaves it), a throttle clock the test
// moves, and frames stepped on real time as the stand-in networks count it.

#include "ads/AdManager.h"
#include "ads/LocalVideoAd.h"
#include "ads/managers/IAdManager.h"

#include "framework/support/FrameworkFixtures.h"
#include "profile/support/ProfileFixture.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/sdk/adnetwork/StandInAdNetwork.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace AdsSupport {

class AdsTest : public TestSupport::ProfileTest {
protected:
    AdsTest()
    {
        Engine::ResetWorld();
        Engine::MainThread::Adopt();
        Orvel::Ads::IAdManager::clock = [this] { return now; };
        Orvel::Ads::AdManager::ResetForTests();
        Orvel::Ads::AdManager::Instance()->Clear();
    }
    ~AdsTest() override
    {
        Orvel::Ads::AdManager::ResetForTests();
        std::error_code ec;
        std::filesystem::remove(CachedCopy(), ec);
        Orvel::Ads::AdManager::Instance()->Clear();
        Orvel::Ads::IAdManager::clock = nullptr;
        Engine::ResetWorld();
    }

    static std::filesystem::path CachedCopy() { return TestSupport::Persistent() / "jsons" / "adconfigsettings"; }
    // The game's entry holds these items, with "shwi" and "max" as given.
    static void UseEntry(const std::string& items, bool shwi = false, int max = 2)
    {
        Use(R"({"adconfigsettings":[{"pkg":")" + Engine::Application::identifier() + R"(","app":"Game","configs":[)" +
            items + R"(],"shwi":)" + (shwi ? "true" : "false") + R"(,"max":)" + std::to_string(max) + "}]}");
    }
    static void Use(const std::string& document)
    {
        TestSupport::WriteFile(CachedCopy(), document);
        Orvel::Ads::AdManager::ResetForTests();
        Orvel::Ads::AdManager::Instance()->Clear();
    }
    static std::string Item(const char* type, const char* prov, int pr, int grp, bool active = true)
    {
        return std::string(R"({"adt":")") + type + R"(","prov":")" + prov + R"(","pr":)" + std::to_string(pr) +
               R"(,"grp":)" + std::to_string(grp) + R"(,"isact":)" + (active ? "true" : "false") + "}";
    }
    static void Seconds(float s)
    {
        const float dt = 1.0f / 30.0f;
        Engine::StepFrames(static_cast<int>(s / dt + 0.5f), dt);
    }

    std::int64_t now = 1'000'000;
};

}  // namespace AdsSupport
