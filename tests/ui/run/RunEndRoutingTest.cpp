// Where a run's end leads: the day's free revive, the paid revive popup, the
// result path with its status toast, the partner popups and the mystery box,
// a revive from the result, a completed level's slow motion into a won end,
// and the two crashes that do not end the run.

#include "ui/run/PowerButtonScript.h"
#include "ui/run/ResumePopup.h"
#include "ui/run/RunUILinks.h"
#include "ui/run/RunUIManager.h"

#include "run/support/FakeRunMission.h"
#include "run/support/RunFixture.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "platform/engine/Time.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/UILabel.h"
#include "profile/PlayerProfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Result = GameAttribute::Result;

// The clock values in these tests count seconds, so adding this to a time of 10:00 gives 10:00 on
// the next day.
constexpr std::int64_t kDay = 86400;

// The popup registry as the run's end sees it: what was asked, the free
// revive's callback kept for the test to tap, the paid offer shown on a
// real revive popup.
class FakePopups : public Engine::Component, public IRunPopups {
public:
    // Waking links this fake into RunUILinks and destruction takes it out with the same pointer.
    // The manager under test finds it there, so a test never hands it over.
    void Awake() override { RunUILinks::popups.Set(this, this); }
    void OnDestroy() override { RunUILinks::popups.Clear(this); }

    bool HasAnimatedMissions() const override { return false; }
    void ShowAnimatedMissions(std::vector<AnimatedMissionEntry>, std::string, bool, std::function<void()>) override {}
    void ShowNoInternetPopup(bool) override {}
    void ShowNotificationPopup(bool) override {}
    void ShowWhatsNewPopup(std::string_view) override {}
    void ShowDailyReward(std::string_view, int, bool) override {}

    // Every ask is counted, but a callback already held is kept and the new one dropped. A test
    // that ends several runs must therefore set freeCallback to null to catch the next one.
    // Returning true reports the offer as shown.
    bool ShowFreeRevive(std::function<void(bool)> callback) override
    {
        ++freeOffers;
        if (!freeCallback) {
            freeCallback = std::move(callback);
        }
        return true;
    }
    // The count rises before the checks, so paidOffers counts asks and not popups opened. Without
    // a popup the offer is refused with false. A popup that is already showing keeps its first
    // callback, and the ask still reports true.
    bool ShowResumePopup(std::function<void(bool)> callback) override
    {
        ++paidOffers;
        if (!resume) {
            return false;
        }
        if (!resume->isShowing()) {
            resume->ShowPopup(std::move(callback));
        }
        return true;
    }
    bool ShowGameEndStatus(bool isWin, std::string_view desc) override
    {
        // The outcome and the text go into one string, such as "lose:Complete the tutorial", so a
        // single comparison checks both.
        statuses.push_back(std::string(isWin ? "win:" : "lose:") + std::string(desc));
        return true;
    }
    void ShowVelvoTvPopup(std::function<void()> callback) override
    {
        partners.push_back("tv");
        // The callback is held and not run, so a test can check that nothing follows until it
        // calls partnerClose itself. Both partner popups share this slot, and a later one replaces
        // the earlier callback.
        partnerClose = std::move(callback);
    }
    void ShowVelvoCPIPopup(std::function<void()> callback) override
    {
        partners.push_back("cpi");
        partnerClose = std::move(callback);
    }
    // The callback stays in place after a tap, so a second tap runs it again. The test of the
    // single grant needs this: the guard against a double revive has to be in the callback, not in
    // this fake.
    void TapFreeRevive()
    {
        if (freeCallback) {
            freeCallback(true);
        }
    }

    // Points to the real popup that SetUp creates on its own game object. While it is null,
    // ShowResumePopup refuses the offer.
    ResumePopup* resume = nullptr;
    int freeOffers = 0;
    int paidOffers = 0;
    std::function<void(bool)> freeCallback;
    std::vector<std::string> statuses;
    std::vector<std::string> partners;
    std::function<void()> partnerClose;
};

