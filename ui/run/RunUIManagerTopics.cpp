// The interface's answers to the outside: the broker topics of cutscenes,
// letters, daily and level missions, the toasts they raise, the download
// button, the notification step and the forwards to the home screen.

#include "ui/run/RunUIManager.h"

#include "ui/run/NotificationToastScript.h"
#include "ui/run/RunUILinks.h"
#include "ui/run/TimeLineHUD.h"

#include "framework/messaging/Messages.h"
#include "framework/startup/Etcetera.h"
#include "framework/startup/GameInitializer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UILabel.h"
#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"
#include "run/RunServices.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

// "tt" comes as a number from the game's own cutscenes and may come as text
// from a cutscene's message clip.
std::optional<int> TimeLineTypeOf(const Orvel::MessageParameters* p)
{
    if (!p || !p->is_object()) {
        return std::nullopt;
    }
    const auto it = p->find("tt");
    if (it == p->end()) {
        return std::nullopt;
    }
    // Only whole numbers pass here: a fractional JSON number such as 2.5 falls through and gives
    // nothing, rather than being cut down to a valid-looking type.
    if (it->is_number_integer()) {
        return it->get<int>();
    }
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        int value = 0;
        // from_chars skips no blanks and may stop early, so the end pointer is checked as well:
        // "2" gives 2, while "2a", " 2" and an empty text give nothing.
        const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (ec == std::errc() && ptr == s.data() + s.size()) {
            return value;
        }
    }
    return std::nullopt;
}

// Cuts spaces and tabs from both ends; other white space such as a line break stays. The result is
// a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// Reads a number only when the whole trimmed text is one. As an int, " 12 " gives 12, but "12.5"
// stops at the point and gives nothing; a value too large for T is refused too, not clamped.
template <class T>
std::optional<T> ParseNumber(std::string_view text)
{
    text = Trim(text);
    T value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A text parameter, or nothing when it is missing or of another kind.
std::optional<std::string> TextOf(const Orvel::MessageParameters* p, std::string_view key)
{
    if (!p || !p->is_object()) {
        return std::nullopt;
    }
    const auto it = p->find(key);
    if (it == p->end() || !it->is_string()) {
        return std::nullopt;
    }
    // The text is copied out, so handlers can keep views into the returned string without
    // depending on the message's lifetime.
    return it->get<std::string>();
}

// The cutscene's coin texts are its own data: a bad one is malformed
// content, worth a warning but never the run.
void WarnMalformed(std::string_view topic, const Orvel::MessageParameters* p)
{
    Engine::Debug::LogWarning(std::string("[RunUIManager] ignored ") + std::string(topic) +
                              " with value " + (p ? p->dump() : std::string("none")));
}

void PlaySound(std::string_view clip)
{
    if (IRunSound* sound = RunLinks::sound.get()) {
        sound->PlaySound(clip);
    }
}

// Finds a mission and its zero-based place in the level order. The index is written only on a
// match, so callers set it beforehand and must test the returned pointer before trusting it.
std::shared_ptr<IRunMission> MissionById(std::string_view id, int* index)
{
    const auto all = RunUILinks::allMissions ? RunUILinks::allMissions()
                                             : std::vector<std::shared_ptr<IRunMission>>{};
    // Null entries are skipped but still count, so the index stays the position in the full list.
    // The first match wins.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] && all[i]->Id() == id) {
            *index = static_cast<int>(i);
            return all[i];
        }
    }
    // Without the list the current mission is the only one known.
    if (GameManager* manager = GameManager::instance; manager && manager->CurrentMission) {
        // This is also reached when the list exists but does not hold the id. Level counts from
        // one, so Level 3 gives index 2, and a Level of 0 is held at index 0.
        if (manager->CurrentMission->Id() == id) {
            *index = std::max(manager->Level - 1, 0);
            return manager->CurrentMission;
        }
    }
    return nullptr;
}

// Zero stands for an unset or empty list; OnMissionCompleted then leaves the manager's level as it
// was.
int MissionCount()
{
    return RunUILinks::allMissions ? static_cast<int>(RunUILinks::allMissions().size()) : 0;
}

void ShowToast(const Engine::ObjectRef<NotificationToastScript>& ref, std::string_view msg)
{
    if (NotificationToastScript* toast = ref.get()) {
        toast->SetToast(msg, "");
        toast->ShowToast(true);
    }
}

}  // namespace

// ---------------------------------------------------------------- subscriptions

