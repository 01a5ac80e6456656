/*
 * Runs the home screen: it decides which buttons show, routes taps and deep links to other
 * screens, and starts the way into a run. Enabling the panel runs ReloadMainMenu, which redraws
 * the home step by step; Start binds the buttons and subscribes to topics that refresh single
 * parts. ShouldMoveOutTrain is the shared latch: StartButtonTapped sets it, the tap handlers and
 * links such as ShowStoreItem refuse while it is set, and MissionSelected, StopMovingTrain or a
 * reload clears it. Special offers keep their expiry in local storage, which LoadSpecialOffers
 * writes and Update reads for the countdown.
 */
#include "ui/frontend/home/MainPanelScript.h"

#include "ads/AdManager.h"
#include "framework/messaging/Messages.h"
#include "framework/scripting/GameScriptManager.h"
#include "framework/startup/Etcetera.h"
#include "framework/storage/LocalStorage.h"
#include "framework/util/Util.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"
#include "profile/Settings.h"
#include "run/RunServices.h"
#include "run/controller/GameManager.h"
#include "run/player/PlayerControllerScript.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/home/HUDScript.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/home/TimerDisplay.h"
#include "ui/frontend/story/StoryManager.h"
#include "ui/run/RunUIManager.h"
#include "world/SoundManager.h"

#include <charconv>
#include <exception>
#include <optional>

namespace {

constexpr std::string_view kTag = "[MainPanelScript] ";
constexpr std::string_view kNoInternetTitle = "Alert";
constexpr std::string_view kNoInternetMessage = "Please check the internet connection and try again.";
constexpr std::string_view kNoInternetButton = "Ok";

void SetActive(const Engine::ObjectRef<Engine::GameObject>& object, bool value)
{
    // An unset reference is skipped, so callers need no null check of their own.
    if (Engine::GameObject* go = object.get()) {
        go->SetActive(value);
    }
}

bool ActiveInScene(const Engine::ObjectRef<Engine::GameObject>& object)
{
    // Tests the whole parent chain, so a button that is switched on under a hidden parent counts
    // as not showing.
    const Engine::GameObject* go = object.get();
    return go && go->activeInHierarchy();
}

const HomeServices::Screens& Screens() { return HomeServices::Get().screens; }

// A button whose screen is not in the game never shows.
void SetButton(const Engine::ObjectRef<Engine::GameObject>& button, bool value, bool screenExists)
{
    SetActive(button, value && screenExists);
}

bool AllowInfiniteRun()
{
    // With no GameManager the answer is false, which keeps the endless-run buttons hidden.
    const GameManager* manager = GameManager::instance;
    return manager && manager->AllowInfiniteRun;
}

void NoInternetAlert() { Etcetera::ShowAlert(kNoInternetTitle, kNoInternetMessage, kNoInternetButton); }

std::optional<std::int64_t> StoredSeconds(const std::string& key)
{
    // Accepts only a text that is a number from end to end: "4600" gives 4600, while "4600s", an
    // empty text or a value too large for 64 bits gives nothing. LoadSpecialOffers takes nothing
    // to mean that the offer has no expiry yet and begins a new period.
    const std::optional<std::string> text = LocalStorage::Instance().GetString(key);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc() || end != text->data() + text->size()) {
        return std::nullopt;
    }
    return value;
}

// Runs one step of a refresh; a failure is logged and the refresh goes on,
// so one broken service does not leave the home half drawn and the train latched.
template <class F>
void Step(std::string_view name, F&& step)
{
    // A throw skips the rest of that step only, and what the step had already done stays done. If
    // a counter throws in "buttons", the later "scripts" step still clears the latch.
    try {
        step();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(kTag) + "ReloadMainMenu: " + std::string(name) + " failed: " + e.what());
    } catch (...) {
        Engine::Debug::LogError(std::string(kTag) + "ReloadMainMenu: " + std::string(name) + " failed");
    }
}

}  // namespace

// ---------------------------------------------------------------- life cycle

void MainPanelScript::Awake()
{
    RunUILinks::home.Set(this, this);
    // StartGame and StopMovingTrain refer to the coroutine by this string, so the name here and
    // there must stay the same.
    RegisterRoutine("MoveOutTrain", [this] { return MoveOutTrain(); });
}

void MainPanelScript::OnDestroy()
{
    RunUILinks::home.Clear(this);
    // Only the registered panel clears the pointer, so destroying an older panel after a newer one
    // has started leaves the newer one registered.
    if (instance == this) {
        instance = nullptr;
    }
}

