// The ad-type managers' choices over recording providers: which provider a
// show goes to by tier and priority, the one-tier-a-pass refresh and its
// ten-second throttle, and the by-name operations.

#include "ads/managers/IAdManager.h"
#include "ads/providers/AdProviderBase.h"

#include "ads/support/AdsFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using AdsSupport::AdsTest;
using Orvel::Ads::AdConfig;
using Orvel::Ads::AdProviderBase;
using Orvel::Ads::IAdManager;
using Orvel::Ads::IAdProvider;

// The manager under test is given providers that only count calls, so its choices show up as
// numbers: which provider was shown, and how often each was refreshed. An entry made of items is
// put in place first, then Init builds the providers through Create and runs a first refresh pass.
// After that a test sets ready flags or moves the fixture's clock by hand, and asks the manager
// again. No provider ever becomes ready by itself.
class RecordingProvider : public AdProviderBase {
public:
    explicit RecordingProvider(std::string name) : AdProviderBase(AdContentType::RewardedVideo), name_(std::move(name)) {}
    std::string Name() const override { return name_; }
    bool IsReady() const override { return ready; }
    void Init(Engine::GameObject*, std::shared_ptr<AdConfig> config) override
    {
        SetConfig(std::move(config));
        initialized_ = true;
    }
    void Refresh() override { ++refreshes; }

    bool ready = false;
    int refreshes = 0;
    int shows = 0;

protected:
    // Present is protected, so a show is counted only when the base class passes it on, not by a
    // direct call from a test.
    void Present() override { ++shows; }

private:
    std::string name_;
};

class RecordingManager : public IAdManager {
public:
    std::string_view AdType() const override { return "Video"; }
    // Item's result is dereferenced unchecked, so the name must belong to a built provider. The
    // cast holds because Create makes nothing but RecordingProvider.
    RecordingProvider& Get(std::string_view name) const { return static_cast<RecordingProvider&>(*Item(name)); }

protected:
    std::unique_ptr<IAdProvider> Create(std::string_view name) const override
    {
        if (name == "fb") {
            return nullptr;  // a network without a wrapper
        }
        return std::make_unique<RecordingProvider>(std::string(name));
    }
};

class IAdManagerTest : public AdsTest {
protected:
    void Build(const std::string& items, int max)
    {
        // The entry has to be in place before Init, which builds its providers from it.
        UseEntry(items, false, max);
        manager.Init(nullptr);
    }
    RecordingManager manager;
};