void RunUIManager::Subscribe()
{
    using M = Orvel::Messages;
    using Params = const Orvel::MessageParameters*;
    // Each subscription is kept in subscriptions_, and the handlers below hold a bare this, so
    // those subscriptions must not outlive the manager. The wrapper drops the topic argument
    // because each handler serves one topic.
    const auto on = [this](std::string_view topic, std::function<void(Params)> handler) {
        subscriptions_.push_back(Orvel::MessageBroker::Subscribe(
            topic, [handler = std::move(handler)](std::string_view, Params p) { handler(p); }));
    };
    // A start cutscene's end begins the run and an end cutscene's end brings the result, so a
    // message without a readable type is dropped rather than given a default.
    on(M::TimeLineEnd, [this](Params p) {
        if (const auto tt = TimeLineTypeOf(p)) {
            OnTimeLineEnd(static_cast<TimeLineType>(*tt));
        }
    });
    on(M::TimeLineCoinUpdate, [this](Params p) {
        const auto text = TextOf(p, "value");
        const auto amount = text ? ParseNumber<int>(*text) : std::nullopt;
        if (!amount) {
            WarnMalformed(M::TimeLineCoinUpdate, p);
            return;
        }
        ShowCoinsAnimInGameOver(*amount);
    });
    on(M::TimeLineCoinFlow, [this](Params p) {
        const auto text = TextOf(p, "value");
        // A missing text and a missing comma both end as npos, so one check covers them. "3.5, 7"
        // gives 3.5 and 7, the blank being trimmed; "1,2,3" fails, because "2,3" is left for the
        // second number.
        const std::size_t comma = text ? text->find(',') : std::string::npos;
        const auto x = comma != std::string::npos ? ParseNumber<float>(std::string_view(*text).substr(0, comma))
                                                  : std::nullopt;
        const auto y = comma != std::string::npos ? ParseNumber<float>(std::string_view(*text).substr(comma + 1))
                                                  : std::nullopt;
        if (!x || !y) {
            WarnMalformed(M::TimeLineCoinFlow, p);
            return;
        }
        ShowCoinFX(*x, *y, 1.0f);
    });
    on(M::DailyMissionLetterCollected, [this](Params p) {
        // A message without a display text clears the label instead of leaving the previous
        // letters on it, and the toast still appears.
        if (Engine::UILabel* label = InGameDailyMissionLabel.get()) {
            label->SetText(TextOf(p, "disp").value_or(""));
        }
        if (NotificationToastScript* toast = DailyMissionToast.get()) {
            toast->ShowToast(true);
        }
        Note({{"e", "letter_toast"}});
    });
    on(M::DailyMissionCompleted, [this](Params) {
        ShouldShowMissionCompletion = true;
        PlaySound("Missions");
        Note({{"e", "daily_mission_complete"}});
    });
    on(M::MissionSelect, [this](Params) {
        // The mission card comes with the front end's screens; the level
        // chosen brings its own enemy and place before its run is laid.
        if (GameManager* manager = GameManager::instance) {
            // The handler reads nothing from the message: the enemy is updated from the manager's
            // own state, so the choice has to be stored there before this topic is published.
            manager->UpdateEnemy();
        }
        Note({{"e", "mission_select"}});
    });
    on(M::MissionSetCompleted, [this](Params) { OnSetCompleted(); });
    on(M::MissionCompleted, [this](Params p) { OnMissionCompleted(TextOf(p, "mid").value_or("")); });
    on(M::EndMission, [this](Params p) { OnMissionEnded(TextOf(p, "mid").value_or("")); });
}

// ---------------------------------------------------------------- mission topics

void RunUIManager::OnSetCompleted()
{
    const int setNum = PlayerProfile::CurrentMissionSetNum();
    // The number shown stops at kMaxMultiplierNumber while setNum keeps counting. A set number
    // equal to the maximum still announces a multiplier; one above it shows the same number but
    // switches the reward to the box.
    const int n = std::min(setNum, kMaxMultiplierNumber);
    if (NotificationToastScript* toast = MissionSetCompletedToast.get()) {
        // Past the last multiplier a set pays a mystery box instead.
        toast->UpdateReward(setNum > kMaxMultiplierNumber, std::to_string(n));
        toast->ShowToast(true);
    }
    if (Engine::UILabel* label = ScoreMultiplierLabel.get()) {
        label->SetText("x" + std::to_string(n));
    }
    PlaySound("Missions");
    if (GameManager* manager = GameManager::instance; manager && manager->TotalStats) {
        // ShowAnimatedMissionsThen reads this flag on the next restart and then shows the set
        // before the active one, which is the one just finished.
        manager->TotalStats->DidLevelUp = true;
        manager->TotalStats->MissionSetNum = setNum;
        const auto& active = RunServices::Get().activeMissionSetRecord;
        // With no active set the earlier id stays in place; the mission card looks its set up by
        // this id first.
        if (const auto set = active ? active() : std::nullopt) {
            manager->TotalStats->MissionSetId = set->id;
        }
    }
    Note({{"e", "level_up"}, {"number", n}});
}