void MainPanelScript::OnEnable()
{
    // MissionSelected hides the home by deactivating it and Show activates it again, so a return
    // to the home passes through here and gets a full reload before the event countdown and the
    // player's look.
    ReloadMainMenu();
    if (const auto& events = HomeServices::Get().showEventTimeLeft) {
        events();
    }
    RefreshPlayerLook();
    if (GameManager* manager = GameManager::instance) {
        if (manager->AllowInfiniteRun) {
            if (const auto& update = RunServices::Get().leaderboardUpdateStats) {
                update();
            }
        }
        // A live event is in force only on the day the server last vouched for.
        manager->FetchServerTime();
        manager->CheckMuliplierEvent();
    }
}

void MainPanelScript::Start()
{
    instance = this;
    // Seconds that MoveOutTrain waits, in unscaled time, before it hands over to the run.
    smokeDuration = 0.5f;
    // Keeps a repeated Start from adding the tap handlers again, which would run each of them more
    // than once per tap.
    if (!bound_) {
        bound_ = true;
        Bind(StartButton.get(), &MainPanelScript::StartButtonTapped);
        Bind(StoreButton.get(), &MainPanelScript::StoreButtonTapped);
        Bind(MeButton.get(), &MainPanelScript::MeButtonTapped);
        Bind(SettingsButton.get(), &MainPanelScript::SettingsButtonTapped);
        Bind(LeaderboardButton.get(), &MainPanelScript::LeaderboardButtonTapped);
        Bind(MissionsButton.get(), &MainPanelScript::MissionsButtonTapped);
        Bind(StationsButton.get(), &MainPanelScript::StationButtonTapped);
        Bind(FreeGiftButton.get(), &MainPanelScript::FreeGiftButtonTapped);
        Bind(FrisbeeOfferButton.get(), &MainPanelScript::OffersButtonTapped);
        Bind(CharacterOfferButton.get(), &MainPanelScript::OffersButtonTapped);
        Bind(VelvoButton ? VelvoButton->gameObject() : nullptr, &MainPanelScript::VelvoButtonTapped);
        Bind(DailyRewardButton.get(), &MainPanelScript::DailyRewardButtonTapped);
        Bind(FreeVideoButton.get(), &MainPanelScript::FreeVideoButtonTapped);
        Bind(CalendarButton.get(), &MainPanelScript::CalendarButtonTapped);
        Bind(StoryButton.get(), &MainPanelScript::StoryButtonTapped);
    }
    // Must come before the TutorialPending checks below, which read the flag that this call may
    // clear.
    ApplyTutorialRule();

    using Orvel::MessageParameters;
    // Adapts a reaction without arguments to the broker's callback and keeps the subscription in
    // subscriptions_. The reactions capture this directly, so they rely on the panel being alive
    // when a topic arrives.
    auto on = [this](std::string_view topic, std::function<void()> reaction) {
        subscriptions_.push_back(Orvel::MessageBroker::Subscribe(
            topic, [reaction = std::move(reaction)](std::string_view, const MessageParameters*) { reaction(); }));
    };
    // Connecting removes the reason for the gift button, so the partner button takes the higher
    // place, the same offsets that PlaceGiftAndPartner uses when there is no gift.
    auto facebookConnected = [this] {
        SetActive(FreeGiftButton, false);
        if (Engine::UISprite* partner = VelvoButton.get()) {
            partner->bottomAnchor.absolute = -277;
            partner->topAnchor.absolute = -105;
        }
    };
    on(Orvel::Messages::AppFacebookConnected, facebookConnected);
    on(Orvel::Messages::FacebookConnectSuccess, facebookConnected);
    on(Orvel::Messages::AppSpecialOfferRefreshed, [this] {
        // Skipped while the home is hidden or the train is leaving, so no offer button pops up in
        // the middle of the departure. A hidden home loses nothing, since its next OnEnable loads
        // the offers anyway.
        if (gameObject()->activeInHierarchy() && !ShouldMoveOutTrain) {
            LoadSpecialOffers();
        }
    });
    auto videoWatched = [this] {
        if (gameObject()->activeInHierarchy() && !ShouldMoveOutTrain) {
            ShowFreeVideoButton();
        }
    };
    on(Orvel::Ads::AdManager::kVideoWatched, videoWatched);
    on("//inter/watched", videoWatched);
    on(Orvel::Messages::MissionSelect, [this] {
        // Only a home that is still active reacts. MissionSelected deactivates the panel, so a
        // second message for the same departure does not update the mission again.
        if (gameObject()->activeInHierarchy()) {
            MissionSelected();
        }
    });
    on(Orvel::Messages::DailyRewardClaimed,
       [this] { SetButton(DailyRewardButton, !TutorialPending(), Screens().dailyReward); });

    // The order of these two calls is free of conflict: ShowAllButtons touches the offer buttons
    // only when it hides everything, so the offers loaded here stay as they are.
    LoadSpecialOffers();
    ShowAllButtons(true);
    if (!TutorialPending()) {
        // Has to follow ShowAllButtons, which simply switches the video button on when endless
        // runs are not allowed. This call replaces that with the real answer, based on the
        // connection and on whether an ad is ready.
        ShowFreeVideoButton();
        PlaceGiftAndPartner();
        SetButton(DailyRewardButton, true, Screens().dailyReward);
    } else {
        SetActive(DailyRewardButton, false);
        // ShowAllButtons(true) leaves the video button on during the tutorial, so it is switched
        // off here, after that call.
        SetActive(FreeVideoButton, false);
    }
    RefreshPlayerLook();
    if (GameManager* manager = GameManager::instance) {
        manager->ResetSky();
    }
}

