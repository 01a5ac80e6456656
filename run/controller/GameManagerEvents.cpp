// The run controller's hooks into live events, the server and missions: the
// current mission's evaluation during play, letters, and the mission card
// before a run. The missions themselves are reached through RunServices.

#include "run/controller/GameManager.h"

#include "run/controller/GameAttribute.h"
#include "run/RunServices.h"

#include "framework/messaging/Messages.h"

#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include <algorithm>
#include <cmath>

// Connects a run to what lives outside it: live-event multipliers, mission progress, collected
// letters and the card shown before play. UpdateMission is the shared evaluation step;
// HandleCollectLetter writes the letter into the stats first and then calls it, so the evaluation
// can see the letter. StartGame reads the recent and already-done marks in TotalStats to fill the
// card, and reaches StartPlaying either at once or through the card's callback. Service hooks are
// tested before use, so an unset one skips its step.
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
    // Reached with no event or one of another type: both values are written back, so a multiplier
    // stored for an event that has ended does not linger.
    PlayerProfile::SetEventMultiplier(0);
    PlayerProfile::SetRewardMultiplier(1);
}

// Without a server facade there is no fresher list: the previous one stays.
void GameManager::FetchChallengers()
{
    // The friends to chase live with the in-run interface's score-to-beat.
    if (IRunInterface* ui = RunLinks::ui.get()) {
        ui->FetchChallengers();
    }
}

void GameManager::UpdateMission()
{
    // Stats gathered during the tutorial are thrown away at each evaluation, so they cannot count
    // towards a mission later.
    if (PlayerProfile::ShouldShowTutorial()) {
        if (PlayerGameStats) {
            PlayerGameStats->ResetMissionSetStats();
            PlayerGameStats->ResetSingleRunStats();
        }
        return;
    }
    const RunServices& services = RunServices::Get();
    const GameAttribute* attributes = GameAttribute::instance;
    const bool playing = attributes && attributes->isPlaying;

    // A completed mission keeps answering true, so it is recorded again at
    // every evaluation; the profile turns the repeats into "//mission/end".
    if (playing && CurrentMission && services.updateMissionStatus && services.updateMissionStatus(*CurrentMission)) {
        PlayerProfile::AddMissionToCompletedList(CurrentMission->Id(), "c");
    }

    if (CurrentMission && !CurrentMission->IsWordChallenge() && playing && Level <= kToastMaxLevel) {
        // Read once: the percentage runs the mission's script at every read.
        const float percent = CurrentMission->CompletionPercentage();
        // Toasts at exact multiples of the step, strictly between 0 and 100 percent. Were the step
        // 25, 0.5 would give 50 with remainder 0 and a toast, 0.3 none. prevPercent stops a repeat
        // while the progress stands still.
        if (percent > 0.0f && percent < 1.0f && percent != prevPercent &&
            std::fmod(percent * 100.0f, kToastStepPercent) == 0.0f) {
            if (IRunInterface* ui = RunLinks::ui.get()) {
                ui->ShowMsgToast(CurrentMission->UpdateText());
            }
            prevPercent = percent;
        }
    }

    if (AllowInfiniteRun && CurrentMission && services.activeMissionSet) {
        const auto missions = services.activeMissionSet();
        // Membership is decided by object identity, not by id: another mission object with the
        // same id does not count.
        const bool inActiveSet = std::any_of(missions.begin(), missions.end(),
                                             [&](const auto& m) { return m.get() == CurrentMission.get(); });
        // The status update comes before the replay test, so a replayed mission still runs the
        // update but claims nothing.
        if (inActiveSet && services.updateActiveMissionSetStatus && services.updateActiveMissionSetStatus() &&
            !isReplayingMission && services.claimActiveMissionSet) {
            services.claimActiveMissionSet();
        }
    }
}

// The two stats keep the letter differently. After "A" and then "B", word_collected has grown by
// "AB", while letters_collected holds just the letter being handled and is emptied before the
// messages go out.
void GameManager::HandleCollectLetter(const std::string& letter)
{
    if (TotalStats) {
        TotalStats->letters_collected = letter;
    }
    if (PlayerGameStats) {
        PlayerGameStats->word_collected += letter;
    }
    UpdateMission();
    const RunServices& services = RunServices::Get();
    if (AllowInfiniteRun && services.updateDailyMission && TotalStats) {
        services.updateDailyMission(*TotalStats);
    }
    // Cleared once both evaluations have read it; left in place, the next UpdateMission would see
    // the same letter again.
    if (TotalStats) {
        TotalStats->letters_collected.clear();
    }

    if (CurrentMission) {
        const std::string display = CurrentMission->WordChallengeDisplay();
        if (!display.empty()) {
            Orvel::MessageBroker::Publish(Orvel::Messages::DailyMissionLetterCollected, Engine::Json{{"disp", display}});
        }
    }

    if (!AllowInfiniteRun || !services.activeDailyMission) {
        return;
    }
    // Read after updateDailyMission above, so the letter that completes the daily mission is
    // rewarded within this same call.
    const std::optional<RunDailyMission> daily = services.activeDailyMission();
    if (!daily) {
        return;
    }
    Orvel::MessageBroker::Publish(Orvel::Messages::DailyMissionLetterCollected,
                                  Engine::Json{{"mid", daily->id}, {"disp", daily->displayValue}});
    if (daily->isComplete) {
        PlayerProfile::AddChallengeMission(daily->id);
        if (services.claimDailyMission) {
            services.claimDailyMission();
        }
        PlayerProfile::UpdateChallengeMysteryBoxes(1);
    }
}

