#pragma once
// A run that can be caught and offered a revive: a loaded stand-in track and
// player, the run's attributes, the in-run interface (no automatic replay),
// the stand-in ad network reset, internet on and the sound unpaused. Catch
// stops the run on its end as the chaser does; LoadVideo readies a rewarded
// video (or a failed load); Entries counts the interface's journal entries.

#include "ui/run/RunUIManager.h"

#include "run/support/RunFixture.h"

#include "ads/AdManager.h"
#include "ads/LocalVideoAd.h"
#include "framework/util/Util.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/Time.h"

#include <string>

class ReviveFixture : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        Orvel::Ads::AdManager::ResetForTests();
        Orvel::Util::IsInternetReachable(true);
        Engine::AudioListener::pause = false;
        Engine::GameObject::Create("Track")->AddComponent<RunTestSupport::FakeTrack>()->loaded = true;
        Engine::GameObject::Create("Player")->AddComponent<RunTestSupport::FakePlayer>(&log);
        MakeRun();
        ui = Engine::GameObject::Create("RunUI")->AddComponent<RunUIManager>();
        ui->autoReplay = false;
    }
    void TearDown() override
    {
        Orvel::Ads::AdManager::ResetForTests();
        Engine::AudioListener::pause = false;
        Engine::Time::timeScale = 1.0f;
    }

    // The chaser has caught the player: the run stands still on its end.
    void Catch()
    {
        attributes->GameResult = GameAttribute::Result::Caught;
        attributes->isPlaying = false;
        ui->showSumGUI = true;
        ui->ShowSaveMe = true;
        Engine::Time::timeScale = 0.0f;
    }
    static void LoadVideo(bool fill = true)
    {
        Orvel::Ads::AdManager::SetFill(fill);
        Orvel::Ads::AdManager::RefreshAds();
        RunTestSupport::RunTest::Seconds(Orvel::Ads::LocalVideoAd::kLoadSeconds + 0.1f);
    }
    int Entries(const std::string& e) const
    {
        int n = 0;
        for (const Engine::Json& j : ui->journal()) {
            n += j.value("e", "") == e ? 1 : 0;
        }
        return n;
    }

    RunUIManager* ui = nullptr;
};
