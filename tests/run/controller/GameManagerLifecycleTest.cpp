/*
 * Drives the run controller through pause and resume, server-time requests, links, notifications,
 * push set-up, interstitials and version news, with hooks in RunServices standing in for the
 * services. Most of the fixture's hooks append a line to one shared log, so tests can compare the
 * order of calls as well as their number. Server-time callbacks are parked in serverTimeAnswers
 * until a test calls them, which lets it act while a request is open. Ready builds the player and
 * controller, runs the first frame and then clears the log, so hooks needed during start-up are
 * installed before it and start-up entries cannot be checked after it.
 */
#include "run/support/RunFixture.h"

#include "run/RunServices.h"

#include "framework/messaging/Messages.h"
#include "framework/startup/Etcetera.h"
#include "framework/startup/GameInitializer.h"
#include "framework/storage/LocalStorageKeys.h"
#include "framework/support/FrameworkFixtures.h"
#include "framework/util/Util.h"
#include "platform/sdk/android/AndroidStandIn.h"

using namespace RunTestSupport;

namespace {

// Every service above the run wired to a log, the server-time answers held
// back until the test gives them.
class GameManagerLifecycleTest : public RunTest {
protected:
    GameManagerLifecycleTest()
    {
        // These settings are reached through static calls and outlive a single test, so they are
        // put into a known state here and again in the destructor.
        Sdk::AndroidStandIn::Reset();
        Etcetera::ResetForTests();
        Orvel::Util::IsInternetReachable(true);
        PlayerProfile::SetIsNotificationShown(true);
        auto& app = RunServices::Get();
        // The inner lambda copies `what`, because the hook runs long after note has returned and
        // its parameter is gone.
        const auto note = [this](std::string what) { return [this, what] { log.Add(what); }; };
        app.syncData = note("server.SyncData");
        app.playerUpdate = note("server.PlayerUpdate");
        app.leaderboardUpdateStats = note("server.LeaderboardUpdateStats");
        app.getEvents = [this](int count) { log.Add("server.GetEvents " + std::to_string(count)); };
        // The callback is stored and not called, so the request stays open until the test answers
        // it.
        app.getServerTime = [this](RunServices::Done done) {
            log.Add("server.GetServerTime");
            serverTimeAnswers.push_back(std::move(done));
        };
        app.pauseAds = [this](bool paused) { log.Add(paused ? "ads.Pause true" : "ads.Pause false"); };
        app.activateFacebook = note("facebook.Activate");
        app.deactivateFacebook = note("facebook.Deactivate");
        app.cancelAllNotifications = note("notif.CancelAll");
        app.setupBasicNotifications = note("notif.Basic");
        app.setUpGameNotifications = note("notif.Game");
        // Does what the pause button would do to the state, so a test can check the resulting
        // GameState::Pause. `manager` is read when the hook runs, which is why it can be installed
        // before MakeRun.
        app.pauseButtonTapped = [this] {
            log.Add("ui.PauseButtonTapped");
            manager->ChangeGameState(GameState::Pause);
        };
        app.showOnesignalReward = [this](const std::string& item, int value, bool) {
            log.Add("popup.Reward " + item + " " + std::to_string(value));
        };
        app.showNotificationPopup = [this](bool isNew) { log.Add(isNew ? "ui.NotifPopup new" : "ui.NotifPopup again"); };
        app.showWhatsNewPopup = note("popup.WhatsNew");
        app.goToStoreItem = [this](const std::string& id) { log.Add("ui.Store " + id); };
        app.showCoinStore = note("ui.CoinStore");
        app.showMissions = note("ui.Missions");
    }
    ~GameManagerLifecycleTest() override
    {
        Etcetera::ResetForTests();
        Sdk::AndroidStandIn::Reset();
        Orvel::Util::IsInternetReachable(true);
    }

    // A controller past its first frame, with the wake-up's own server-time
    // request answered and the log cleared.
    void Ready()
    {
        Engine::GameObject::Create("Player")->AddComponent<FakePlayer>(&log);
        MakeRun();
        Frames(1);
        // A start-up request left open would make the next FetchServerTime do nothing, and tests
        // would then count one request too few.
        for (auto& answer : serverTimeAnswers) {
            answer(true);
        }
        serverTimeAnswers.clear();
        log.entries.clear();
    }

    // Counts the log entries that begin with "server.". Searching backwards from position 0 can
    // match only at the start, so "server.GetEvents 50" counts and "ads.Pause false" does not.
    int ServerCalls() const
    {
        int n = 0;
        for (const auto& e : log.entries) {
            n += e.rfind("server.", 0) == 0 ? 1 : 0;
        }
        return n;
    }