// An infinite run asks the daily mission, any other run the current one; with no source the answer
// is an empty string.
std::string GameManager::NextAlphabet() const
{
    if (AllowInfiniteRun) {
        const auto& daily = RunServices::Get().dailyNextAlphabet;
        return daily ? daily().value_or("") : "";
    }
    return CurrentMission ? CurrentMission->NextAlphabet() : "";
}

bool GameManager::ShowCoins() const { return CurrentMission && CurrentMission->MissionChaseType() == ChaseType::Chase; }

// These are the marks StartGame takes as news. Clear them after the card has been filled, or it
// has nothing to animate.
void GameManager::ClearTotalStats()
{
    if (!TotalStats) {
        return;
    }
    TotalStats->ClearRecentDone();
    TotalStats->DidLevelUp = false;
    TotalStats->ClearAlreadyDone();
}

namespace {

// Sort ids count from one below the multiplier: 0 gives "1X" and 2 gives "3X", up to the cap.
std::string MultiplierText(int sortId)
{
    return std::to_string(std::min(sortId + 1, GameManager::kMaxMultiplierNumber)) + "X";
}

}  // namespace

void GameManager::StartGame()
{
    const RunServices& services = RunServices::Get();
    const bool news = TotalStats && (TotalStats->HasRecentlyDoneMission() || TotalStats->DidLevelUp);
    // Without news the card still appears once the stored view count reaches kMissionViewsForCard;
    // the tutorial and an unset card hook go straight to play.
    if (PlayerProfile::ShouldShowTutorial() || !services.showAnimatedMissions ||
        (!news && PlayerProfile::MissionViews() < kMissionViewsForCard)) {
        StartPlaying();
        return;
    }
    PlayerProfile::SetMissionViews(0);

    std::optional<RunMissionSet> set;
    // The set named in the run's stats wins; the active set is the fallback when no id is stored
    // or the lookup finds nothing.
    if (TotalStats && !TotalStats->MissionSetId.empty() && services.missionSetById) {
        set = services.missionSetById(TotalStats->MissionSetId);
    }
    if (!set && services.activeMissionSetRecord) {
        set = services.activeMissionSetRecord();
    }
    // Without a set there is nothing to animate.
    if (!set) {
        StartPlaying();
        return;
    }

    AnimatedMissionsCard card;
    card.multiplierText = MultiplierText(set->sortId);
    card.didLevelUp = TotalStats && TotalStats->DidLevelUp;
    // After a level-up the card celebrates the set just finished.
    if (card.didLevelUp && services.missionSetBySortId) {
        // A current sort id of 3 looks up set 2 and shows "3X"; the floor of 1 keeps the first set
        // from asking for 0. If the lookup fails, the current set and its text stay.
        if (auto finished = services.missionSetBySortId(std::max(set->sortId - 1, 1))) {
            set = std::move(finished);
            card.multiplierText = MultiplierText(set->sortId);
        }
    }
    // Bounded by both the card's slots and the set's size. A null mission leaves its own slot
    // untouched without shifting the others.
    for (std::size_t i = 0; i < card.texts.size() && i < set->missions.size(); ++i) {
        const auto& mission = set->missions[i];
        if (!mission) {
            continue;
        }
        const std::string id = mission->Id();
        const bool recent = TotalStats && TotalStats->IsRecentlyDone(id);
        card.texts[i] = mission->UpdateText();
        // A mission is either ticked or animated, not both: a recent one gets its tick through the
        // animation.
        card.done[i] = !recent && TotalStats && TotalStats->IsAlreadyDone(id);
        card.animate[i] = recent;
    }
    Engine::ObjectRef<GameManager> self(this);
    // The run waits for the card to call back. The reference is checked then, because the
    // controller may be gone by that time.
    services.showAnimatedMissions(card, [self] {
        if (GameManager* manager = self.get()) {
            manager->StartPlaying();
        }
    });
}