class FakeMysteryBox : public Engine::Component, public IRunMysteryBox {
public:
    void Awake() override { RunUILinks::mysteryBox.Set(this, this); }
    void OnDestroy() override { RunUILinks::mysteryBox.Clear(this); }
    // Nothing empties the list, so after the first spin the box counts as showing for the rest of
    // the test.
    bool IsShowing() const override { return !shown.empty(); }
    void ShowMysterybox(std::string_view spinType, bool, bool) override { shown.emplace_back(spinType); }
    std::vector<std::string> shown;
};

class FakeHome : public Engine::Component, public IRunHome {
public:
    void Awake() override { RunUILinks::home.Set(this, this); }
    void OnDestroy() override { RunUILinks::home.Clear(this); }
    // Hidden until Show is called. GoToMap raises its own count and leaves this answer alone.
    bool IsShowing() const override { return shows > 0; }
    void Show() override { ++shows; }
    void GoToMap(bool) override { ++maps; }
    void ReloadMainMenu() override {}
    void ShowAllButtons(bool) override {}
    void StartButtonTapped() override {}
    void ShowStoreItem(std::string_view) override {}
    void ShowOffers() override {}
    void ShowMissions() override {}
    void ShowFacebookGift() override {}
    void ShowSpecials() override {}
    void ShowCoinStore() override {}
    int shows = 0;
    int maps = 0;
};

// Gives the tests a real RunUIManager and a real ResumePopup among fakes for the track, the
// player, the mission and the popup registry. A test sets the profile, calls End, and then reads
// where the run went: from the lists in popups, from the manager's journal, or from log, where the
// fake player records the calls made on it.
class RunEndRoutingTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        Engine::Time::timeScale = 1.0f;
        // The partner popups are marked shown at start-up, as the game does.
        PlayerProfile::SetDidShowVelvo(true);
        PlayerProfile::SetDidShowVelvoCPI(true);
        Engine::GameObject::Create("Track")->AddComponent<RunTestSupport::FakeTrack>()->loaded = true;
        // The player writes its calls to the fixture's log, under names such as
        // "player.ResumeGameAfterDeath". Counting these is how the tests see a revive.
        Engine::GameObject::Create("Player")->AddComponent<RunTestSupport::FakePlayer>(&log);
        MakeRun();
        auto mission = std::make_shared<RunTestSupport::FakeRunMission>();
        mission->type = "T";
        mission->text = "Run 500 m";
        manager->CurrentMission = mission;
        ui = Engine::GameObject::Create("RunUI")->AddComponent<RunUIManager>();
        ui->autoReplay = false;
        popups = Engine::GameObject::Create("Popups")->AddComponent<FakePopups>();
        Engine::GameObject* go = Engine::GameObject::Create("ResumePopup");
        // The object is made inactive before the popup is added, so the popup starts closed.
        // ShowResumePopup hands over a callback only while isShowing() is false.
        go->SetActive(false);
        popups->resume = go->AddComponent<ResumePopup>();
        cost = Engine::GameObject::Create("Cost", &go->transform())->AddComponent<Engine::UILabel>();
        popups->resume->ButtonCostLabel = cost;
        Frames(1);
    }
    void TearDown() override
    {
        // The hooks are static and may hold lambdas that capture a test's locals by reference.
        // Left set, they would be called in a later test after those locals are gone. The time
        // scale is global too, and some tests leave it at 0.
        RunUIManager::tutorialHooks = {};
        Engine::Time::timeScale = 1.0f;
    }

    // The run core's end of a run, as the chaser's catch reports it.
    void End(Result result = Result::Caught, bool saveMe = true)
    {
        // The result, the stopped play and both flags are set before ShowGameOver, because the
        // choice of route depends on them. Passing false for saveMe rules out both revive offers
        // and sends a lost run straight on to its result path.
        attributes->GameResult = result;
        attributes->isPlaying = false;
        ui->SetShowSumGUI(true);
        ui->SetShowSaveMe(saveMe);
        ui->ShowGameOver();
    }
    // Counts the journal entries whose "e" field equals the name. An entry without that field
    // reads as an empty string and so matches no real name.
    int Entries(const std::string& e) const
    {
        int n = 0;
        for (const Engine::Json& j : ui->journal()) {
            n += j.value("e", "") == e ? 1 : 0;
        }
        return n;
    }
    int Resumes() const { return log.Count("player.ResumeGameAfterDeath"); }

    RunUIManager* ui = nullptr;
    FakePopups* popups = nullptr;
    Engine::UILabel* cost = nullptr;
};

}  // namespace

