/*
 * Offers to carry on a stopped run for mirsels or a watched video, with one line of encouragement.
 * ShowPopup stores the callback, prices the offer and fills the popup; GatherFacts collects the
 * figures and ChooseLine, which reads nothing else, picks the line. isInputDone is the latch that
 * both offer buttons test and set, so that one tap is handled at a time; OnEnable, SaveKodran,
 * SetInputDone and the second ad callback open it again. Paying leads to SaveKodran, a video to
 * OnVideoAnswered and closing to the game over screen, and each of these hides the popup.
 */
#include "ui/run/ResumePopup.h"

#include "ui/run/RunUIManager.h"

#include "ads/AdManager.h"
#include "framework/messaging/MessageBroker.h"
#include "framework/startup/Etcetera.h"
#include "framework/util/Util.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "profile/PlayerProfile.h"
#include "run/RunLinks.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr const char* kWinReward = "WIN A REWARD";
constexpr const char* kGift = "Gift_Box";
constexpr const char* kCup = "cup";
constexpr const char* kMultiplierIcon = "MultiplierIcon";
constexpr int kMaxMultiplierSortId = 30;

// Splits as the mission texts were written to be split: at every '.', empty
// pieces kept, so "A. B." is three pieces with " B" second.
std::vector<std::string> SplitAtDots(const std::string& text)
{
    // Starts with one empty piece, so the result is never empty: a text without a dot comes back
    // whole.
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == '.') {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

// From 0.8 up to but not including 1: a finished mission is not almost complete.
bool AlmostComplete(float completion) { return completion >= 0.8f && completion < 1.0f; }

std::string Whole(float value) { return std::to_string(static_cast<long long>(value)); }

}  // namespace

// ---------------------------------------------------------------- the line

std::optional<ResumeLine> ResumePopup::ChooseLine(const ResumeLineFacts& f)
{
    // The rules run from top to bottom and the first match wins; the last value of each line is
    // its rule's number, 1 to 8. This one takes 1 to 3 missing letters, so 0 and 4 fall through.
    if (f.endless && f.dailyLettersMissing && *f.dailyLettersMissing >= 1 && *f.dailyLettersMissing <= 3) {
        const int r = *f.dailyLettersMissing;
        return ResumeLine{std::to_string(r) + " letter" + (r > 1 ? "s" : "") + " remaining", f.dailyDisplay,
                          kWinReward, kGift, 0.8f, "", false, 1};
    }
    // Ids up to 30 promise a multiplier one above the id, so id 4 shows "x5" in rule 2 and "5X" in
    // rule 3; from 31 on the gift box takes its place.
    const bool multiplierSet = f.setSortId <= kMaxMultiplierSortId;
    if (f.endless && f.hasActiveSet && f.setCompletion > 0.5f && f.setCompletion < 1.0f && f.incompleteMission) {
        return ResumeLine{"1 Mission remaining", *f.incompleteMission, kWinReward,
                          multiplierSet ? kMultiplierIcon : kGift, 0.8f,
                          multiplierSet ? "x" + std::to_string(f.setSortId + 1) : "", false, 2};
    }
    // With "Run. 20 M left" the second piece gives " 20 M left to complete mission"; a text
    // without a dot has one piece and takes the fallback wording.
    const std::vector<std::string> pieces = SplitAtDots(f.currentUpdateText);
    if (f.hasCurrentMission && f.hasActiveSet && AlmostComplete(f.currentCompletion)) {
        const std::string desc =
            pieces.size() >= 2 ? pieces[1] + " to complete mission" : "Almost completed mission";
        return ResumeLine{desc, f.currentDescription, kWinReward, multiplierSet ? kMultiplierIcon : kGift, 1.0f,
                          multiplierSet ? std::to_string(f.setSortId + 1) + "X" : "", false, 3};
    }
    // Outside the endless mode a current mission always gives a line, with an empty description
    // when there is neither a second piece nor near completion.
    if (!f.endless && f.hasCurrentMission) {
        std::string desc;
        if (pieces.size() >= 2) {
            desc = pieces[1] + " to complete mission";
        } else if (AlmostComplete(f.currentCompletion)) {
            desc = "Almost completed level";
        }
        return ResumeLine{desc, f.currentDescription, kWinReward, kGift, 1.0f, "", false, 4};
    }
    if (!f.endless) {
        return std::nullopt;
    }
    if (f.challengerScore) {
        const float score = *f.challengerScore;
        // For a score of 1500 at distance 1200.4 the gap is ceil(299.6) = 300. A best distance of
        // 1000 puts the score 500 ahead, which gives "300 M to Rank up"; a best of 400 puts it
        // 1100 ahead, and rule 6 shows the high score line instead.
        const float gap = std::ceil(score - f.distance);
        const float ahead = score - f.maxDistance;
        if (f.maxDistance >= 1 && ahead >= 1 && ahead < 1000 && f.distance < score && gap >= 1) {
            return ResumeLine{Whole(gap) + " M to Rank up", "SCORE : " + Whole(score) + " M", "CLIMB UP THE LADDER",
                              kCup, 0.8f, "", true, 5};
        }
        if (f.distance < score && gap >= 1) {
            return ResumeLine{Whole(gap) + " M to beat High Score", "SCORE : " + Whole(score) + " M",
                              "BEAT THE HIGH SCORE", kCup, 0.8f, "", true, 6};
        }
    }
    if (f.distance < f.maxDistance) {
        // A best of 500 at distance 420.3 leaves 500 - 421 = 79. At 499.5 no whole metre is left,
        // and no line is chosen.
        const float d = f.maxDistance - std::ceil(f.distance);
        if (d >= 1) {
            return ResumeLine{Whole(d) + " M to Best Score", "BEST SCORE : " + Whole(f.maxDistance) + " M",
                              "BEAT YOUR RECORD", kCup, 0.8f, "", false, 7};
        }
    }
    // Past the old best, the current distance rounded up is shown as the best; exactly level with
    // it gives no line.
    if (f.distance > f.maxDistance) {
        return ResumeLine{"Keep Running", "BEST SCORE : " + Whole(std::ceil(f.distance)) + " M", "BEAT YOUR RECORD",
                          kCup, 0.8f, "", false, 8};
    }
    return std::nullopt;
}