void MainPanelScript::Bind(Engine::GameObject* button, void (MainPanelScript::*handler)())
{
    if (!button) {
        return;
    }
    Engine::UIButton* widget = button->GetComponent<Engine::UIButton>();
    if (!widget) {
        return;
    }
    // The click handler holds an object reference, so a tap that arrives after the panel is
    // destroyed does nothing. A null object or one without a UIButton was already skipped above.
    Engine::ObjectRef<MainPanelScript> self = this;
    Engine::EventDelegate::Add(widget->onClick, [self, handler] {
        if (MainPanelScript* panel = self.get()) {
            (panel->*handler)();
        }
    });
}

void MainPanelScript::OnApplicationPause(bool paused)
{
    // Only the return from the background, and only on the home itself.
    if (paused || !gameObject()->activeInHierarchy()) {
        return;
    }
    // During a run the home's daily reward is left alone; with no GameManager the code goes on as
    // if no run were active.
    const GameManager* manager = GameManager::instance;
    if (manager && manager->isInGame) {
        return;
    }
    if (const auto& check = HomeServices::Get().checkDailyReward) {
        check();
    }
    SetButton(DailyRewardButton, !TutorialPending(), Screens().dailyReward);
}

// ---------------------------------------------------------------- refresh

void MainPanelScript::ApplyTutorialRule()
{
    // This only ever clears the flag: one completed level or a finished tutorial is enough, and
    // nothing here turns the tutorial back on.
    if (PlayerProfile::LevelComplete() > 0 || PlayerProfile::HasDoneTutorial()) {
        PlayerProfile::SetShouldShowTutorial(false);
    }
}

bool MainPanelScript::TutorialPending() { return PlayerProfile::ShouldShowTutorial(); }

void MainPanelScript::ReloadMainMenu()
{
    Step("sync", [this] {
        // A player still in the tutorial neither syncs data nor asks for new ads. Otherwise ads
        // are refreshed only when there is none to watch at present.
        if (TutorialPending()) {
            return;
        }
        if (const auto& sync = RunServices::Get().syncData) {
            sync();
        }
        if (!Orvel::Ads::AdManager::CanWatchAd()) {
            Orvel::Ads::AdManager::RefreshAds();
        }
    });
    Step("tutorial", [this] { ApplyTutorialRule(); });
    Step("buttons", [this] {
        ShowHomeScreenAnimation(true);
        if (GameManager* manager = GameManager::instance) {
            // OnApplicationPause reads this flag, so it must be false on the home for the daily
            // reward to be checked when the app comes back.
            manager->isInGame = false;
        }
        ShowAllButtons(true);
        ShowMapUI(false);
        SetButton(DailyRewardButton, !TutorialPending(), Screens().dailyReward);
        UpdateMutliplier();
        // The run's score strip has nothing to say on the home; the run shows it again as it starts.
        if (RunUIManager* ui = RunUIManager::instance; ui && ui->ScorePanel) {
            ui->ScorePanel->SetActive(false);
        }
        for (const Engine::ObjectRef<HUDScript>& counter : Counters) {
            if (HUDScript* hud = counter.get()) {
                // Writes the current balance at once and stops a count that is still running, so a
                // counter does not come back showing an old figure halfway.
                hud->UpdateHUD();
            }
        }
    });
    Step("scripts", [this] {
        ApplyTutorialRule();
        GameScriptManager::Initialize();
        if (PlayerControllerScript* player = PlayerControllerScript::instance) {
            player->UpdateShadowPos(GameState::Menu);
        }
        // Releases the latch so that buttons react again. Being in its own step, it is reached
        // even if drawing the buttons failed.
        ShouldMoveOutTrain = false;
    });
    Step("placement", [this] {
        // Runs after "buttons" because ShowAllButtons(true) switches the video button on during
        // the tutorial, and this turns it off again.
        if (TutorialPending()) {
            SetActive(DailyRewardButton, false);
            SetActive(FreeVideoButton, false);
        } else {
            PlaceGiftAndPartner();
        }
    });
    Step("offers", [this] {
        // The offer buttons stay as the offers decide: hiding them here
        // would keep them off a home that is only ever reloaded.
        LoadSpecialOffers();
        if (GameManager* manager = GameManager::instance) {
            manager->UpdateOneSignalIds();
        }
    });
}

