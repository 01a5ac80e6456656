/*
 * Checks how a configuration singleton is found, loaded, refreshed, edited and cleared. Each test
 * plants a built-in resource, and often a cached copy under the persistent folder, before its
 * first call to Instance(), because that call does the loading. TestConfig counts loads and offers
 * hooks into them through static members, which are separate for each N. The tests then compare
 * the items, the raw document, the captured log and the registry in BaseConfigManager.
 */
#include "framework/core/BaseConfig.h"

#include "framework/support/FrameworkFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

using Engine::Json;
using Orvel::Core::BaseConfig;
using Orvel::Core::BaseConfigManager;
using Orvel::Core::BaseModel;
using Orvel::Core::DocRef;
using TestSupport::WriteFile;

namespace {

class Item : public BaseModel {
public:
    using BaseModel::BaseModel;
};

// One configuration type per test, since each type has its own singleton.
template <int N>
class TestConfig : public BaseConfig<TestConfig<N>, Item> {
public:
    // Counts calls of PreLoad across all instances of one N, so a second load shows up even if it
    // happens on another object. It is atomic because the two-thread test may reach it from either
    // thread.
    static inline std::atomic<int> loads{0};
    // Runs at the end of a load when set. It outlives the test that sets it, so a hook that
    // captures locals must be cleared before they go out of scope.
    static inline std::function<void(TestConfig&)> postLoad;
    static inline std::chrono::milliseconds preLoadDelay{0};

    std::string_view ResourceName() const override { return name_; }
    std::string_view RootKey() const override { return "items"; }
    void PreLoad() override
    {
        ++loads;
        std::this_thread::sleep_for(preLoadDelay);
    }
    void PostLoad() override
    {
        if (postLoad) {
            postLoad(*this);
        }
    }

private:
    // ResourceName() returns a view into this string, so it has to live as long as the object and
    // must not change.
    std::string name_ = "jsons/config" + std::to_string(N);
};

// Gives the place where a cached copy is looked for: the resource name, used as a path below the
// persistent folder. For n = 1 that is jsons/config1.
std::filesystem::path CachedCopy(int n) { return TestSupport::Persistent() / "jsons" / ("config" + std::to_string(n)); }

class BaseConfigTest : public ::testing::Test {
protected:
    void AddResource(int n, const char* json) { data_.AddResource("jsons/config" + std::to_string(n), json); }

    TestSupport::TempDataRoot data_;
};

}  // namespace

TEST_F(BaseConfigTest, ACachedCopyWinsOverTheResource)
{
    AddResource(1, R"({"items":[{"id":"r1"},{"id":"r2"}]})");
    WriteFile(CachedCopy(1), R"({"items":[{"id":"a"}]})");
    // The resource has two items and the cached copy has one, so both the size and the id tell
    // which source was used.
    const auto items = TestConfig<1>::Instance()->Items();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1u);
    EXPECT_EQ(items->front()->Id(), "a");
}

TEST_F(BaseConfigTest, AnEmptyCachedCopyIsIgnored)
{
    AddResource(2, R"({"items":[{"id":"r"}]})");
    WriteFile(CachedCopy(2), "");
    EXPECT_EQ(TestConfig<2>::Instance()->Items()->front()->Id(), "r");
}

TEST_F(BaseConfigTest, ATornCachedCopyFallsBackToTheResourceAndIsRemoved)
{
    AddResource(3, R"({"items":[{"id":"r"}]})");
    // The closing brackets of the list and of the document are missing, as after an interrupted
    // write, so the text does not parse.
    WriteFile(CachedCopy(3), R"({"items":[{"id":"a"})");
    TestSupport::LogCapture log;
    const auto config = TestConfig<3>::Instance();
    ASSERT_TRUE(config->Items());
    EXPECT_EQ(config->Items()->front()->Id(), "r");
    EXPECT_FALSE(std::filesystem::exists(CachedCopy(3)));
    EXPECT_TRUE(log.Contains("config3"));
}