// Records a mission's first completion or its repeat in the run totals and the profile, and moves
// the level on. The toast and the level's ending follow only outside a replay. An unknown id
// changes nothing at all.
void RunUIManager::OnMissionCompleted(std::string_view missionId)
{
    int index = 0;
    const std::shared_ptr<IRunMission> mission = MissionById(missionId, &index);
    GameManager* manager = GameManager::instance;
    if (!mission || !manager) {
        return;
    }
    if (GameStats* total = manager->TotalStats.get()) {
        ++total->currentMissionsDone;
        total->MissionSetNum = PlayerProfile::CurrentMissionSetNum();
        const auto& active = RunServices::Get().activeMissionSetRecord;
        if (const auto set = active ? active() : std::nullopt) {
            total->MissionSetId = set->id;
        }
        // The recent list is what makes the mission card appear after the run and what ticks this
        // mission's row as newly done.
        total->AddToRecentDone(std::string(missionId));
    }
    // The index counts from zero and levels from one, so index 3 records level 4 as done.
    PlayerProfile::UpdateLevel(index + 1);
    const int missions = MissionCount();
    if (missions > 0) {
        // The next level is index + 2, held at the last one. With 10 missions, finishing index 3
        // leads to level 5, and finishing index 9 stays on level 10.
        manager->Level = index + 1 < missions ? index + 2 : missions;
    }
    Note({{"e", "mission_complete"}, {"mid", std::string(missionId)}});
    // A replayed mission still updates the totals and level above, but its toast and ending are
    // left to OnMissionEnded, so they do not come twice.
    if (manager->isReplayingMission) {
        return;
    }
    ShowMissionCompleteToast(mission->UpdateText());
}

// The counterpart of OnMissionCompleted for replays: it acts only while a replay is marked and the
// run is being played, and leads to the same toast and ending.
void RunUIManager::OnMissionEnded(std::string_view missionId)
{
    int index = 0;
    const std::shared_ptr<IRunMission> mission = MissionById(missionId, &index);
    GameManager* manager = GameManager::instance;
    const GameAttribute* run = GameAttribute::instance;
    if (!mission || !manager || !manager->isReplayingMission || !run || !run->isPlaying) {
        return;
    }
    // Cleared before the toast, so a second message for this replay is turned away by the check
    // above.
    manager->isReplayingMission = false;
    ShowMissionCompleteToast(mission->UpdateText());
}

// The shared last step of first completions and replays: it shows the toast, clears the mission
// counters and, in a level, starts the slow motion that leads to the won result.
void RunUIManager::ShowMissionCompleteToast(std::string_view description)
{
    GameManager* manager = GameManager::instance;
    // The tutorial is recognised by the current mission, not by the text passed in, so its fixed
    // wording replaces whatever description the caller gives.
    const bool tutorial = manager && manager->CurrentMission && manager->CurrentMission->Id() == kTutorialMissionId;
    if (Engine::UILabel* label = MissionLabel.get()) {
        label->SetText(tutorial ? kTutorialMissionText : description);
    }
    if (NotificationToastScript* msg = MsgToast.get()) {
        msg->HideToast();
    }
    if (NotificationToastScript* toast = MissionCompleteToast.get()) {
        toast->ShowToast(true);
    }
    if (manager && manager->PlayerGameStats) {
        // Both sets of counters are cleared in endless runs too, where play continues. Callers
        // build the description before this call, so the text is taken before the reset.
        manager->PlayerGameStats->ResetMissionSetStats();
        manager->PlayerGameStats->ResetSingleRunStats();
    }
    PlaySound("Missions");
    Note({{"e", "mission_toast"}});
    // An endless run goes on past its missions; a level ends with them.
    if (manager && !manager->AllowInfiniteRun && manager->m_GameState == GameState::GamePlay) {
        // SlowDownBeforeEnding marks the run as won and ends in ShowGameOver. Outside active play,
        // for example while paused, only the toast appears.
        StartSlowDownBeforeEnding();
    }
}

// ---------------------------------------------------------------- toasts and effects

void RunUIManager::ShowRewardToast(std::string_view msg)
{
    ShowToast(RewardToast, msg);
    Note({{"e", "reward_toast"}, {"text", std::string(msg)}});
}

void RunUIManager::ShowMsgToast(std::string_view msg)
{
    ShowToast(MsgToast, msg);
    Note({{"e", "msg_toast"}, {"text", std::string(msg)}});
}