void MainPanelScript::ShowAllButtons(bool value)
{
    // Buttons fall into three groups. Start, settings and story follow value alone; store,
    // wardrobe, daily reward and calendar also need the tutorial done; leaderboard, missions,
    // stations and gift need endless runs on top. With the tutorial done, endless runs off and
    // every screen present, the store shows but the leaderboard does not.
    const bool pending = TutorialPending();
    const bool endless = AllowInfiniteRun();
    const HomeServices::Screens& screens = Screens();
    SetActive(StartButton, value);
    SetActive(SettingsButton, value);
    SetActive(StoryButton, value);
    SetButton(StoreButton, value && !pending, screens.store);
    SetButton(MeButton, value && !pending, screens.wardrobe);
    SetButton(DailyRewardButton, value && !pending, screens.dailyReward);
    SetButton(CalendarButton, value && !pending, screens.calendar);
    SetButton(LeaderboardButton, value && !pending && endless, screens.leaderboard);
    SetButton(MissionsButton, value && !pending && endless, screens.missions);
    SetButton(StationsButton, value && !pending && endless, screens.stations);
    SetButton(FreeGiftButton, value && !pending && endless, screens.facebookGift);
    if (!value) {
        // The home's reload puts them back as the offers decide.
        HideOfferButtons();
    }
    if (value) {
        ShowMapUI(false);
        // Here ShowFreeVideoButton decides about the video button, and the return keeps the plain
        // switch at the end from overriding that decision.
        if (!pending && endless) {
            ShowFreeVideoButton();
            return;
        }
    }
    SetActive(FreeVideoButton, value);
}

void MainPanelScript::PlaceGiftAndPartner()
{
    const HomeServices& services = HomeServices::Get();
    const bool loggedIn = services.facebookLoggedIn && services.facebookLoggedIn();
    const bool unlockable = !services.outfitUnlockableWithFacebook || services.outfitUnlockableWithFacebook();
    Engine::UISprite* partner = VelvoButton.get();
    // With nothing left to gain from connecting, the gift goes and the partner button sits at -277
    // to -105. Beside a possible gift it sits at -377 to -205: the same height of 172, moved down
    // by 100.
    if (loggedIn || !unlockable) {
        SetActive(FreeGiftButton, false);
        if (partner) {
            partner->bottomAnchor.absolute = -277;
            partner->topAnchor.absolute = -105;
        }
        return;
    }
    SetButton(FreeGiftButton, AllowInfiniteRun(), services.screens.facebookGift);
    // The partner button moves down to make room for the gift.
    if (partner) {
        partner->bottomAnchor.absolute = -377;
        partner->topAnchor.absolute = -205;
    }
}

void MainPanelScript::ShowMapUI(bool value)
{
    // The map and the home's background are exclusive: showing one hides the other.
    SetActive(MapUI, value);
    SetActive(Background, !value);
}

void MainPanelScript::ShowBG(bool value) { SetActive(Background, value); }

void MainPanelScript::ShowHomeScreenAnimation(bool value)
{
    // Without a timeline the whole call does nothing, so BG and GameStartObject keep their state
    // too.
    Engine::GameObject* timeline = TimeLine.get();
    if (!timeline) {
        return;
    }
    SetActive(BG, value);
    if (!value) {
        // GameStartObject is only switched off here; turning the animation back on does not
        // activate it.
        SetActive(GameStartObject, false);
    }
    timeline->SetActive(value);
}

void MainPanelScript::UpdateMutliplier()
{
    if (!AllowInfiniteRun()) {
        return;
    }
    if (const auto& update = HomeServices::Get().updateLeaderboardMultiplier) {
        update();
    }
}

// ---------------------------------------------------------------- play and the leaving train

void MainPanelScript::StartButtonTapped()
{
    if (ShouldMoveOutTrain) {
        return;
    }
    // Set before anything else happens, so a second tap returns at the check above instead of
    // opening the map or starting the coroutine again.
    ShouldMoveOutTrain = true;
    if (HomeServices::Get().showMap) {
        // The latch stays set while the map is up, which blocks the home's buttons. The
        // mission-select topic releases it through MissionSelected, and so does the next reload.
        GoToMap(false);
        if (SoundManager* sound = SoundManager::instance) {
            sound->PlaySound("play");
        }
        return;
    }
    // No level map yet: the train leaves and the current mission plays.
    StartGame();
}

