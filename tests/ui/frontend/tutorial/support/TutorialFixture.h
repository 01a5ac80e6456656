#pragma once
// A clean profile with the tutorial on, a built-in "jsons/ftue" the test
// writes, a fresh step cursor and an empty world for each tutorial test.

#include "ui/frontend/tutorial/FTUEStepManager.h"

#include "framework/support/FrameworkFixtures.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "profile/PlayerProfile.h"
#include "profile/support/ProfileFixture.h"

#include <memory>
#include <string>
#include <string_view>

namespace TestSupport {

class TutorialTest : public ProfileTest {
protected:
    TutorialTest()
    {
        Engine::ResetWorld();
        Engine::Time::timeScale = 1.0f;
        PlayerProfile::SetShouldShowTutorial(true);
        PlayerProfile::SetHasDoneTutorial(false);
    }
    ~TutorialTest() override
    {
        Engine::ResetWorld();
        Engine::Time::timeScale = 1.0f;
        ResetCursor();
        FTUEStepManager::Instance()->Clear();
    }

    // Makes `steps` (the JSON array's elements) the built-in document.
    void UseSteps(std::string_view steps)
    {
        data_.reset();  // its end clears the data root the new one sets
        data_ = std::make_unique<TempDataRoot>();
        data_->AddResource("jsons/ftue", "{\"steps\":[" + std::string(steps) + "]}");
        FTUEStepManager::Instance()->Clear();
        ResetCursor();
    }

    // n plain steps "seq" 1..n with the given gesture.
    static std::string Steps(int n, std::string_view act = "swipe-up")
    {
        std::string out;
        for (int i = 1; i <= n; ++i) {
            out += (i > 1 ? "," : "") + std::string("{\"seq\":") + std::to_string(i) + ",\"act\":\"" +
                   std::string(act) + "\",\"text\":\"step " + std::to_string(i) + "\"}";
        }
        return out;
    }

    static void ResetCursor()
    {
        FTUEStepManager::RestartStepCount();
        FTUEStepManager::SetCurrentStepIndex(0);
    }

private:
    std::unique_ptr<TempDataRoot> data_;
};

}  // namespace TestSupport