TEST_F(BaseConfigTest, ItemsAreTheObjectsUnderTheRootKey)
{
    AddResource(4, R"({"items":[{"id":"a"},5,"x",{"id":"b"},null]})");
    const auto config = TestConfig<4>::Instance();
    // Only the two objects become items. The 5, the "x" and the null are passed over but stay in
    // the document, which still has five elements.
    ASSERT_EQ(config->Items()->size(), 2u);
    EXPECT_EQ(config->ConfigItems().size(), 2u);
    EXPECT_EQ(config->GetRaw().ToJson()["items"].size(), 5u);
    EXPECT_EQ(BaseConfigManager::GetConfiguration("jsons/config4"), config);
}

TEST_F(BaseConfigTest, NoDocumentMeansNoItemsAndNothingToAddTo)
{
    // The top level is an array, not an object, so there is no root key to look under and the load
    // yields no document.
    AddResource(5, R"([{"id":"a"}])");
    TestSupport::LogCapture log;
    const auto config = TestConfig<5>::Instance();
    EXPECT_FALSE(config->HasDocument());
    EXPECT_FALSE(config->Items());
    EXPECT_FALSE(config->Add(Json::parse(R"({"id":"z"})")));
    EXPECT_TRUE(log.Contains("not a document"));
}

TEST_F(BaseConfigTest, TwoThreadsGetOneInstanceLoadedOnce)
{
    AddResource(6, R"({"items":[{"id":"a"}]})");
    // Holds the first load open for 50 ms so that the other thread asks for the instance while
    // loading is still going on.
    TestConfig<6>::preLoadDelay = std::chrono::milliseconds(50);
    std::latch start(2);
    std::shared_ptr<TestConfig<6>> seen[2];
    std::size_t counts[2] = {};
    std::thread threads[2];
    for (int t = 0; t < 2; ++t) {
        threads[t] = std::thread([&, t] {
            // Both threads wait here until the other has arrived, so their requests start nearly
            // together.
            start.arrive_and_wait();
            seen[t] = TestConfig<6>::Instance();
            // Never a half-loaded instance on another thread.
            counts[t] = seen[t]->Items() ? seen[t]->Items()->size() : 0;
        });
    }
    for (auto& t : threads) {
        // seen and counts are plain arrays, so they may be read here only after both threads have
        // finished.
        t.join();
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(TestConfig<6>::loads, 1);
    EXPECT_EQ(counts[0], 1u);
    EXPECT_EQ(counts[1], 1u);
}

TEST_F(BaseConfigTest, ARequestFromInsideItsOwnLoadGetsTheInstanceBeingLoaded)
{
    AddResource(7, R"({"items":[{"id":"a"}]})");
    std::shared_ptr<TestConfig<7>> inner;
    // PostLoad runs while Instance() is still loading. The nested request must return the same
    // object, neither starting a second load nor waiting for the one it is part of.
    TestConfig<7>::postLoad = [&](TestConfig<7>&) { inner = TestConfig<7>::Instance(); };
    const auto outer = TestConfig<7>::Instance();
    EXPECT_EQ(inner, outer);
    EXPECT_EQ(TestConfig<7>::loads, 1);
    // The hook holds a reference to the local variable inner and must not survive it.
    TestConfig<7>::postLoad = nullptr;
}

TEST_F(BaseConfigTest, RefreshDetachesTheSingletonAndTheRegistryListsBoth)
{
    AddResource(8, R"({"items":[{"id":"a"}]})");
    const auto first = TestConfig<8>::Instance();
    // Written after the first load, so first begins with the resource's one item and sees the two
    // cached items only through Refresh.
    WriteFile(CachedCopy(8), R"({"items":[{"id":"b"},{"id":"c"}]})");
    first->Refresh();
    EXPECT_EQ(first->Items()->size(), 2u) << "the refreshed object holds the new data";
    const auto second = TestConfig<8>::Instance();
    // After a refresh the old object is no longer the singleton, and the next request builds a new
    // one.
    EXPECT_NE(first, second);
    int listed = 0;
    for (const auto& c : BaseConfigManager::Configurations()) {
        listed += c->ResourceName() == "jsons/config8" ? 1 : 0;
    }
    EXPECT_EQ(listed, 2);
    // Both objects carry the same resource name. A lookup by name gives the one that was loaded
    // first.
    EXPECT_EQ(BaseConfigManager::GetConfiguration("jsons/config8"), first);
}

TEST_F(BaseConfigTest, AddAndRemoveKeepTheDocumentAndTheItemsInStep)
{
    AddResource(9, R"({"items":[{"id":"a"},{"id":"b"}]})");
    const auto config = TestConfig<9>::Instance();
    // Keeps hold of the list as it was. Add must put a new list in place rather than grow this
    // one, or a loop over it would be disturbed.
    const auto before = config->Items();
    const auto added = config->Add(Json::parse(R"({"id":"c"})"));
    ASSERT_TRUE(added);
    EXPECT_EQ(config->Items()->size(), 3u);
    EXPECT_EQ(before->size(), 2u) << "a walk that began earlier is not disturbed";
    added->Set("seen", true);
    EXPECT_EQ(config->GetRaw().ToJson()["items"][2]["seen"], true) << "the item is the document's object";

    const auto a = config->Items()->front();
    EXPECT_TRUE(config->Remove(a));
    EXPECT_EQ(config->GetRaw().ToJson()["items"].size(), 2u);
    EXPECT_EQ(config->GetRaw().ToJson()["items"][0]["id"], "b");
    EXPECT_EQ(a->Id(), "a") << "a removed item stays readable";

    // It has the same id as an item that is still present but is a different object. Remove goes
    // by identity, so nothing is taken out.
    const auto stranger = std::make_shared<Item>(DocRef::Make(Json::parse(R"({"id":"b"})")));
    EXPECT_FALSE(config->Remove(stranger));
    EXPECT_EQ(config->Items()->size(), 2u);
}

TEST_F(BaseConfigTest, ClearDropsEverythingAndTheNextRequestLoadsAgain)
{
    AddResource(10, R"({"items":[{"id":"a"}]})");
    const auto first = TestConfig<10>::Instance();
    // Clearing empties the object in the caller's hands and also gives up its place as singleton,
    // so the next request returns a different, freshly loaded one.
    first->Clear();
    EXPECT_FALSE(first->HasDocument());
    EXPECT_FALSE(first->Items());
    const auto second = TestConfig<10>::Instance();
    EXPECT_NE(first, second);
    EXPECT_EQ(second->Items()->size(), 1u);
}

TEST_F(BaseConfigTest, ACachedCopyWithoutItsItemListFallsBackToTheBuiltInCopy)
{
    // Each case is its own configuration type, so each loads afresh.
    AddResource(11, R"({"items":[{"id":"r"}]})");
    AddResource(12, R"({"items":[{"id":"r"}]})");
    AddResource(13, R"({"items":[{"id":"r"}]})");
    AddResource(14, R"({"items":[{"id":"r"}]})");
    const struct {
        int n;
        const char* copy;
        // Each TestConfig<N> is a type of its own, so the table reaches them through a function
        // returning their common base.
        std::function<std::shared_ptr<Orvel::Core::IBaseConfig>()> instance;
    } cases[] = {
        {11, R"({})", [] { return TestConfig<11>::Instance(); }},
        {12, R"({"store":[{"id":"a"}]})", [] { return TestConfig<12>::Instance(); }},
        {13, R"({"items":{"id":"a"}})", [] { return TestConfig<13>::Instance(); }},
        {14, R"({"items":"a"})", [] { return TestConfig<14>::Instance(); }},
    };
    for (const auto& c : cases) {
        WriteFile(CachedCopy(c.n), c.copy);
        // A new capture for each case keeps a line logged for one configuration from satisfying
        // the check of the next.
        TestSupport::LogCapture log;
        const auto items = c.instance()->ConfigItems();
        ASSERT_EQ(items.size(), 1u) << c.copy;
        EXPECT_EQ(items.front()->Id(), "r") << c.copy;
        EXPECT_TRUE(log.Contains("jsons/config" + std::to_string(c.n))) << c.copy << "\n" << log.All();
    }
}

TEST_F(BaseConfigTest, ABuiltInCopyWithoutItsItemListIsReportedAndGivesNoItems)
{
    // There is no further source to fall back to, so the result is a null item list and a log
    // entry naming the resource.
    AddResource(15, R"({"other":[{"id":"r"}]})");
    TestSupport::LogCapture log;
    const auto config = TestConfig<15>::Instance();
    EXPECT_FALSE(config->Items());
    EXPECT_TRUE(log.Contains("jsons/config15")) << log.All();
}