void MainPanelScript::GoToMap(bool /*anim*/)
{
    const auto& showMap = HomeServices::Get().showMap;
    if (!showMap) {
        // Without a map the way home ends on the home itself.
        ShowAllButtons(true);
        return;
    }
    ShowAllButtons(false);
    const GameManager* manager = GameManager::instance;
    // False unless the manager and its statistics both exist; the map is told whether a mission
    // was just completed.
    const bool recent = manager && manager->TotalStats && manager->TotalStats->HasRecentlyDoneMission();
    showMap(recent);
}

void MainPanelScript::StartGame()
{
    // Sets the latch itself because callers may come here without going through StartButtonTapped.
    // Stopping the routine first leaves at most one departure running; two would each update the
    // mission and ask for the run.
    ShouldMoveOutTrain = true;
    StopCoroutine("MoveOutTrain");
    StartCoroutine("MoveOutTrain");
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound("play");
    }
}

void MainPanelScript::StopMovingTrain()
{
    // Stopping the routine before its wait ends means MissionSelected is not reached, so the home
    // stays up, and clearing the latch makes its buttons usable again.
    StopCoroutine("MoveOutTrain");
    ShouldMoveOutTrain = false;
}

Engine::Routine MainPanelScript::MoveOutTrain()
{
    // Waits whole frames until smokeDuration has passed. With 0.5 seconds and frames of 0.125 the
    // timer reaches 0.5 after four frames and the loop ends. Unscaled time keeps the wait going
    // even when the game's time scale is zero.
    float timer = 0.0f;
    while (timer < smokeDuration) {
        co_await Engine::NextFrame{};
        timer += Engine::Time::unscaledDeltaTime;
    }
    // With a map in the game the run is not requested from here; playRequested serves only the
    // home that has no map.
    const bool viaMap = static_cast<bool>(HomeServices::Get().showMap);
    // Deactivates the panel, yet the run is still requested: no co_await stands between this call
    // and play(), so both happen in the same resumption.
    MissionSelected();
    if (!viaMap) {
        if (const auto& play = HomeServices::Get().playRequested) {
            play();
        }
    }
    co_await Engine::NextFrame{};
}

