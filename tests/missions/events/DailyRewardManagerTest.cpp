// The home's free daily gift: its countdown from the stored start, the gift
// at the boundary, the video before it, and the box put in the stock before
// the popup opens it.

#include "missions/events/DailyRewardManager.h"

#include "missions/events/CalendarFixture.h"

#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/home/TimerDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace CalendarTestSupport;

// The wait between gifts in seconds: 14400 / 3600 = 4 hours, which the timer shows as "04:00:00"
// when it has just started.
constexpr int kInterval = 14400;

// Adds the home's side to the calendar fixture: a clock the test moves, a record of the published
// topics and a video prompt the test answers itself. The home services are shared state, so they
// are reset before and after each test; the clock set here captures the fixture and must not
// outlive it.
class DailyRewardManagerTest : public CalendarTest {
protected:
    DailyRewardManagerTest()
    {
        HomeServices::Reset();
        HomeServices::Get().utcNow = [this] { return now; };
        // The subscriptions are held as members so that they last for the whole test. Both feed
        // the same published list, which is what lets a test check the order across the two
        // topics.
        dones = Record("//dailyreward");
        opens = Record("//myb/opened");
    }
    ~DailyRewardManagerTest() override { HomeServices::Reset(); }

    // Builds the button while its object is inactive, so the manager wakes only once its timer and
    // video prompt are in place. The profile's stored start has to be set before this call, as the
    // manager reads it when it wakes.
    M::DailyRewardManager* MakeManager()
    {
        Engine::GameObject* object = Engine::GameObject::Create("DailyRewardButton");
        object->SetActive(false);
        auto* label = MakeLabel("Countdown", object);
        auto* timer = object->AddComponent<TimerDisplay>();
        timer->displayLabel = label;
        timer->dispOnTimeComplete = "READY";
        auto* manager = object->AddComponent<M::DailyRewardManager>();
        manager->rewardTimer = timer;
        // Plays no video: it notes where the prompt came from and keeps the callback, so the test
        // decides when and how the video ends.
        manager->showWatchAd = [this](std::string_view via, std::function<void(bool)> watched) {
            prompts.emplace_back(via);
            answer = std::move(watched);
        };
        object->SetActive(true);
        return manager;
    }

    int Gifts() const { return static_cast<int>(box->opened.size()); }

    Orvel::Subscription dones;
    Orvel::Subscription opens;
    std::vector<std::string> prompts;
    std::function<void(bool)> answer;
};

TEST_F(DailyRewardManagerTest, TheFirstLaunchStartsTheCountdownAndATapWithNoStartGivesAtOnce)
{
    M::DailyRewardManager* manager = MakeManager();
    EXPECT_EQ(M::DailyRewardManager::Instance, manager);
    EXPECT_EQ(PlayerProfile::DailyRewardTime(), now);
    EXPECT_EQ(manager->rewardTimer->endTime, now + kInterval);
    EXPECT_EQ(manager->rewardTimer->displayLabel->text(), "04:00:00");

    // A stored time of 0 means that no countdown has started, so the tap gives the gift at once
    // although the launch had begun a wait.
    PlayerProfile::SetDailyRewardTime(0);
    PlayerProfile::SetMysteryBox(3);
    // The five seconds set the restarted countdown apart from the one begun at launch; without
    // them the checks on the new start would pass even if nothing had been stored.
    now += 5;
    manager->ShowDailyReward();

    ASSERT_EQ(Gifts(), 1);
    EXPECT_EQ(box->opened[0].type, "free");
    EXPECT_FALSE(box->opened[0].isChallenge);
    EXPECT_TRUE(box->opened[0].openOnce);
    EXPECT_EQ(PlayerProfile::MysteryBox(), 3) << "the gift's box, not one of the player's";
    EXPECT_TRUE(PlayerProfile::IsDailyRewardCollected());
    EXPECT_EQ(PlayerProfile::DailyRewardTime(), now);
    EXPECT_EQ(manager->rewardTimer->endTime, now + kInterval);
    // The gift is announced as done before its box is opened, and the order of the two messages is
    // part of what is checked.
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[0].topic, "//dailyreward/done");
    EXPECT_EQ(published[1].topic, "//myb/opened");
    EXPECT_EQ(published[1].parameters.value("VIA", ""), "DailyReward");
    EXPECT_TRUE(prompts.empty());
}