ResumeLineFacts ResumePopup::GatherFacts() const
{
    ResumeLineFacts f;
    f.maxDistance = static_cast<float>(PlayerProfile::MaxDistance());
    if (const GameAttribute* run = GameAttribute::instance) {
        f.distance = run->distance;
    }
    if (const GameManager* manager = GameManager::instance) {
        f.endless = manager->AllowInfiniteRun;
        if (manager->CurrentMission) {
            f.hasCurrentMission = true;
            f.currentUpdateText = manager->CurrentMission->UpdateText();
            f.currentCompletion = manager->CurrentMission->CompletionPercentage();
        }
    }
    // A missing run or manager has left its facts at their defaults; this hook runs last and can
    // add to them.
    if (missionFacts) {
        missionFacts(f);
    }
    return f;
}

// ---------------------------------------------------------------- opening

void ResumePopup::Awake()
{
    // StartCoroutine and StopCoroutine find the wait by this name, so the strings must match.
    RegisterRoutine("InputDoneAfterDelay", [this] { return InputDoneAfterDelay(); });
}

// Real time: the offer stands over a run at time scale 0.
Engine::Routine ResumePopup::InputDoneAfterDelay()
{
    co_await Engine::WaitForSecondsRealtime{kInputDoneDelay};
    SetInputDone();
}

void ResumePopup::Start() { BindButtons(); }

void ResumePopup::BindButtons()
{
    if (bound_) {
        return;
    }
    bound_ = true;
    // The listeners hold a reference that is tested at each tap, so a click after the popup is
    // gone does nothing.
    Engine::ObjectRef<ResumePopup> self(this);
    auto bind = [&](Engine::GameObject* button, void (ResumePopup::*tapped)()) {
        if (button) {
            Engine::UIEventListener::Get(button)->onClick = [self, tapped](Engine::GameObject*) {
                if (self) {
                    (self.get()->*tapped)();
                }
            };
        }
    };
    bind(MirselButton.get(), &ResumePopup::MirselButtonTapped);
    bind(VideoButton.get(), &ResumePopup::VideoButtonTapped);
    bind(CloseButton.get(), &ResumePopup::CloseButtonTapped);
}

// Each showing starts with the latch open, also after a watched video, which may hide the popup
// with it still set.
void ResumePopup::OnEnable() { isInputDone = false; }

