#pragma once
// The home screen between runs: the play button and the leaving train, the
// menu buttons and when each shows, the free-video reward, the two special-
// offer buttons with their countdown, and the partner button. The in-run
// interface reaches it as RunUILinks::home for its deep links and the way
// home. While the train leaves (`ShouldMoveOutTrain`) every button does
// nothing. Main thread. Failure: a refresh step that fails is logged and the
// steps after it still run; screens that are not in the game are skipped.

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "ui/frontend/home/HUDScript.h"
#include "ui/run/RunUILinks.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct HomeOffer;


class MainPanelScript : public Engine::Component, public IRunHome {
public:
    static inline MainPanelScript* instance = nullptr;

    // A free-video window: the first video in it gives mirsels, the next ones boxes.
    static constexpr std::int64_t kVideoWindowSeconds = 86'399;
    static constexpr int kVideoMirsels = 2;
    // Offers show only to a player who has lost at least this many runs.
    static constexpr int kOfferMinDeaths = 3;
    static constexpr const char* kFreeVideoPlacement = "FREEVIDEO";

    bool ShouldMoveOutTrain = false;
    bool showTimerCountdown = false;
    float smokeDuration = 1.0f;

    Engine::ObjectRef<Engine::GameObject> StartButton, StoreButton, MeButton, SettingsButton, LeaderboardButton,
        MissionsButton, StationsButton, FreeGiftButton, DailyRewardButton, FreeVideoButton, CalendarButton,
        StoryButton;
    Engine::ObjectRef<Engine::GameObject> FreeVideoButtonLabel;
    // The sprite whose name and scale tell a collected reward from a fresh one.
    Engine::ObjectRef<Engine::UISprite> FreeVideoIcon;
    Engine::ObjectRef<Engine::GameObject> FrisbeeOfferButton;
    Engine::ObjectRef<Engine::UILabel> FrisbeeOfferButtonTimerLabel;
    Engine::ObjectRef<Engine::UISprite> FrisbeeOfferSprite;
    Engine::ObjectRef<Engine::GameObject> CharacterOfferButton;
    Engine::ObjectRef<Engine::UILabel> CharacterOfferButtonTimerLabel;
    Engine::ObjectRef<Engine::UISprite> CharacterOfferSprite;
    Engine::ObjectRef<Engine::UISprite> VelvoButton;
    Engine::ObjectRef<Engine::GameObject> SettingsPanel, MissionPanel, FreeGiftPanel, StoryPanel;
    Engine::ObjectRef<Engine::GameObject> BG, Background, TimeLine, GameStartObject, MapUI;
    // The wallet counters on the home; each refresh shows the wallet as it stands.
    std::vector<Engine::ObjectRef<HUDScript>> Counters;

    // ---- called by other screens ----
    void ReloadMainMenu() override;
    void ShowAllButtons(bool value) override;
    void ShowMapUI(bool value);
    void ShowBG(bool value);
    void ShowHomeScreenAnimation(bool value);
    void GoToMap(bool anim) override;
    void StartButtonTapped() override;
    void StartGame();
    void StopMovingTrain();
    void UpdateMutliplier();

    // IRunHome: the in-run interface's deep links and way home.
    bool IsShowing() const override;
    void Show() override;
    void ShowStoreItem(std::string_view gameElementId) override;
    void ShowOffers() override;
    void ShowMissions() override;
    void ShowFacebookGift() override;
    void ShowSpecials() override;
    void ShowCoinStore() override;

    // ---- button handlers ----
    void StoreButtonTapped();
    void MeButtonTapped();
    void SettingsButtonTapped();
    void LeaderboardButtonTapped();
    void MissionsButtonTapped();
    void StationButtonTapped();
    void FreeGiftButtonTapped();
    void OffersButtonTapped();
    void VelvoButtonTapped();
    void DailyRewardButtonTapped();
    void FreeVideoButtonTapped();
    void CalendarButtonTapped();
    void StoryButtonTapped();
    // For scene bindings: the mission card first when it is due, else the run.
    void DispPopupOrStart();
    void PlayMovieButtonTapped() {}
    void LoadMap() {}

    // ---- the reward and the offers ----
    void CheckVideoRewardTime();
    void ShowFreeVideoButton();
    void LoadSpecialOffers();
    static std::string OfferExpiryKey(std::string_view offerId);
    // "{0:00}:{1:00}:{2:00}" of the hours of the last day, minutes and seconds.
    static std::string TimeLeftText(std::int64_t remaining);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    std::string TypeName() const override { return "MainPanelScript"; }

private:
    // Ends expired rentals and puts the worn outfit and board back on the
    // run's figure, which a rental ending may have changed.
    void RefreshPlayerLook();
    bool TutorialPending();
    void ApplyTutorialRule();
    void PlaceGiftAndPartner();
    void HideOfferButtons();
    void ShowTimeLeft(std::int64_t remaining, Engine::UILabel* label);
    void OpenOffer();
    void OpenStore(std::string_view page, bool animationOff);
    void OpenVelvoVideoURL();
    void MissionSelected();
    void Bind(Engine::GameObject* button, void (MainPanelScript::*handler)());
    Engine::Routine MoveOutTrain();

    std::vector<Orvel::Subscription> subscriptions_;
    bool bound_ = false;
};