    std::vector<RunServices::Done> serverTimeAnswers;
};

// One link reward and its expected outcome: either the reward popup is logged, or the refusal is
// written to the captured log.
struct RewardCase {
    const char* item;
    std::int32_t value;
    bool granted;
};

class NotificationRewardTest : public GameManagerLifecycleTest, public ::testing::WithParamInterface<RewardCase> {};

}  // namespace

TEST_F(GameManagerLifecycleTest, ComingBackDuringARunPausesItWithoutServerCalls)
{
    Ready();
    Play();
    // The player writes to the same log, so whatever starting play added is dropped before the
    // lists are compared.
    log.entries.clear();
    // False means the application returns to the foreground, true that it leaves it.
    Engine::NotifyApplicationPause(false);
    // Comparing the whole list also proves that no "server." entry was made.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"ads.Pause false", "facebook.Activate", "ui.PauseButtonTapped",
                                                     "notif.CancelAll"}));
    EXPECT_EQ(manager->m_GameState, GameState::Pause);

    // Back again while paused: only the notifications are cleared.
    log.entries.clear();
    Engine::NotifyApplicationPause(false);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"ads.Pause false", "facebook.Activate", "notif.CancelAll"}));
}

TEST_F(GameManagerLifecycleTest, ComingBackInTheMenuSyncsAndAsksForTimeAndEvents)
{
    Ready();
    manager->AllowInfiniteRun = true;
    Engine::NotifyApplicationPause(false);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"ads.Pause false", "facebook.Activate", "server.SyncData",
                                                     "server.PlayerUpdate", "server.LeaderboardUpdateStats",
                                                     "server.GetServerTime", "server.GetEvents 50",
                                                     "notif.CancelAll"}));
    // The parked callback has not been called, so the request still counts as open.
    EXPECT_TRUE(manager->isFetchingServerTime);

    // An ad on screen holds the server back.
    log.entries.clear();
    // The open request would by itself hold back only another GetServerTime. A count of zero shows
    // that the ad holds back the sync, the player update, the leaderboard and the events as well.
    RunServices::Get().isShowingAd = [] { return true; };
    Engine::NotifyApplicationPause(false);
    EXPECT_EQ(ServerCalls(), 0);
}

TEST_F(GameManagerLifecycleTest, GoingToTheBackgroundPersistsAndSchedulesRemindersWhenNotificationsAreOn)
{
    // This hook is not part of the fixture's set. Its place in the list below shows that missions
    // are persisted before the reminders are scheduled.
    RunServices::Get().persistMissionState = [this] { log.Add("missions.Persist"); };
    Ready();
    PlayerProfile::SetShowNotificationPopup(false);
    Engine::NotifyApplicationPause(true);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"ads.Pause true", "missions.Persist", "notif.Basic", "notif.Game",
                                                     "facebook.Deactivate"}));

    log.entries.clear();
    // With this flag true the reminders are left out, so it works as the opposite of
    // "notifications are on".
    PlayerProfile::SetShowNotificationPopup(true);
    Engine::NotifyApplicationPause(true);
    EXPECT_EQ(log.Count("notif.Basic"), 0);
}

TEST_F(GameManagerLifecycleTest, ServerTimeIsAskedOnceAtATimeAndCanBeAskedAgainAfterAFailure)
{
    Ready();
    manager->FetchServerTime();
    // The second call finds the first request open and sends nothing.
    manager->FetchServerTime();
    ASSERT_EQ(serverTimeAnswers.size(), 1u);
    EXPECT_TRUE(manager->isFetchingServerTime);

    // A failed or invalid reply clears the flag.
    serverTimeAnswers[0](false);
    EXPECT_FALSE(manager->isFetchingServerTime);
    manager->FetchServerTime();
    ASSERT_EQ(serverTimeAnswers.size(), 2u);
    serverTimeAnswers[1](true);
    EXPECT_FALSE(manager->isFetchingServerTime);

    // Without reachability nothing is asked.
    Orvel::Util::IsInternetReachable(false);
    manager->FetchServerTime();
    EXPECT_EQ(serverTimeAnswers.size(), 2u);
}

