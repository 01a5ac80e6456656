#pragma once
// The revive offer over a caught run: pay mirsels (one more than the mirsel
// revives already bought this run) to go on at once, or watch a rewarded
// video to go on after the 3-2-1 countdown; the close button declines and
// the run's end goes on to the result. Above the buttons one motivational
// line, the first of eight rules that holds. Opened only by the popup
// registry. Main thread. Failure: every scene reference and run component is
// optional; a tap without enough mirsels, or a video not watched to its end,
// grants nothing.
//
// Invariant: a revive is paid before it is granted; isInputDone is set from
// the first granting tap until the popup's own close, the ad's close or the
// short delayed SetInputDone, so one tap pays once.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {
class GameObject;
class UILabel;
class UISprite;
class UIWidget;
class TweenScale;
}  // namespace Engine

// What the line's rules read. The run fills distance, mode and the current
// mission; the missions subsystem the rest through `ResumePopup::missionFacts`.
// Absent parts read as "the rule does not hold": there are no daily word
// missions and no challengers to beat yet.
struct ResumeLineFacts {
    bool endless = false;
    float distance = 0;     // this run's score distance
    float maxDistance = 0;  // the player's best
    // Rule 1: the active daily word mission.
    std::optional<int> dailyLettersMissing;
    std::string dailyDisplay;
    // Rules 2 and 3: the active level set.
    bool hasActiveSet = false;
    float setCompletion = 0;
    int setSortId = 0;
    std::optional<std::string> incompleteMission;  // its description
    // Rules 3 and 4: the current mission.
    bool hasCurrentMission = false;
    std::string currentDescription;
    std::string currentUpdateText;
    float currentCompletion = 0;
    // Rules 5 and 6: the next challenger's score.
    std::optional<float> challengerScore;
};

// One message of the line, as UpdateItemDetails lays it out.
struct ResumeLine {
    std::string description;
    std::string item;
    std::string reward;
    std::string icon;
    float scale = 1.0f;
    std::string multiplier;
    bool avatar = false;
    int rule = 0;  // which of the eight rules gave it
};

class ResumePopup : public Engine::Component {
public:
    static constexpr std::string_view kPlacement = "SAVEME";
    static constexpr std::string_view kMirselTopic = "//saveme/mirsel";
    static constexpr float kInputDoneDelay = 0.5f;

    // ---- scene references ----
    Engine::ObjectRef<Engine::UILabel> DescriptionLabel;
    Engine::ObjectRef<Engine::UILabel> ItemLabel;
    Engine::ObjectRef<Engine::UILabel> MultiplierLabel;
    Engine::ObjectRef<Engine::UILabel> RewardLabel;
    Engine::ObjectRef<Engine::UILabel> ButtonCostLabel;
    Engine::ObjectRef<Engine::UISprite> RewardIcon;
    Engine::ObjectRef<Engine::UIWidget> FriendAvatar;
    Engine::ObjectRef<Engine::GameObject> RewardContainer;
    Engine::ObjectRef<Engine::GameObject> VideoButton;
    Engine::ObjectRef<Engine::GameObject> MirselButton;
    Engine::ObjectRef<Engine::GameObject> CloseButton;
    Engine::ObjectRef<Engine::TweenScale> tween;
    // The wallet inside the popup (a plain label until the animated counter comes).
    Engine::ObjectRef<Engine::UILabel> MirselHUD;
    Engine::ObjectRef<Engine::UISprite> CharacterSprite;

    int numMirselsNeeded = 1;
    bool isInputDone = false;

    // Fills the mission parts of the facts (the game sets it); in endless
    // mode it first refreshes the active level set's status.
    static inline std::function<void(ResumeLineFacts&)> missionFacts;

    static std::optional<ResumeLine> ChooseLine(const ResumeLineFacts& facts);
    ResumeLineFacts GatherFacts() const;

    void ShowPopup(std::function<void(bool)> callback);
    void SetButtonCost(int numMirselsToSave);
    void ShowButtons();
    void EnableVideoButton(bool value);
    void DisplayPopup();
    void UpdateItemDetails(const ResumeLine& line);
    void MirselButtonTapped();
    void VideoButtonTapped();
    void CloseButtonTapped();
    void SetInputDone();
    void SaveKodran();
    // Binds the three buttons' clicks; the first frame does it when not yet done.
    void BindButtons();
    bool isShowing() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "ResumePopup"; }

private:
    void Hide();
    void OnVideoAnswered(bool watched);
    Engine::Routine InputDoneAfterDelay();

    std::function<void(bool)> m_Callback;
    bool bound_ = false;
};
