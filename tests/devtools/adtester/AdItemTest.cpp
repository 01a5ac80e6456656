// The ad tester's rows (devtools/adtester/AdItem and AdManagerTest) over the
// stand-in networks: the one-second fetch guard, results after a success,
// the "all" row pressing every row, and the log console's markup.

#include "devtools/adtester/AdItem.h"
#include "devtools/adtester/AdLogConsole.h"
#include "devtools/adtester/AdManagerTest.h"

#include "ads/AdManager.h"
#include "ads/LocalVideoAd.h"

#include "profile/support/ProfileFixture.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UILabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Orvel::Ads::AdManager;
using Orvel::Ads::LocalVideoAd;

class AdItemTest : public TestSupport::ProfileTest {
protected:
    AdItemTest()
    {
        Engine::ResetWorld();
        Engine::MainThread::Adopt();
        AdManager::ResetForTests();
        // The console is part of the setup because the tests read the rows' progress from its
        // lines.
        console = Engine::GameObject::Create("Console")->AddComponent<AdLogConsole>();
        panel = Engine::GameObject::Create("Tester")->AddComponent<AdManagerTest>();
        panel->AdItemTemplate = [](Engine::GameObject*, int index) {
            return Row("Row" + std::to_string(index));
        };
        AdItem* all = Row("All");
        // This provider name turns the row into the one that presses all the others, so it is kept
        // in AdManagerItem and outside the template's rows.
        all->provider = "all";
        panel->AdManagerItem = all;
        // Three frames pass so that the new components have run before the list is built, and
        // three more pass after it.
        Seconds(0.1f);
        panel->ShowItemList();
        Seconds(0.1f);
    }
    ~AdItemTest() override
    {
        AdManager::ResetForTests();
        Engine::ResetWorld();
    }
    // The row gets its label before use because fetching writes the status there. The objects
    // belong to the world, so the fixture frees them through ResetWorld and not by deleting them.
    static AdItem* Row(const std::string& name)
    {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        auto* row = go->AddComponent<AdItem>();
        row->ReadyStatusLabel = Engine::GameObject::Create(name + "Ready", &go->transform())->AddComponent<Engine::UILabel>();
        return row;
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.1 s gives 3 frames at 30 per
    // second.
    static void Seconds(float s) { Engine::StepFrames(static_cast<int>(s * 30 + 0.5f), 1.0f / 30.0f); }
    int Lines(const std::string& line) const
    {
        return static_cast<int>(std::count(console->lines().begin(), console->lines().end(), line));
    }
    // A missing row throws, which gtest reports as a failure, so callers can use the reference
    // without a check.
    AdItem& Named(const std::string& provider, const std::string& type)
    {
        for (const auto& row : panel->AdItems) {
            if (row->provider == provider && row->adType == type) {
                return *row;
            }
        }
        throw std::runtime_error("no row " + provider);
    }

    AdLogConsole* console = nullptr;
    AdManagerTest* panel = nullptr;
};

TEST_F(AdItemTest, ASecondFetchWithinASecondIsLoggedButStartsNothing)
{
    AdItem& colony = Named("adc", "Video");
    colony.FetchAdButtonTapped();
    // No frame passes between the two taps, so the second falls inside the guard. It logs that a
    // fetch is running, and the single "Ad Fetched" below shows that it started no other.
    colony.FetchAdButtonTapped();
    EXPECT_EQ(Lines("[adc-Video] - Fetch Ad - isFetching: False"), 1);
    EXPECT_EQ(Lines("[adc-Video] - Fetch Ad - isFetching: True"), 1);
    Seconds(LocalVideoAd::kLoadSeconds + 0.3f);
    EXPECT_EQ(Lines("[adc-Video] - Ad Fetched"), 1);
    EXPECT_EQ(colony.ReadyStatusLabel->text(), "READY");

    // The handler is called directly to imitate late answers. After a success neither another
    // success nor an error may write a line until a new fetch begins.
    colony.HandleFetchAd(true, "");
    colony.HandleFetchAd(false, "late");
    EXPECT_EQ(Lines("[adc-Video] - Ad Fetched"), 1) << "results after a success wait for the next fetch";
    EXPECT_EQ(Lines("[adc-Video] - late"), 0);
}

TEST_F(AdItemTest, AFetchNobodyAnswersFreesTheRowAfterASecond)
{
    // A network the settings name but no wrapper serves: nothing ever answers.
    AdItem& lone = *Row("Lone");
    lone.Init("zapr", "Video", nullptr);
    lone.FetchAdButtonTapped();
    EXPECT_EQ(lone.ReadyStatusLabel->text(), "...");
    // The wait runs just past the guard time, after which the row must release itself and offer a
    // fetch again, or it would stay blocked for good.
    Seconds(AdItem::kFetchGuardSeconds + 0.1f);
    EXPECT_FALSE(lone.isFetching);
    EXPECT_EQ(lone.ReadyStatusLabel->text(), "FETCH");
}

TEST_F(AdItemTest, TheAllRowsFetchPressesEveryRowAndRefreshesTheirStatus)
{
    AdItem& all = *panel->AdManagerItem;
    all.FetchAdButtonTapped();
    Seconds(LocalVideoAd::kLoadSeconds + 0.3f);
    // Every row was pressed: none keeps the empty word it was made with (the
    // console holds only the latest lines, fewer than the rows write).
    for (const auto& row : panel->AdItems) {
        EXPECT_FALSE(row->ReadyStatusLabel->text().empty()) << row->provider << "-" << row->adType;
    }
    // One row is checked for its exact word as well, since text that is merely not empty could
    // still be the waiting mark.
    EXPECT_EQ(Named("iron", "Video").ReadyStatusLabel->text(), "READY");
}

TEST(AdLogConsoleTest, InlineMarkupIsTakenOutAndAnEmptyLineIsDropped)
{
    EXPECT_EQ(AdLogConsole::StripMarkup("[ff0000]red[-] and [b]bold[/b]"), "red and bold");
    // Only markup such as a colour code, [-] or [b] is removed. The bracketed row name that starts
    // the log lines is not markup and has to stay.
    EXPECT_EQ(AdLogConsole::StripMarkup("[iron-Video] - Ad Fetched"), "[iron-Video] - Ad Fetched");
    EXPECT_EQ(AdLogConsole::StripMarkup("[00ff00][-]"), "");
}

}  // namespace