TEST_F(GameManagerLifecycleTest, AServerTimeRequestThatIsNeverAnsweredIsGivenUp)
{
    Ready();
    manager->FetchServerTime();
    // Half the timeout is too short to give up, so the call that follows sends nothing. The full
    // timeout added afterwards makes one and a half, and the next call may ask again.
    Seconds(GameManager::kServerTimeReplyTimeout / 2);
    manager->FetchServerTime();
    ASSERT_EQ(serverTimeAnswers.size(), 1u);

    Seconds(GameManager::kServerTimeReplyTimeout);
    manager->FetchServerTime();
    ASSERT_EQ(serverTimeAnswers.size(), 2u);
    // The late answer of the first request does not end the second.
    serverTimeAnswers[0](true);
    EXPECT_TRUE(manager->isFetchingServerTime);
    serverTimeAnswers[1](false);
    EXPECT_FALSE(manager->isFetchingServerTime);
}

TEST_F(GameManagerLifecycleTest, ALinkDuringARunOnlyGrantsItsRewardAndNeverChangesTheScreen)
{
    Ready();
    Play();
    log.entries.clear();
    // The arguments are item, screen and value. Of the links sent during the run and in the pause,
    // only this reward leaves an entry; "coins" and "miss" would change the screen and are
    // dropped, not kept for later.
    GameManager::NavigateTo("IAC-001", "free", 3);
    GameManager::NavigateTo("", "coins", 0);
    GameManager::NavigateTo("", "miss", 0);
    manager->ChangeGameState(GameState::Pause);
    GameManager::NavigateTo("", "coins", 0);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"popup.Reward IAC-001 3"}));

    manager->ChangeGameState(GameState::Menu);
    PlayerProfile::AddToUnlockedItems("IGC-004");
    // A "cstore" link without an item opens the store at the current outfit, here IGC-004; a link
    // that names an item uses that item.
    PlayerProfile::SetCurrentOutfitId("IGC-004");
    GameManager::NavigateTo("", "cstore", 0);
    GameManager::NavigateTo("IGC-002", "cstore", 0);
    GameManager::NavigateTo("", "coins", 0);
    // An unknown screen name is ignored without an entry.
    GameManager::NavigateTo("", "nowhere", 0);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"popup.Reward IAC-001 3", "ui.Store IGC-004", "ui.Store IGC-002",
                                                     "ui.CoinStore"}));
}

TEST_F(GameManagerLifecycleTest, ANotificationWhoseValueIsNotANumberGrantsNothingAndIsStillCounted)
{
    Ready();
    int taps = 0;
    auto tapped = Orvel::MessageBroker::Subscribe(Orvel::Messages::OneSignalNotificationTap,
                                                  [&](std::string_view, const Orvel::MessageParameters*) { ++taps; });
    TestSupport::LogCapture captured;
    // Refused in turn are trailing letters, a leading space, a value beyond 32 bits, a JSON number
    // in place of a string, and null.
    for (const Engine::Json& value : {Engine::Json("12abc"), Engine::Json(" 5"), Engine::Json("99999999999"),
                                      Engine::Json(5), Engine::Json(nullptr)}) {
        manager->HandleNotification(Engine::Json{{"screen", "free"}, {"item", "IAC-001"}, {"value", value}});
    }
    manager->HandleNotification(Engine::Json::object());
    manager->HandleNotification(Engine::Json::array());
    EXPECT_EQ(log.Count("popup.Reward IAC-001 0"), 0);
    EXPECT_TRUE(log.entries.empty());
    // Five bad values, the empty object and the empty array make seven taps: the tap is published
    // even when the content is useless.
    EXPECT_EQ(taps, 7);
    EXPECT_TRUE(captured.Contains("12abc"));

    // Neither item nor value is needed for a link that only opens a screen.
    manager->HandleNotification(Engine::Json{{"screen", "miss"}});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"ui.Missions"}));
}

TEST_P(NotificationRewardTest, OnlyACatalogueElementInABoundedQuantityIsGranted)
{
    // If the catalogue did not know this element, the refused quantities would pass for the wrong
    // reason, so the test stops here.
    ASSERT_NE(GameElementManager::GetGameElementById("IAC-001"), nullptr);
    Ready();
    TestSupport::LogCapture captured;
    const RewardCase c = GetParam();
    GameManager::NavigateTo(c.item, "free", c.value);
    const std::string shown = "popup.Reward " + std::string(c.item) + " " + std::to_string(c.value);
    EXPECT_EQ(log.Count(shown), c.granted ? 1 : 0);
    // A refusal has to leave its message and a grant must not, so a reward cannot disappear
    // silently.
    EXPECT_EQ(captured.Contains("notification reward ignored"), !c.granted);
}