// A wait from a closed offer must not open the latch during the next one.
void ResumePopup::OnDisable() { StopCoroutine("InputDoneAfterDelay"); }

bool ResumePopup::isShowing() const { return gameObject()->activeInHierarchy(); }

void ResumePopup::ShowPopup(std::function<void(bool)> callback)
{
    m_Callback = std::move(callback);
    // Bound here as well as in Start, so the buttons answer whichever comes first; bound_ keeps it
    // to once.
    BindButtons();
    gameObject()->SetActive(true);
    if (MirselHUD) {
        MirselHUD->SetText(std::to_string(PlayerProfile::Mirsels()));
    }
    if (Engine::TweenScale* t = tween.get()) {
        t->ignoreTimeScale = true;
        t->SetEnabled(true);
        t->ResetToBeginning();
        t->PlayForward();
    }
    const GameAttribute* run = GameAttribute::instance;
    // One more than the run has used: 1 at first, 2 after one paid rescue.
    SetButtonCost((run ? run->mirselsUsed : 0) + 1);
    ShowButtons();
    DisplayPopup();
}

void ResumePopup::SetButtonCost(int numMirselsToSave)
{
    numMirselsNeeded = numMirselsToSave;
    if (ButtonCostLabel) {
        ButtonCostLabel->SetText(std::to_string(numMirselsToSave));
    }
}

void ResumePopup::ShowButtons()
{
    if (!Orvel::Util::IsInternetReachable()) {
        EnableVideoButton(false);
    } else if (Orvel::Ads::AdManager::IsReady()) {
        EnableVideoButton(true);
    } else {
        // Greyed for now; the refresh serves a later ShowButtons, since nothing here waits for the
        // ad.
        EnableVideoButton(false);
        Orvel::Ads::AdManager::RefreshAds();
    }
}

void ResumePopup::EnableVideoButton(bool value)
{
    Engine::GameObject* video = VideoButton.get();
    if (!video) {
        return;
    }
    Engine::UIButton* button = video->GetComponent<Engine::UIButton>();
    if (!button) {
        return;
    }
    button->SetIsEnabled(value);
    // Labels keep their colour so the caption stays readable when greyed.
    const Engine::Color tint = value ? button->defaultColor() : button->disabledColor;
    for (Engine::UIWidget* w : video->GetComponentsInChildren<Engine::UIWidget>(true)) {
        if (!dynamic_cast<Engine::UILabel*>(w)) {
            w->SetColor(tint);
        }
    }
}

void ResumePopup::DisplayPopup()
{
    // With no line chosen the widgets keep what they showed before.
    if (const std::optional<ResumeLine> line = ChooseLine(GatherFacts())) {
        UpdateItemDetails(*line);
    }
}

void ResumePopup::UpdateItemDetails(const ResumeLine& line)
{
    if (DescriptionLabel) {
        DescriptionLabel->SetText(line.description);
    }
    if (Engine::UILabel* item = ItemLabel.get()) {
        // Room for the challenger's picture when there is one.
        item->leftAnchor.absolute = line.avatar ? 100 : 10;
        item->SetText(line.item);
    }
    if (RewardLabel) {
        RewardLabel->SetText(line.reward);
    }
    if (RewardContainer) {
        RewardContainer->SetActive(!line.icon.empty());
    }
    if (Engine::UISprite* icon = RewardIcon.get()) {
        icon->SetSpriteName(line.icon);
        // The one icon widget serves every line, so the multiplier's tilt is set back to 0 for the
        // others.
        icon->transform().SetLocalEulerAngles({0, 0, line.icon == kMultiplierIcon ? 19.0f : 0.0f});
        icon->MakePixelPerfect();
        icon->transform().SetLocalScale({line.scale, line.scale, line.scale});
    }
    if (Engine::UILabel* mul = MultiplierLabel.get()) {
        if (!line.multiplier.empty()) {
            mul->SetText(line.multiplier);
        }
        mul->gameObject()->SetActive(!line.multiplier.empty());
    }
    if (FriendAvatar) {
        FriendAvatar->gameObject()->SetActive(line.avatar);
    }
}

// ---------------------------------------------------------------- the buttons