TEST_F(RunEndRoutingTest, EachEndIsRoutedToItsOfferOrToTheResult)
{
    // Each row holds the state before the end and the route expected from it. The two counts are
    // exact, so a row with 0 and 1 also proves that the free revive was not offered beside the
    // paid one.
    struct Case {
        const char* name;
        bool freeUsed;
        Result result;
        bool saveMe;
        int freeOffers, paidOffers;
        const char* status;  // empty: no result path
    };
    // A used free revive turns the same caught end from a free offer into a paid one. The won
    // level keeps saveMe true and its free revive unused, yet expects no offer, so the win itself
    // must rule the offers out.
    const Case cases[] = {
        {"first end of the day", false, Result::Caught, true, 1, 0, ""},
        {"free revive used", true, Result::Caught, true, 0, 1, ""},
        {"no revive for this end", false, Result::Caught, false, 0, 0, "lose:"},
        {"a fall", true, Result::Lose, true, 0, 1, ""},
        {"a won level", false, Result::Win, true, 0, 0, "win:"},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since all the rows run through the same checks.
        SCOPED_TRACE(c.name);
        PlayerProfile::SetDidShowFreeRevive(c.freeUsed);
        // A used revive must also look recent. With a time a day or more in the past it would be
        // free again, and the two paid rows would get the free offer.
        PlayerProfile::SetFreeReviveTime(static_cast<std::int32_t>(now));
        popups->freeOffers = popups->paidOffers = 0;
        // All rows share one fixture, so what the last row left is cleared here. A callback kept
        // from it would block the new one in ShowFreeRevive.
        popups->freeCallback = nullptr;
        popups->statuses.clear();
        // Closes the popup that a paid row left open, so the next paid offer opens it afresh with
        // its own callback.
        popups->resume->gameObject()->SetActive(false);
        End(c.result, c.saveMe);
        EXPECT_EQ(popups->freeOffers, c.freeOffers);
        EXPECT_EQ(popups->paidOffers, c.paidOffers);
        const std::string status = c.status;
        if (status.empty()) {
            EXPECT_TRUE(popups->statuses.empty());
            EXPECT_TRUE(ui->showSumGUI) << "an offer keeps the run on its end";
        } else {
            ASSERT_EQ(popups->statuses.size(), 1u);
            // Compares just the prefix, 4 characters for "win:" and 5 for "lose:", since the
            // mission's text follows it.
            EXPECT_EQ(popups->statuses[0].substr(0, status.size()), status);
        }
        // Lowers the flag that End raised, so the next row begins with a run that is not already
        // at its end.
        ui->SetShowSumGUI(false);
    }
    EXPECT_EQ(Resumes(), 0) << "no offer resumes the run before it is answered";
}

TEST_F(RunEndRoutingTest, TheFreeReviveIsGrantedOnceAndOnlyOnItsTap)
{
    End();
    ASSERT_EQ(popups->freeOffers, 1);
    // The chaser and the controller ask for the same end again.
    ui->ShowGameOver();
    // Three requests now stand for one end. They must leave one journal entry for the offer, no
    // resume, and the day's revive unspent until the tap.
    ui->ShowGameOver();
    EXPECT_EQ(Resumes(), 0);
    EXPECT_EQ(Entries("revive_offer"), 1);
    EXPECT_FALSE(PlayerProfile::DidShowFreeRevive());

    // The end has already stamped the revive time. Moving the clock 5 seconds on tells the tap's
    // own stamp apart from that one.
    now += 5;
    popups->TapFreeRevive();
    // Runs the same callback a second time, and the resume count must stay at 1.
    popups->TapFreeRevive();
    EXPECT_EQ(Resumes(), 1);
    EXPECT_TRUE(PlayerProfile::DidShowFreeRevive());
    EXPECT_EQ(PlayerProfile::FreeReviveTime(), now);
    EXPECT_FALSE(ui->showSumGUI);
    EXPECT_FALSE(ui->ShowSaveMe);
    EXPECT_FALSE(ui->isCountdownShowing()) << "no countdown precedes a free revive";
    // A run that was revived has not ended, so the journal holds no "game_over" for it.
    EXPECT_EQ(Entries("game_over"), 0);
}