// The limit itself is still granted and one more is not; zero and negative amounts are refused.
// The last two cases use a valid quantity, so only the unknown id can be the reason for refusing
// them.
INSTANTIATE_TEST_SUITE_P(Cases, NotificationRewardTest,
                         ::testing::Values(RewardCase{"IAC-001", 1, true},
                                           RewardCase{"IAC-001", GameManager::NOTIFICATION_REWARD_LIMIT, true},
                                           RewardCase{"IAC-001", GameManager::NOTIFICATION_REWARD_LIMIT + 1, false},
                                           RewardCase{"IAC-001", 0, false}, RewardCase{"IAC-001", -4, false},
                                           RewardCase{"NO-SUCH-ELEMENT", 5, false},
                                           RewardCase{"../jsons/store", 5, false}));

TEST_F(GameManagerLifecycleTest, OffADeviceTheNotificationPopupIsNotShownAgainForPermissionsNobodyCanGrant)
{
    PlayerProfile::SetShowNotificationPopup(true);
    MakeRun();
    Frames(1);
    EXPECT_EQ(log.Count("ui.NotifPopup again"), 0);
    EXPECT_EQ(log.Count("popup.WhatsNew"), 1);
    // A trip to the background and back is a second chance for the popup to appear, and it must
    // stay away there too.
    Engine::NotifyApplicationPause(true);
    Engine::NotifyApplicationPause(false);
    EXPECT_EQ(log.Count("ui.NotifPopup again"), 0);

    // A device that refuses a popup permission brings it back.
    Engine::ResetWorld();
    Sdk::AndroidStandIn::Configure(Engine::Json{{"isAndroid", true}});
    log.entries.clear();
    MakeRun();
    Frames(1);
    EXPECT_EQ(log.Count("ui.NotifPopup again"), 1);
    // The notification popup takes the place of the news popup that the first start showed.
    EXPECT_EQ(log.Count("popup.WhatsNew"), 0);
}

TEST_F(GameManagerLifecycleTest, PushIsSetUpOnceAndItsIdsAreStored)
{
    int starts = 0;
    std::vector<std::string> tags;
    auto& app = RunServices::Get();
    app.startPush = [&](auto) { ++starts; };
    app.sendPushTag = [&](std::string_view k, std::string_view v) { tags.push_back(std::string(k) + "=" + std::string(v)); };
    // Answers inside the request itself, so the ids have to be stored without waiting for a later
    // frame.
    app.requestPushIds = [](auto answer) { answer("user-7", "token-9"); };
    PlayerProfile::SetPlayerId("p-42");
    PlayerProfile::SetGroupId(3);
    PlayerProfile::SetShowNotificationPopup(false);
    Ready();
    // Starts and tags are counted over the start-up and this call together, so push may be set up
    // only once between them.
    manager->SetUpOneSignal();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(tags, (std::vector<std::string>{"pid=p-42", "group_id=3"}));
    EXPECT_EQ(LocalStorage::Instance().GetString(LocalStorageKeys::GCM_TOKEN), "token-9");
    EXPECT_EQ(LocalStorage::Instance().GetString(LocalStorageKeys::ONE_SIGNAL_PID), "user-7");

    // A token of 4096 characters is not accepted, and the one stored earlier stays.
    manager->OneSignalIdsAvailable("user-8", std::string(4096, 't'));
    EXPECT_EQ(LocalStorage::Instance().GetString(LocalStorageKeys::GCM_TOKEN), "token-9");
}

TEST_F(GameManagerLifecycleTest, TheStartUpComponentsLocalNotificationEventReachesTheController)
{
    LocalStorage::Instance().SetInt(GameInitializer::INSTALLED_DATE_KEY, 1);
    // Created before Ready, so that the component and its event exist when the controller starts
    // and subscribes.
    GameInitializer* init = Engine::GameObject::Create("Init")->AddComponent<GameInitializer>();
    Ready();
    int taps = 0;
    auto tapped = Orvel::MessageBroker::Subscribe(Orvel::Messages::LocalNotificationTap,
                                                  [&](std::string_view, const Orvel::MessageParameters*) { ++taps; });
    init->OnLocalNotificationReceived.Raise(Engine::Json{{"UserData", "daily"}});
    // Only a text in UserData counts as a tap. The number 4 and the message without the key are
    // ignored, which leaves the count at 1.
    init->OnLocalNotificationReceived.Raise(Engine::Json{{"UserData", 4}});
    init->OnLocalNotificationReceived.Raise(Engine::Json{{"Other", "x"}});
    EXPECT_EQ(taps, 1);
    // After the frame the controller is gone, so its handler must have left the event; otherwise
    // the next Raise would call into a destroyed object.
    Engine::Destroy(manager->gameObject());
    Frames(1);
    EXPECT_EQ(init->OnLocalNotificationReceived.size(), 0u);
}