TEST_F(IAdManagerTest, TheLowestTierWithAReadyProviderShowsAndWithinItTheLowestPriority)
{
    struct Case {
        const char* name;
        std::string items;
        int max;
        std::vector<std::string> ready;
        std::string shown;  // "" for nothing shown
    };
    // Item's last two numbers are priority and tier. In the first case adc (2, 1) is listed before
    // iron (1, 1), both are ready in tier 1, and iron wins: the lower priority number decides, not
    // the order of listing. In the third, adc is ready in tier 2 but max is 1, so nothing shows.
    const std::vector<Case> cases = {
        {"both ready in tier 1: lowest pr", Item("Video", "adc", 2, 1) + "," + Item("Video", "iron", 1, 1), 2,
         {"iron", "adc"}, "iron"},
        {"tier 1 dry, tier 2 ready", Item("Video", "iron", 1, 1) + "," + Item("Video", "adc", 2, 2), 2, {"adc"}, "adc"},
        {"tier 2 ready beyond max", Item("Video", "iron", 1, 1) + "," + Item("Video", "adc", 2, 2), 1, {"adc"}, ""},
        {"tier 0 never shows", Item("Video", "iron", 1, 0), 2, {"iron"}, ""},
        {"inactive never shows", Item("Video", "iron", 1, 1) + "," + Item("Video", "adc", 2, 1, false), 1, {"adc"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingManager fresh;
        UseEntry(c.items, false, c.max);
        fresh.Init(nullptr);
        for (const std::string& name : c.ready) {
            // Get would dereference null for a name that has no provider, so the name is looked up
            // first; the table includes an inactive item.
            if (fresh.Item(name)) {
                fresh.Get(name).ready = true;
            }
        }
        EXPECT_EQ(fresh.FirstReadyProvider(), c.shown);
        // ShowAd must return true exactly when FirstReadyProvider gave a name, so an empty
        // expected name also stands for a false return.
        EXPECT_EQ(fresh.ShowAd(nullptr), !c.shown.empty());
        if (!c.shown.empty()) {
            EXPECT_EQ(fresh.Get(c.shown).shows, 1);
        }
    }
}

TEST_F(IAdManagerTest, AReadyProviderOutsideEveryTierStillMakesTheManagerReady)
{
    Build(Item("Video", "iron", 1, 0), 2);
    manager.Get("iron").ready = true;
    // The two questions differ: IsReady counts a ready provider in tier 0, while GetReadyProvider
    // looks only through the tiers that may show. A true IsReady therefore doesn't promise that a
    // show will find a provider.
    EXPECT_TRUE(manager.IsReady());
    EXPECT_EQ(manager.GetReadyProvider(), nullptr);
}

TEST_F(IAdManagerTest, RefreshPassesServeOneTierEachAndStandTenSecondsApart)
{
    Build(Item("Video", "iron", 1, 1) + "," + Item("Video", "adc", 2, 2), 2);
    RecordingProvider& iron = manager.Get("iron");
    RecordingProvider& adc = manager.Get("adc");
    EXPECT_EQ(iron.refreshes, 1) << "Init runs the first pass, on tier 1";
    // With Init at second 0, the calls fall at 10, 11, 16 and 22. The one at 10 is refused and 11
    // serves tier 2; 16 is only 5 s later and is refused; 22 is 11 s later and wraps round to tier
    // 1.
    now += 10;
    manager.Refresh();
    EXPECT_EQ(adc.refreshes, 0) << "ten seconds is not yet more than ten";
    now += 1;
    manager.Refresh();
    EXPECT_EQ(adc.refreshes, 1);
    now += 5;
    manager.Refresh();
    EXPECT_EQ(iron.refreshes, 1);
    now += 6;
    manager.Refresh();
    EXPECT_EQ(iron.refreshes, 2);
    iron.ready = true;
    // Two passes are needed here: the first falls to tier 2, and only the second comes back to
    // tier 1, where iron would be asked if it weren't ready.
    now += 11;
    manager.Refresh();
    now += 11;
    manager.Refresh();
    EXPECT_EQ(iron.refreshes, 2) << "a ready provider is not asked again";
}

TEST_F(IAdManagerTest, AnEmptyTierIsPassedOverAndLiftsTheThrottle)
{
    Build(Item("Video", "iron", 1, 1) + "," + Item("Video", "adc", 2, 3), 3);
    manager.Refresh();  // tier 2 is empty: straight on
    // The clock never moves in this test, so a throttled second call would do nothing. The empty
    // tier sets the refresh time to 0 instead, which lets the next call through at the same
    // moment.
    EXPECT_EQ(manager.refreshTime(), 0);
    manager.Refresh();
    EXPECT_EQ(manager.Get("adc").refreshes, 1) << "tier 3 at once";
}

TEST_F(IAdManagerTest, NamesWithoutAWrapperAreSkippedAndTheRestIsBuilt)
{
    // Four items give two providers: fb has no wrapper, and the iron items with priorities 2 and 3
    // share one. The tier limit of 1 plays no part in the building.
    Build(Item("Video", "fb", 1, 1) + "," + Item("Video", "iron", 2, 1) + "," + Item("Video", "iron", 3, 1) + "," +
              Item("Video", "adc", 4, 1),
          1);
    ASSERT_EQ(manager.Providers().size(), 2u);
    EXPECT_EQ(manager.Providers()[0]->Name(), "iron");
    EXPECT_EQ(manager.Providers()[0]->Config()->Priority(), 2) << "made from the lowest-pr item of its name";
    manager.Get("iron").ready = true;
    manager.Get("adc").ready = true;
    // Ready names are joined with commas in provider order, which here follows priority: iron at
    // 2, adc at 4.
    EXPECT_EQ(manager.ReadyProviderParameter(), "iron,adc");
}

TEST_F(IAdManagerTest, AShowForANetworkThatIsNotReadyAnswersFalseAtOnce)
{
    Build(Item("Video", "iron", 1, 1), 1);
    std::vector<bool> answers;
    // Two different refusals are covered: zapr has no provider at all, and iron has one that isn't
    // ready. Both callbacks run before ShowAdForProv returns.
    manager.ShowAdForProv("zapr", [&](bool status) { answers.push_back(status); }, nullptr);
    manager.ShowAdForProv("iron", [&](bool status) { answers.push_back(status); }, nullptr);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    manager.Get("iron").ready = true;
    manager.ShowAdForProv("iron", [&](bool status) { answers.push_back(status); }, nullptr);
    // Only the show count is checked, since the recording provider's Present never reports a
    // result.
    EXPECT_EQ(manager.Get("iron").shows, 1);
}

}  // namespace

namespace {

// Two silent providers are waited for one after the other, so the whole fetch takes up to twice
// kFetchWaitSeconds. The caller hears one answer at the end, not one per provider.
TEST_F(IAdManagerTest, AFetchProviderByProviderWaitsForASilentOneOnlySoLong)
{
    Build(Item("Video", "iron", 1, 1) + "," + Item("Video", "adc", 2, 1), 1);
    // Recording providers never answer a fetch.
    Engine::GameObject* host = Engine::GameObject::Create("Routines");
    // The coroutine needs a component to run on; this one has no behaviour of its own.
    struct Runner : Engine::Component {
        std::string TypeName() const override { return "Runner"; }
    };
    auto* runner = host->AddComponent<Runner>();
    std::vector<std::string> answers;
    runner->StartCoroutine(manager.FetchAdSync(
        [&](bool status, const std::string& message) { answers.push_back((status ? "ok " : "no ") + message); }));
    Seconds(IAdManager::kFetchWaitSeconds);
    EXPECT_TRUE(answers.empty()) << "the first provider is still waited for";
    // The second wait gets one extra second, so small steps between the two providers can't leave
    // the last timeout just short.
    Seconds(IAdManager::kFetchWaitSeconds + 1.0f);
    EXPECT_EQ(answers, std::vector<std::string>{"no timed out"});
}

}  // namespace