void MainPanelScript::MissionSelected()
{
    // Cleared before the panel is hidden, so the latch does not carry over to the next time the
    // home is shown.
    ShouldMoveOutTrain = false;
    GameManager* manager = GameManager::instance;
    if (manager) {
        manager->UpdateMission();
    }
    if (const auto& tryouts = RunServices::Get().updateTryouts) {
        tryouts();
    }
    if (manager) {
        manager->CheckMuliplierEvent();
    }
    // Comes last, after the mission, tryouts and multiplier are up to date; the panel's own
    // refresh waits for the next OnEnable.
    gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- deep links

bool MainPanelScript::IsShowing() const { return gameObject()->activeInHierarchy(); }

void MainPanelScript::Show() { gameObject()->SetActive(true); }

void MainPanelScript::OpenStore(std::string_view page, bool animationOff)
{
    // The store button passes true to stop the home's animation first; ShowSpecials and
    // ShowCoinStore pass false and leave it running.
    if (animationOff) {
        ShowHomeScreenAnimation(false);
    }
    if (GameManager* manager = GameManager::instance) {
        manager->ChangeGameState(GameState::Store);
    }
    if (const auto& store = HomeServices::Get().showStore) {
        store(page);
    }
}

void MainPanelScript::ShowStoreItem(std::string_view gameElementId)
{
    if (ShouldMoveOutTrain) {
        return;
    }
    if (GameManager* manager = GameManager::instance) {
        manager->ChangeGameState(GameState::Store);
    }
    if (const auto& item = HomeServices::Get().showStoreItem) {
        item(gameElementId);
    }
}

void MainPanelScript::ShowOffers()
{
    // A link opens the offer only if one of its buttons is on screen, that is, only when
    // LoadSpecialOffers has let the offer through. Deaths, purchases and downloads are therefore
    // not checked again here.
    if (ShouldMoveOutTrain || !(ActiveInScene(FrisbeeOfferButton) || ActiveInScene(CharacterOfferButton))) {
        return;
    }
    OpenOffer();
}

void MainPanelScript::OpenOffer()
{
    const HomeServices& services = HomeServices::Get();
    if (!services.currentOffer || !services.showOffer) {
        return;
    }
    // The offer is asked for anew at the moment of opening, and an empty answer opens nothing.
    if (const std::optional<HomeOffer> offer = services.currentOffer()) {
        services.showOffer(*offer);
    }
}

void MainPanelScript::ShowMissions()
{
    if (!ShouldMoveOutTrain) {
        SetActive(MissionPanel, true);
    }
}

void MainPanelScript::ShowFacebookGift()
{
    // Needs the gift button on screen, so the link follows the same login and unlock rules as the
    // home itself.
    if (!ShouldMoveOutTrain && ActiveInScene(FreeGiftButton)) {
        SetActive(FreeGiftPanel, true);
    }
}

void MainPanelScript::ShowSpecials()
{
    if (!ShouldMoveOutTrain) {
        OpenStore("inapp", false);
    }
}

void MainPanelScript::ShowCoinStore()
{
    if (!ShouldMoveOutTrain) {
        OpenStore("coins", false);
    }
}

// ---------------------------------------------------------------- buttons

void MainPanelScript::StoreButtonTapped()
{
    if (!ShouldMoveOutTrain) {
        OpenStore("inapp", true);
    }
}

void MainPanelScript::MeButtonTapped()
{
    if (ShouldMoveOutTrain) {
        return;
    }
    ShowHomeScreenAnimation(false);
    if (GameManager* manager = GameManager::instance) {
        manager->ChangeGameState(GameState::Store);
    }
    Orvel::MessageBroker::Publish("//me/tap");
    if (const auto& store = HomeServices::Get().showStore) {
        store("me");
    }
}

void MainPanelScript::SettingsButtonTapped()
{
    if (!ShouldMoveOutTrain) {
        SetActive(SettingsPanel, true);
    }
}

void MainPanelScript::LeaderboardButtonTapped()
{
    if (ShouldMoveOutTrain) {
        return;
    }
    if (const auto& leaderboard = HomeServices::Get().showLeaderboard) {
        leaderboard();
    }
}

void MainPanelScript::MissionsButtonTapped()
{
    if (!ShouldMoveOutTrain) {
        SetActive(MissionPanel, true);
    }
}

void MainPanelScript::StationButtonTapped()
{
    if (ShouldMoveOutTrain) {
        return;
    }
    if (PopupManager* popups = PopupManager::Instance) {
        popups->ShowChallenges();
    }
}

void MainPanelScript::FreeGiftButtonTapped()
{
    if (!ShouldMoveOutTrain) {
        SetActive(FreeGiftPanel, true);
    }
}

void MainPanelScript::OffersButtonTapped()
{
    if (!ShouldMoveOutTrain) {
        OpenOffer();
    }
}

void MainPanelScript::DailyRewardButtonTapped()
{
    if (ShouldMoveOutTrain) {
        return;
    }
    if (const auto& daily = HomeServices::Get().showDailyReward) {
        daily();
    }
}

void MainPanelScript::CalendarButtonTapped()
{
    if (ShouldMoveOutTrain || !CalendarButton) {
        return;
    }
    if (PopupManager* popups = PopupManager::Instance) {
        popups->ShowCalendar();
    }
}

void MainPanelScript::StoryButtonTapped()
{
    if (ShouldMoveOutTrain) {
        return;
    }
    // The panel is activated before the manager is looked up, so a StoryManager that registers
    // itself on activation can be found.
    SetActive(StoryPanel, true);
    if (StoryManager* story = StoryManager::instance) {
        story->StartStory();
    }
}

// ---------------------------------------------------------------- partner

void MainPanelScript::VelvoButtonTapped()
{
    if (ShouldMoveOutTrain) {
        return;
    }
    // If the partner app is installed the promotion opens without touching the click budget.
    // Otherwise each tap uses one click: with 2 left, two taps open the promotion and the third
    // shows the in-game ad popup instead.
    if (!Etcetera::IsAppInstalled(kPartnerPackage)) {
        const std::int32_t left = Settings::iVelvoURLClickCount();
        if (left <= 0) {
            if (PopupManager* popups = PopupManager::Instance) {
                popups->ShowVelvoNativeAd();
            }
            return;
        }
        Settings::SetiVelvoURLClickCount(left - 1);
    }
    OpenVelvoVideoURL();
}

void MainPanelScript::OpenVelvoVideoURL()
{
    // Offline, the player gets only the alert: no message is published and no view is counted.
    if (!Orvel::Util::IsInternetReachable()) {
        NoInternetAlert();
        return;
    }
    Orvel::MessageBroker::Publish(Orvel::Messages::VelvoTvAdShow);
    Etcetera::ShowWebView(kPartnerPromotionLink);
    PlayerProfile::SetVelvoViews(PlayerProfile::VelvoViews() + 1);
}

// ---------------------------------------------------------------- free video

void MainPanelScript::CheckVideoRewardTime()
{
    // One window is measured from the stored time, and the collected flag marks that its mirsel
    // reward has been paid. The comparison is strict, so the flag is cleared only once more than
    // kVideoWindowSeconds have passed.
    const std::int64_t now = HomeServices::Get().UtcNow();
    const std::int64_t stored = PlayerProfile::VideoRewardTime();
    if (stored == 0) {
        PlayerProfile::SetVideoRewardTime(static_cast<std::int32_t>(now));
    }
    // The value read before the write: a time of 0 counts as long past.
    if (now - stored > kVideoWindowSeconds && PlayerProfile::IsVideoRewardCollected()) {
        PlayerProfile::SetIsVideoRewardCollected(false);
    }
}

void MainPanelScript::ShowFreeVideoButton()
{
    if (TutorialPending()) {
        SetActive(FreeVideoButton, false);
    }
    // Must run before the flag is read below, because an expired window clears it and the button
    // then has to show the mirsel reward again.
    CheckVideoRewardTime();
    // The button shows only when a video could really be played, with a connection and an ad
    // ready.
    SetActive(FreeVideoButton, Orvel::Util::IsInternetReachable() && Orvel::Ads::AdManager::IsReady());
    if (!ActiveInScene(FreeVideoButton)) {
        return;
    }
    // The look tells which reward is next: mirsels with a label before the window's reward is
    // collected, a gift box without a label after it. FreeVideoButtonTapped pays according to the
    // same flag.
    const bool collected = PlayerProfile::IsVideoRewardCollected();
    SetActive(FreeVideoButtonLabel, !collected);
    if (Engine::UISprite* icon = FreeVideoIcon.get()) {
        icon->SetSpriteName(collected ? "Gift_Box" : "Mirsel_icon");
        // The widget is fitted to the new sprite first and scaled afterwards, since the two icons
        // use different scales.
        icon->MakePixelPerfect();
        const float scale = collected ? 0.8f : 0.6f;
        icon->transform().SetLocalScale({scale, scale, scale});
    }
}

void MainPanelScript::FreeVideoButtonTapped()
{
    if (ShouldMoveOutTrain) {
        return;
    }
    if (!Orvel::Util::IsInternetReachable()) {
        NoInternetAlert();
        return;
    }
    if (!Orvel::Ads::AdManager::IsReady()) {
        return;
    }
    // Shared between this function and the callback, because the answer may come after this
    // function has returned and its locals are gone.
    auto answered = std::make_shared<bool>(false);
    Engine::ObjectRef<MainPanelScript> self = this;
    Orvel::Ads::AdManager::ShowAd(
        [self, answered](bool watched) {
            *answered = true;
            // Placed before the early return so that the sound comes back even when the video was
            // not watched to the end.
            Engine::AudioListener::pause = false;
            MainPanelScript* panel = self.get();
            if (!watched || !panel) {
                return;
            }
            // The first video of a window pays mirsels, sets the flag and starts the window;
            // further ones give a mystery box and leave the stored time alone, so boxes do not
            // prolong the window.
            if (PlayerProfile::IsVideoRewardCollected()) {
                PlayerProfile::UpdateMysteryBoxes(1);
                if (IRunMysteryBox* box = RunUILinks::mysteryBox.get()) {
                    box->ShowMysterybox("free", false, true);
                }
                Orvel::MessageBroker::Publish("//myb/opened", "VIA", "FreeVideo");
            } else {
                PlayerProfile::SetIsVideoRewardCollected(true);
                PlayerProfile::SetVideoRewardTime(static_cast<std::int32_t>(HomeServices::Get().UtcNow()));
                PlayerProfile::UpdateMirsels(kVideoMirsels);
                if (RunUIManager* ui = RunUIManager::instance) {
                    ui->ShowRewardToast("You received\n 2 Diamonds");
                }
            }
            // Hides the button after a reward until ShowFreeVideoButton runs again, for example
            // through the watched topics or a reload.
            SetActive(panel->FreeVideoButton, false);
        },
        kFreeVideoPlacement);
    // The answer may come inside ShowAd: only a video still running keeps the sound paused.
    if (!*answered) {
        Engine::AudioListener::pause = true;
    }
}

// ---------------------------------------------------------------- special offers

std::string MainPanelScript::OfferExpiryKey(std::string_view offerId) { return "Exp:" + std::string(offerId); }

// With the days dropped, a day's offer just begun would read 00:00:00, as if run out.
std::string MainPanelScript::TimeLeftText(std::int64_t remaining) { return TimerDisplay::Format(remaining); }

void MainPanelScript::HideOfferButtons()
{
    SetActive(FrisbeeOfferButton, false);
    SetActive(CharacterOfferButton, false);
}

void MainPanelScript::ShowTimeLeft(std::int64_t remaining, Engine::UILabel* label)
{
    if (!label) {
        return;
    }
    // Exactly zero already counts as run out, matching the test in LoadSpecialOffers. Only the
    // label is hidden here, not the offer's button.
    if (remaining <= 0) {
        label->gameObject()->SetActive(false);
        return;
    }
    label->gameObject()->SetActive(true);
    label->SetText(TimeLeftText(remaining));
}

void MainPanelScript::LoadSpecialOffers()
{
    // Everything is hidden first, so each early return below leaves the home without an offer.
    // Past those checks exactly one of the two sets of widgets is used.
    HideOfferButtons();
    if (Engine::UILabel* l = FrisbeeOfferButtonTimerLabel.get()) {
        l->gameObject()->SetActive(false);
    }
    if (Engine::UILabel* l = CharacterOfferButtonTimerLabel.get()) {
        l->gameObject()->SetActive(false);
    }
    const HomeServices& services = HomeServices::Get();
    if (!services.screens.offers || !services.currentOffer) {
        return;
    }
    const std::optional<HomeOffer> offer = services.currentOffer();
    // A player with fewer than kOfferMinDeaths deaths sees no offer, and its period does not start
    // either, since the expiry is stored further down.
    if (!offer || PlayerProfile::DeathsTotal() < kOfferMinDeaths) {
        return;
    }
    const bool character = offer->contentType == "character";
    // An outfit that is not downloaded yet is held back. The check applies to characters only, and
    // without the callback the outfit counts as present.
    if (character && services.isOutfitDownloaded && !services.isOutfitDownloaded(offer->targetId)) {
        return;
    }
    if (PlayerProfile::IsPurchased(offer->targetId)) {
        return;
    }
    // Any content type other than "character" uses the frisbee button, label and sprite.
    Engine::GameObject* button = character ? CharacterOfferButton.get() : FrisbeeOfferButton.get();
    Engine::UILabel* label = character ? CharacterOfferButtonTimerLabel.get() : FrisbeeOfferButtonTimerLabel.get();
    Engine::UISprite* sprite = character ? CharacterOfferSprite.get() : FrisbeeOfferSprite.get();
    if (button) {
        button->SetActive(true);
    }
    if (label) {
        label->gameObject()->SetActive(true);
    }
    if (sprite) {
        sprite->SetSpriteName(offer->imageName);
    }

    // The key contains the offer's id, so each offer has its own period, counted from the first
    // time it is shown here. With a validity of 3600 and a local time of 1000, "4600" is stored; a
    // load at 2000 shows 2600 seconds left, and one at 4600 finds 0 and hides the offer.
    const std::string key = OfferExpiryKey(offer->id);
    const std::int64_t now = services.LocalNow();
    if (const std::optional<std::int64_t> stored = StoredSeconds(key)) {
        const std::int64_t remaining = *stored - now;
        if (remaining <= 0) {
            showTimerCountdown = false;
            HideOfferButtons();
            // Once the key is gone, a later load that still receives this offer finds no expiry
            // and starts a new period.
            LocalStorage::Instance().DeleteKey(key);
            return;
        }
        showTimerCountdown = true;
        ShowTimeLeft(remaining, label);
        return;
    }
    const std::int64_t end = now + offer->totalValidityInSeconds;
    // Stored as an end time rather than a duration, so the period goes on while the app is closed.
    LocalStorage::Instance().SetString(key, std::to_string(end));
    const std::int64_t remaining = end - now;
    if (remaining > 0) {
        showTimerCountdown = true;
        ShowTimeLeft(remaining, label);
    }
}

void MainPanelScript::Update()
{
    // Spares the offer lookup and storage read in each frame until LoadSpecialOffers has found an
    // offer with time left.
    if (!showTimerCountdown) {
        return;
    }
    const HomeServices& services = HomeServices::Get();
    const std::optional<HomeOffer> offer = services.currentOffer ? services.currentOffer() : std::nullopt;
    if (!offer) {
        return;
    }
    const bool character = offer->contentType == "character";
    // Checked again while the home is up, so an offer bought in the meantime disappears without
    // waiting for a reload.
    if ((character && services.isOutfitDownloaded && !services.isOutfitDownloaded(offer->targetId)) ||
        PlayerProfile::IsPurchased(offer->targetId)) {
        HideOfferButtons();
        return;
    }
    const std::optional<std::int64_t> stored = StoredSeconds(OfferExpiryKey(offer->id));
    if (!stored) {
        return;
    }
    // Worked out from the stored end in each frame instead of being counted down, so a slow frame
    // or time spent in the background causes no drift.
    const std::int64_t remaining = *stored - services.LocalNow();
    if (offer->contentType == "frisbee") {
        ShowTimeLeft(remaining, FrisbeeOfferButtonTimerLabel.get());
    } else if (character) {
        ShowTimeLeft(remaining, CharacterOfferButtonTimerLabel.get());
    }
}