TEST_F(GameManagerLifecycleTest, AnInterstitialNeedsItsCountersOrOneForcedShowPerSession)
{
    int shows = 0;
    int watched = 0;
    auto& app = RunServices::Get();
    app.interstitialReady = [] { return true; };
    app.showInterstitial = [&](RunServices::Done done) {
        ++shows;
        done(true);
    };
    auto sub = Orvel::MessageBroker::Subscribe("//inter/appstart",
                                               [&](std::string_view, const Orvel::MessageParameters*) { ++watched; });
    Ready();
    // With InterCheck at 1, a counter of 1 is not enough and a counter of 2 is. The show then sets
    // the counter back to 0, so counting starts over.
    PlayerProfile::SetInterShowCheck(1);
    PlayerProfile::SetLevelComplete(5);
    PlayerProfile::SetInterCheck(1);
    manager->ShowInterstitial(false);
    EXPECT_EQ(shows, 0);

    PlayerProfile::SetInterShowCheck(2);
    manager->ShowInterstitial(false);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(PlayerProfile::InterShowCheck(), 0);
    EXPECT_EQ(watched, 1);

    // Cleared by hand so that the forced path starts fresh after the show above. The first forced
    // call brings the total to 2 and the second is held back.
    manager->didShowInterstitial = false;
    manager->ShowInterstitial(true);
    manager->ShowInterstitial(true);
    EXPECT_EQ(shows, 2);

    Orvel::Util::IsInternetReachable(false);
    // The same counter value was enough before, so only the lost reachability can stop this show.
    PlayerProfile::SetInterShowCheck(2);
    manager->ShowInterstitial(false);
    EXPECT_EQ(shows, 2);
}

// The version check's news reaches the controller once it has started, also
// when the check answered before that (the splash's pass), and becomes the
// update popup only on the menu.
TEST_F(GameManagerLifecycleTest, NewsOfANewerVersionShowsTheUpdatePopupOnTheMenuOnly)
{
    RunServices::NewVersionHandler subscribed;
    int subscriptions = 0;
    int left = 0;
    auto& app = RunServices::Get();
    // The handler is called before the unsubscribe function is returned, so the controller has to
    // cope with news while it is still subscribing.
    app.subscribeNewVersion = [&](RunServices::NewVersionHandler handler) -> std::function<void()> {
        ++subscriptions;
        subscribed = std::move(handler);
        subscribed("", "");  // found before the controller listened
        return [&] { ++left; };
    };
    app.showForceUpdate = [this](std::string_view button, std::string_view message, std::string_view picture,
                                 bool isForce) {
        log.Add("popup.ForceUpdate [" + std::string(button) + "] [" + std::string(message) + "] [" +
                std::string(picture) + "] " + (isForce ? "required" : "optional"));
    };
    // Ready is not used here, because it clears the log and the popup raised during start-up would
    // be lost.
    Engine::GameObject::Create("Player")->AddComponent<FakePlayer>(&log);
    MakeRun();
    Frames(1);
    ASSERT_EQ(subscriptions, 1);
    // An empty message is replaced by the controller's own text, while the empty button and
    // picture are passed on as they are.
    const std::string fallback = "popup.ForceUpdate [] [" + std::string(GameManager::NEW_VERSION_MESSAGE) + "] [] optional";
    EXPECT_EQ(log.Count(fallback), 1);

    subscribed("Version 2 is out", "");
    EXPECT_EQ(log.Count("popup.ForceUpdate [] [Version 2 is out] [] optional"), 1);

    Play();
    // News that arrives during the run or in the store is dropped: neither text has appeared by
    // the time the counts are taken.
    subscribed("During a run", "");
    manager->ChangeGameState(GameState::Store);
    subscribed("In the store", "");
    EXPECT_EQ(log.Count("popup.ForceUpdate [] [During a run] [] optional") +
                  log.Count("popup.ForceUpdate [] [In the store] [] optional"),
              0);

    // Destroying the controller has to call the returned unsubscribe function exactly once, or the
    // version check would keep a handler to a dead object.
    Engine::Destroy(manager->gameObject());
    Frames(1);
    EXPECT_EQ(left, 1);
}