TEST_F(RunEndRoutingTest, PaidRevivesCostOneMoreEachAndADeclineLeadsToTheResult)
{
    // Enough for both revives below: the prices 1 and 2 take 3 from 10, which leaves the 7 checked
    // after the loop.
    PlayerProfile::SetMirsels(10);
    PlayerProfile::SetDidShowFreeRevive(true);
    // Marks the free revive as taken just now, so the ends below go to the paid offer and not to
    // the free one.
    PlayerProfile::SetFreeReviveTime(static_cast<std::int32_t>(now));
    for (const char* price : {"1", "2"}) {
        End();
        ASSERT_TRUE(popups->resume->isShowing());
        EXPECT_EQ(cost->text(), price);
        // Paying closes the offer through the popup's real callback. The end flag must drop, or
        // the next End would not be a new end of a running game.
        popups->resume->MirselButtonTapped();
        EXPECT_FALSE(ui->showSumGUI);
    }
    EXPECT_EQ(PlayerProfile::Mirsels(), 7);
    EXPECT_EQ(Resumes(), 2);

    End();
    EXPECT_EQ(cost->text(), "3");
    // Declining adds no resume to the two already paid for, and the run moves on to its status.
    popups->resume->CloseButtonTapped();
    EXPECT_EQ(Resumes(), 2);
    ASSERT_EQ(popups->statuses.size(), 1u);
    EXPECT_EQ(popups->statuses[0], "lose:" + manager->CurrentMission->UpdateText());
    // The toast has hidden: the closing cutscene (none here) gives the result.
    ui->PlayGameOverTimeLine();
    EXPECT_TRUE(ui->isShowingResult());
    // Of the three ends in this test, just the declined one enters the journal and the count of
    // ended runs. The two revived ones leave no trace there.
    EXPECT_EQ(Entries("game_over"), 1);
    EXPECT_EQ(ui->runsEnded, 1);
}