void RunUIManager::ShowMission()
{
    // An endless run shows the daily mission's text, a level its own word challenge. With neither
    // available the label is emptied, and the toast is shown all the same.
    std::string text;
    const GameManager* manager = GameManager::instance;
    if (manager && manager->AllowInfiniteRun) {
        const auto& daily = RunServices::Get().activeDailyMission;
        if (const auto mission = daily ? daily() : std::nullopt) {
            text = mission->displayValue;
        }
    } else if (manager && manager->CurrentMission) {
        text = manager->CurrentMission->WordChallengeDisplay();
    }
    if (Engine::UILabel* label = InGameDailyMissionLabel.get()) {
        label->SetText(text);
    }
    if (NotificationToastScript* toast = DailyMissionToast.get()) {
        toast->ShowToast(true);
    }
}

void RunUIManager::ShowCoinsAnimInGameOver(int amount)
{
    // The amount is stored and noted even when no cutscene HUD exists to display it.
    cutsceneCoins_ = amount;
    Note({{"e", "cutscene_coins"}, {"value", amount}});
    if (TimeLineHUD* hud = timelineHUD.get()) {
        hud->UpdateCoins(amount);
    }
}

void RunUIManager::ShowCoinFX(float x, float y, float z)
{
    ++coinFlows_;
    Note({{"e", "coin_flow"}, {"x", x}, {"y", y}, {"z", z}});
    if (TimeLineHUD* hud = timelineHUD.get()) {
        hud->ShowCoinFX(x, y, z);
    }
}

// ---------------------------------------------------------------- download button and notifications

void RunUIManager::ShowDownloadButton()
{
    // Every outfit ships with the game, so nothing is ever missing and the
    // button stays hidden; the online check has nothing to wait for.
    constexpr bool allOutfitsDownloaded = true;
    if (Engine::GameObject* button = DownloadButton.get()) {
        button->SetActive(!allOutfitsDownloaded);
    }
    // The watcher coroutine is stopped by name, since it would otherwise go on polling each frame
    // for a button that is already hidden.
    StopCoroutine("CheckIfInternetOn");
}

// Despite its name this checks no connection: it polls the game state every frame and hides the
// button once play or pause is reached. A missing manager counts as the menu, so the wait goes on.
Engine::Routine RunUIManager::CheckIfInternetOn()
{
    while (true) {
        const GameManager* manager = GameManager::instance;
        const GameState state = manager ? manager->m_GameState : GameState::Menu;
        if (state == GameState::GamePlay || state == GameState::Pause) {
            if (Engine::GameObject* button = DownloadButton.get()) {
                button->SetActive(false);
            }
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

void RunUIManager::DownloadButtonTapped()
{
    if (IRunPopups* popups = RunUILinks::popups.get()) {
        popups->ShowNoInternetPopup(true);
    }
}

namespace {

constexpr int kFirstLevelWithRuntimePermissions = 23;

}  // namespace

void RunUIManager::ShowNotificationPopup(bool isNew)
{
    // The step counts as shown before any answer is given, so leaving the popup unanswered does
    // not undo the mark.
    PlayerProfile::SetIsNotificationShown(true);
    // Devices before runtime permissions (SDK 23) grant everything at
    // install: there is nothing to ask, so the answer is taken at once.
    const int level = Etcetera::GetAndroidDeviceSDKCode();
    // A level of -1 is not taken for an old device and goes on to the popup. Level 22 is answered
    // at once; level 23 is asked.
    if (level != -1 && level < kFirstLevelWithRuntimePermissions) {
        AskNotificationPermissions(isNew);
        return;
    }
    if (IRunPopups* popups = RunUILinks::popups.get()) {
        popups->ShowNotificationPopup(isNew);
        return;
    }
    // With no popup to ask through, the step is completed directly; otherwise the plugins waiting
    // on it would not be started from here.
    AskNotificationPermissions(isNew);
}

void RunUIManager::AskNotificationPermissions(bool value)
{
    // The first run's analytics and ads wait for this answer.
    if (GameInitializer* initializer = GameInitializer::Instance) {
        initializer->InitializePlugins();
    }
    // Only this part depends on the value: the plugins above start, and the news popup and save
    // below follow, whether it is true or false.
    if (value) {
        if (GameManager* manager = GameManager::instance) {
            manager->SetUpOneSignal();
        }
    }
    if (IRunPopups* popups = RunUILinks::popups.get()) {
        popups->ShowWhatsNewPopup("");
    }
    // This save comes last so that it also covers the shown mark set in ShowNotificationPopup.
    PlayerProfile::Save();
}

// ---------------------------------------------------------------- forwards to the home screen

void RunUIManager::LoadMainMenu()
{
    // A home screen already up only needs reloading; going through HomeButtonTapped would also
    // reset the run, the camera and the game state.
    IRunHome* home = RunUILinks::home.get();
    if (home && home->IsShowing()) {
        home->ReloadMainMenu();
        return;
    }
    // HomeButtonTapped returns early while this flag is set, and a restart leaves it set, so it
    // must be cleared first or the call would not reach the home screen.
    isGameRestarted = false;
    HomeButtonTapped();
}