TEST_F(DailyRewardManagerTest, ATapAtTheEndGivesTheGiftAndOneSecondEarlierOffersAVideo)
{
    struct Row {
        const char* what;
        int early;        // seconds before the end of the countdown
        bool online;
        bool adReady;
        bool prompt;
        bool gift;
    };
    const Row rows[] = {
        {"at the end", 0, true, false, false, true},
        {"long after the end", -kInterval, false, false, false, true},
        {"a second early, ad ready", 1, true, true, true, false},
        {"a second early, offline", 1, false, true, false, false},
        {"a second early, no ad", 1, true, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The ad state is shared between rows, so a video loaded for one row would otherwise still
        // be ready in the next.
        AdManager::ResetForTests();
        box->opened.clear();
        prompts.clear();
        if (row.adReady) {
            LoadVideo();
        } else {
            // No video is loaded yet, but a request for one can be filled. The last row needs
            // this, since its tap has to start the loading.
            AdManager::SetFill(true);
        }
        Orvel::Util::IsInternetReachable(row.online);
        // The start is worked back from the time wanted at the tap. With early = 1 it lies 14399
        // seconds back, leaving one second to run; with early = -kInterval it lies 28800 seconds
        // back, a whole interval overdue.
        const std::int64_t start = now - kInterval + row.early;
        PlayerProfile::SetDailyRewardTime(static_cast<std::int32_t>(start));
        M::DailyRewardManager* manager = MakeManager();
        manager->ShowDailyReward();

        EXPECT_EQ(Gifts(), row.gift ? 1 : 0);
        EXPECT_EQ(prompts, row.prompt ? std::vector<std::string>{"DailyReward"} : std::vector<std::string>{});
        EXPECT_EQ(PlayerProfile::DailyRewardTime(), row.gift ? now : start);
        // Only the "no ad" row gets here, as the offline row has its video loaded. The tap gave
        // nothing, but it must have requested a video that is ready once the load time has passed.
        if (!row.gift && !row.prompt && !row.adReady) {
            Seconds(LocalVideoAd::kLoadSeconds + 0.1f);
            EXPECT_TRUE(AdManager::IsReady()) << "the tap asked for a video";
        }
        Engine::World::Get().DestroyNow(manager->gameObject());
    }
}

TEST_F(DailyRewardManagerTest, AWatchedVideoGivesTheGiftAndRestartsTheCountdownFromThatMoment)
{
    LoadVideo();
    const std::int64_t start = now - kInterval + 1;
    PlayerProfile::SetDailyRewardTime(static_cast<std::int32_t>(start));
    M::DailyRewardManager* manager = MakeManager();

    manager->ShowDailyReward();
    ASSERT_TRUE(answer);
    // Refusing the video leaves the stored start alone, so the next tap is still a second early
    // and prompts again.
    answer(false);
    EXPECT_EQ(Gifts(), 0) << "a video not watched to the end gives nothing";

    manager->ShowDailyReward();
    ASSERT_TRUE(answer);
    // The clock moves between the tap and the end of the video, so the checks can tell that the
    // new countdown runs from the answer and not from the tap.
    now += 30;
    answer(true);
    EXPECT_EQ(Gifts(), 1);
    EXPECT_EQ(PlayerProfile::DailyRewardTime(), now);
    EXPECT_EQ(manager->rewardTimer->endTime, now + kInterval);
}

TEST_F(DailyRewardManagerTest, TheCollectedMarkClearsOnlyOnceTheCountdownHasRunOut)
{
    const std::int64_t start = now - kInterval;
    // The mark is looked at when the manager wakes. With one second left it stays set; with none
    // left it is cleared, so the boundary second already counts as run out.
    for (int early : {1, 0}) {
        SCOPED_TRACE(early);
        PlayerProfile::SetDailyRewardTime(static_cast<std::int32_t>(start + early));
        PlayerProfile::SetIsDailyRewardCollected(true);
        M::DailyRewardManager* manager = MakeManager();
        EXPECT_EQ(PlayerProfile::IsDailyRewardCollected(), early > 0);
        Engine::World::Get().DestroyNow(manager->gameObject());
    }
}

}  // namespace