TEST_F(RunEndRoutingTest, AReviveFromTheResultResumesTheRunWhichCanEndAgain)
{
    // With no revive allowed the end goes directly to the status, so the result can be opened
    // without answering an offer.
    End(Result::Caught, false);
    ui->PlayGameOverTimeLine();
    ASSERT_TRUE(ui->isShowingResult());
    // The result screen stops time. This is checked first, because otherwise the scale of 1 after
    // Revive would prove nothing.
    ASSERT_EQ(Engine::Time::timeScale, 0.0f);

    ui->Revive();
    EXPECT_FALSE(ui->isShowingResult());
    EXPECT_EQ(Engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(ui->showSumGUI);
    EXPECT_EQ(Resumes(), 1);

    End(Result::Caught, false);
    EXPECT_EQ(popups->statuses.size(), 2u);
    // The first end was journaled before the revive and stays there, so the second end makes two.
    // The same goes for the statuses.
    EXPECT_EQ(Entries("game_over"), 2);
}

TEST_F(RunEndRoutingTest, TheFreeReviveComesBackADayLaterByTheAdjustedClock)
{
    // Taken at 10:00 UTC on day D.
    const std::int64_t taken = 1'800'007'200;
    // Guards the constant above: 36,000 seconds are 10 hours past midnight UTC, the hour that the
    // case names rely on.
    ASSERT_EQ(taken % kDay, 36'000);
    struct Case {
        const char* name;
        std::int64_t device;
        std::optional<std::int64_t> server;  // the server's answer in this launch
        bool free;
    };
    // The limit is inclusive: 86,340 seconds after the revive it is still spent, and at 86,400 it
    // is free. In the last row the device also shows 86,400, but the server puts the moment at
    // 3,600, and the server wins.
    const Case cases[] = {
        {"D+1 09:59, offline", taken + kDay - 60, std::nullopt, false},
        {"D+1 10:00, offline", taken + kDay, std::nullopt, true},
        {"D+1 10:00, server agrees", taken + kDay, taken + kDay + 10, true},
        {"device a day ahead, server says D", taken + kDay, taken + 3600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes before the setters, so that a server time given in one row does not
        // carry over to the offline rows or to another answer.
        PlayerProfile::ResetStaticState();
        PlayerProfile::SetDidShowFreeRevive(true);
        PlayerProfile::SetFreeReviveTime(static_cast<std::int32_t>(taken));
        // The device clock is set before the server's answer is handed over, so both readings
        // belong to the same moment.
        now = c.device;
        if (c.server) {
            PlayerProfile::SetServerTime(*c.server);
        }
        popups->freeOffers = popups->paidOffers = 0;
        popups->resume->gameObject()->SetActive(false);
        End();
        EXPECT_EQ(popups->freeOffers, c.free ? 1 : 0);
        // The offer is never missing: a spent free revive leads to exactly one paid offer instead.
        EXPECT_EQ(popups->paidOffers, c.free ? 0 : 1);
        ui->SetShowSumGUI(false);
    }
}

TEST_F(RunEndRoutingTest, TheFirstEverEndStartsTheWindowAndOffersTheFreeRevive)
{
    // A time of 0 means that no end has been recorded yet. The end must stamp the current time and
    // still make the free offer, although the window has only just begun.
    ASSERT_EQ(PlayerProfile::FreeReviveTime(), 0);
    End();
    EXPECT_EQ(PlayerProfile::FreeReviveTime(), now);
    EXPECT_EQ(popups->freeOffers, 1);
}

TEST_F(RunEndRoutingTest, PartnerPopupsComeFirstAndCloseIntoTheStatus)
{
    // Both partner popups are due for showing, so the single "tv" entry proves that it goes first
    // and that one end shows just one of them.
    PlayerProfile::SetDidShowVelvo(false);
    PlayerProfile::SetDidShowVelvoCPI(false);
    PlayerProfile::SetRunsTotal(1);
    End(Result::Caught, false);
    EXPECT_EQ(popups->partners, std::vector<std::string>{"tv"});
    EXPECT_TRUE(popups->statuses.empty());
    ASSERT_TRUE(popups->partnerClose);
    // Closing the partner popup is what carries the run on to its status. Before this call the
    // status list must be empty.
    popups->partnerClose();
    EXPECT_EQ(popups->statuses.size(), 1u);

    ui->SetShowSumGUI(false);
    // With the first popup marked as shown, the other one depends on the run total: 1 is too few,
    // 2 is enough. The total is set again before each end so that it is known.
    PlayerProfile::SetDidShowVelvo(true);
    PlayerProfile::SetRunsTotal(1);
    End(Result::Caught, false);
    EXPECT_EQ(popups->partners.size(), 1u) << "one run in: the install popup waits";
    ui->SetShowSumGUI(false);
    PlayerProfile::SetRunsTotal(2);
    End(Result::Caught, false);
    EXPECT_EQ(popups->partners.back(), "cpi");
}

TEST_F(RunEndRoutingTest, AnEndlessRunWithABoxInStockOpensTheMysteryBoxInsteadOfTheStatus)
{
    auto* box = Engine::GameObject::Create("Box")->AddComponent<FakeMysteryBox>();
    Frames(1);
    std::vector<std::string> topics;
    // Each message is stored as its topic with its parameters appended, which may be null. The
    // list is declared before the subscription, so it is destroyed after it.
    auto sub = Orvel::MessageBroker::Subscribe("//myb/", [&](std::string_view t, const Orvel::MessageParameters* p) {
        topics.push_back(std::string(t) + (p ? p->dump() : ""));
    });
    // The box needs both conditions, one in stock and an endless run. The second half of the test
    // changes just the run type.
    PlayerProfile::SetMysteryBox(1);
    manager->AllowInfiniteRun = true;
    End(Result::Caught, false);
    EXPECT_EQ(box->shown, std::vector<std::string>{"mission"});
    EXPECT_EQ(topics, std::vector<std::string>{R"(//myb/opened{"VIA":"Game"})"});
    EXPECT_TRUE(popups->statuses.empty());

    // A level run goes to its status whatever is in stock.
    ui->SetShowSumGUI(false);
    manager->AllowInfiniteRun = false;
    End(Result::Caught, false);
    EXPECT_EQ(box->shown.size(), 1u);
    EXPECT_EQ(popups->statuses.size(), 1u);
}

TEST_F(RunEndRoutingTest, TheTutorialMissionEndsWithItsOwnDescription)
{
    auto tutorial = std::make_shared<RunTestSupport::FakeRunMission>();
    // The id alone marks this as the tutorial's mission. The expected description is set nowhere
    // in this test.
    tutorial->id = "MIS1";
    manager->CurrentMission = tutorial;
    End(Result::Caught, false);
    ASSERT_EQ(popups->statuses.size(), 1u);
    EXPECT_EQ(popups->statuses[0], "lose:Complete the tutorial");
}

TEST_F(RunEndRoutingTest, ACompletedLevelSlowsToAStopAndEndsWonWithoutAnOffer)
{
    Play();
    manager->ChangeGameState(GameState::GamePlay);
    // A revive is allowed here on purpose. The missing offers at the end are then due to the win
    // and not to the flag.
    ui->ShowSaveMe = true;
    Orvel::MessageBroker::Publish(Orvel::Messages::MissionCompleted,
                                  Engine::Json{{"mid", manager->CurrentMission->Id()}});
    Frames(2);
    EXPECT_TRUE(ui->isSlowingDown());
    EXPECT_EQ(attributes->GameResult, Result::Win);
    EXPECT_LT(Engine::Time::timeScale, 1.0f);
    // The two bounds show a gradual fall: after two frames time has begun to slow but has not yet
    // reached the point where it stops.
    EXPECT_GT(Engine::Time::timeScale, 0.1f);
    EXPECT_FALSE(ui->showSumGUI) << "the won run goes on while it slows";
    EXPECT_EQ(log.Count("player.StopBoardCoolDown"), 1);

    // The time scale falls by the scaled frame time: from 1 to 0.1 in ln 10 s.
    Seconds(3.0f);
    EXPECT_FALSE(ui->isSlowingDown());
    // Since ln 10 is about 2.3, 3 seconds are enough. Once the scale is down to 0.1 it is set to 0
    // and does not creep on towards it, and the won end follows.
    EXPECT_EQ(Engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(ui->showSumGUI);
    EXPECT_EQ(popups->freeOffers + popups->paidOffers, 0);
    ASSERT_EQ(popups->statuses.size(), 1u);
    EXPECT_EQ(popups->statuses[0].substr(0, 4), "win:");
    ui->PlayGameOverTimeLine();
    EXPECT_TRUE(ui->isShowingResult());
    EXPECT_EQ(ui->lastResult, static_cast<int>(Result::Win));
}

TEST_F(RunEndRoutingTest, AnEndlessRunGoesOnPastACompletedMission)
{
    Play();
    manager->ChangeGameState(GameState::GamePlay);
    manager->AllowInfiniteRun = true;
    Orvel::MessageBroker::Publish(Orvel::Messages::MissionCompleted,
                                  Engine::Json{{"mid", manager->CurrentMission->Id()}});
    // The level run was already slowing after two frames, so five are enough to show that an
    // endless run does not react to the same message.
    Frames(5);
    EXPECT_FALSE(ui->isSlowingDown());
    EXPECT_EQ(Engine::Time::timeScale, 1.0f);
    EXPECT_EQ(attributes->GameResult, Result::Null);
}

TEST_F(RunEndRoutingTest, ACrashOnABoardBlinksTheBoardButtonAndTheRunGoesOn)
{
    Engine::GameObject* strip = Engine::GameObject::Create("Strip");
    // The magnet button is the control: it stands in the same strip, and its tween must stay off
    // while the board's starts.
    auto* magnet = Engine::GameObject::Create("Magnet", &strip->transform())->AddComponent<PowerButtonScript>();
    auto* board = Engine::GameObject::Create("Board", &strip->transform())->AddComponent<PowerButtonScript>();
    board->itemType = TrackItem::ItemType::Board;
    for (PowerButtonScript* button : {magnet, board}) {
        button->tweenAlpha = button->gameObject()->AddComponent<Engine::TweenAlpha>();
        // Switched off at first, so that an enabled tween later can only come from the call under
        // test.
        button->tweenAlpha->SetEnabled(false);
    }
    ui->PowerButtons = {magnet, board};
    Frames(1);
    attributes->isBoardOn = true;
    attributes->GameResult = Result::Caught;
    // Puts the run in the state of a crash already reported as its end. SaveOnBoardActive has to
    // take that back, use up the board and reset the player.
    ui->SetShowSumGUI(true);
    ui->SaveOnBoardActive();
    EXPECT_TRUE(board->tweenAlpha->enabled());
    EXPECT_FALSE(magnet->tweenAlpha->enabled());
    EXPECT_FALSE(attributes->isBoardOn);
    EXPECT_FALSE(ui->showSumGUI);
    EXPECT_EQ(log.Count("player.ResetAfterSecondLife"), 1);

    // Without a board under the player the crash is a crash.
    ui->SaveOnBoardActive();
    EXPECT_EQ(log.Count("player.ResetAfterSecondLife"), 1);
}

TEST_F(RunEndRoutingTest, ADeathInTheTutorialPutsThePlayerBackWithoutEndingTheRun)
{
    PlayerProfile::SetShouldShowTutorial(true);
    attributes->GameResult = Result::Null;
    // No tutorial hook is set in this test, so it also covers a restart with the hooks empty. The
    // player is put back by the same reset as after a crash on a board, and neither an offer nor a
    // status appears.
    ui->RestartTutorial();
    EXPECT_EQ(log.Count("player.ResetAfterSecondLife"), 1);
    EXPECT_FALSE(ui->showSumGUI);
    EXPECT_EQ(popups->freeOffers + popups->paidOffers, 0);
    EXPECT_TRUE(popups->statuses.empty());
    EXPECT_EQ(Entries("game_over"), 0);
}

TEST_F(RunEndRoutingTest, ADeathInTheTutorialHidesTheHint)
{
    PlayerProfile::SetShouldShowTutorial(true);
    int hidden = 0;
    // The hook stands in for the tutorial's own screen and counts how often it is told to hide.
    RunUIManager::tutorialHooks.hideTutorial = [&] { ++hidden; };
    ui->RestartTutorial();
    EXPECT_EQ(hidden, 1);
}

// The lessons that run in the right lane start the runner again there, well
// behind the death; the others in the middle, just before the floor it
// resumes on.
TEST(TutorialRestartPlacementTest, TheRightLaneLessonsPutTheRunnerBackInTheRightLane)
{
    // With the positions 300 and 280 passed in below, 270 lies 30 behind the first and 275 lies 5
    // before the second. Steps 7 and 9 surround step 8, so a rule that took a range of steps for
    // the right lane would fail.
    const struct {
        int step;
        bool right;
        float z;
    } cases[] = {{6, true, 270.0f}, {8, true, 270.0f}, {1, false, 275.0f}, {7, false, 275.0f},
                 {9, false, 275.0f}, {0, false, 275.0f}};
    for (const auto& c : cases) {
        const RunUIManager::TutorialPlacement placed = RunUIManager::TutorialRestartPlacement(c.step, 300.0f, 280.0f);
        EXPECT_EQ(placed.rightLane, c.right) << "step " << c.step;
        EXPECT_FLOAT_EQ(placed.z, c.z) << "step " << c.step;
    }
}

// Home in the middle of the tutorial starts its hints again from the first
// step; it is no death, so the runner is not put back on the track.
TEST_F(RunEndRoutingTest, HomeDuringTheTutorialStartsItsStepsAgain)
{
    auto* home = Engine::GameObject::Create("Home")->AddComponent<FakeHome>();
    PlayerProfile::SetShouldShowTutorial(true);
    int restarts = 0;
    // Counts restarts of the hints. Together with the zero resets of the player below, this tells
    // leaving for home apart from a death.
    RunUIManager::tutorialHooks.restartTutorial = [&] { ++restarts; };
    ui->HomeButtonTapped();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(log.Count("player.ResetAfterSecondLife"), 0);
    EXPECT_EQ(home->maps, 1);

    // A finished tutorial has nothing to start again.
    PlayerProfile::SetShouldShowTutorial(false);
    // The flag is put back by hand so that the second tap starts like the first. Otherwise an
    // unchanged count could come from the flag and not from the finished tutorial.
    ui->isGameRestarted = false;
    ui->HomeButtonTapped();
    EXPECT_EQ(restarts, 1);
}
