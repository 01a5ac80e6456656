// The run controller's hooks into live events, the server and missions that
// the run sequence calls. The server and mission parts fill in here.

#include "run/GameManager.h"

#include "run/GameAttribute.h"

#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

void GameManager::CheckMuliplierEvent()
{
    const auto& current = ProfileServices::Get().currentEvent;
    const std::optional<ProfileLiveEvent> event = current ? current() : std::nullopt;
    if (event && event->type == "MULTIPLIER") {
        PlayerProfile::SetEventMultiplier(event->value);
        return;
    }
    if (event && event->type == "REWARD_MULTIPLIER") {
        PlayerProfile::SetRewardMultiplier(event->value);
        return;
    }
    PlayerProfile::SetEventMultiplier(0);
    PlayerProfile::SetRewardMultiplier(1);
}

// Without a server facade there is no fresher list: the previous one stays.
void GameManager::FetchChallengers() {}

void GameManager::UpdateMission()
{
    if (PlayerProfile::ShouldShowTutorial()) {
        if (PlayerGameStats) {
            PlayerGameStats->ResetMissionSetStats();
            PlayerGameStats->ResetSingleRunStats();
        }
        return;
    }
}

bool GameManager::ShowCoins() const { return CurrentMission && CurrentMission->MissionChaseType() == ChaseType::Chase; }

// The animated mission card needs the popup registry; without it play starts at once.
void GameManager::StartGame() { StartPlaying(); }