void ResumePopup::MirselButtonTapped()
{
    // A closed offer takes no tap: SaveKodran clears the latch as it hides.
    if (isInputDone || !isShowing()) {
        return;
    }
    // The wallet pays first; without the price in it nothing is granted.
    if (!PlayerProfile::AllowPlayOn(numMirselsNeeded)) {
        return;
    }
    isInputDone = true;
    if (GameAttribute* run = GameAttribute::instance) {
        run->mirselsUsed += 1;
    }
    Orvel::MessageBroker::Publish(kMirselTopic);
    SaveKodran();
}

// Puts the run back in motion and takes nothing for it, so the price must be settled before the
// call. The interface, track, camera, run and chaser are each skipped when absent.
void ResumePopup::SaveKodran()
{
    RunUIManager* ui = RunUIManager::instance;
    if (ui) {
        ui->ShowTransitionEffect();
        ui->showSumGUI = false;
    }
    if (ITrackGenerator* track = RunLinks::track.get()) {
        track->ResumeGame();
    }
    if (IFollowCamera* camera = RunLinks::camera.get()) {
        camera->SetShouldFollow(true);
    }
    if (GameAttribute* run = GameAttribute::instance) {
        run->ResumeGame(false);
    }
    if (ui) {
        ui->ShowCurrentHighScore();
        ui->ShowSaveMe = false;
    }
    isInputDone = false;
    if (IChaser* chaser = RunLinks::chaser.get()) {
        chaser->ShowRunner();
    }
    Hide();
}

void ResumePopup::VideoButtonTapped()
{
    if (isInputDone || !isShowing()) {
        return;
    }
    // Checked again at the tap, because the connection or the ad may have gone since ShowButtons.
    if (!Orvel::Util::IsInternetReachable()) {
        Etcetera::ShowAlert("Alert", "Please check the internet connection and try again.", "Ok");
        return;
    }
    if (!Orvel::Ads::AdManager::IsReady()) {
        Orvel::Ads::AdManager::RefreshAds();
        return;
    }
    isInputDone = true;
    StopCoroutine("InputDoneAfterDelay");
    // If no answer comes, the wait reopens the buttons after kInputDoneDelay.
    StartCoroutine("InputDoneAfterDelay");
    Engine::ObjectRef<ResumePopup> self(this);
    Orvel::Ads::AdManager::ShowAd(
        [self](bool watched) {
            // The sound pause is global, so it is lifted even when the popup no longer exists.
            Engine::AudioListener::pause = false;
            if (self) {
                self->OnVideoAnswered(watched);
            }
        },
        [self] {
            Engine::AudioListener::pause = false;
            if (self) {
                // No verdict on the video came, so the offer stays up and only the latch opens.
                self->isInputDone = false;
            }
        },
        kPlacement);
    // An ad that failed at once has already answered: only a running one
    // keeps the game's sound paused.
    if (Orvel::Ads::AdManager::isShowingAd) {
        Engine::AudioListener::pause = true;
    }
}

// A watched video leads to the countdown, an unwatched one straight to game over; either way the
// offer closes and m_Callback is not run.
void ResumePopup::OnVideoAnswered(bool watched)
{
    RunUIManager* ui = RunUIManager::instance;
    if (watched) {
        if (ui) {
            ui->StartCountDown();
        }
    } else if (ui) {
        ui->ShowSaveMe = false;
        ui->ShowGameOver();
    }
    Hide();
}

void ResumePopup::SetInputDone()
{
    StopCoroutine("InputDoneAfterDelay");
    isInputDone = false;
    ShowButtons();
}

void ResumePopup::CloseButtonTapped()
{
    RunUIManager* ui = RunUIManager::instance;
    if (ui) {
        ui->ShowSaveMe = false;
        ui->showSumGUI = true;
        if (ui->PowerPanel) {
            ui->PowerPanel->SetActive(false);
        }
        if (ui->ScorePanel) {
            ui->ScorePanel->SetActive(false);
        }
        ui->ShowGameOver();
    }
    if (std::function<void(bool)> callback = std::move(m_Callback)) {
        // A moved-from function is in no specified state, so it is cleared by hand; doing so
        // before the call keeps a second close from running it again.
        m_Callback = nullptr;
        callback(false);
    }
    Hide();
}

void ResumePopup::Hide() { gameObject()->SetActive(false); }
