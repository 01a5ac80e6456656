/*
 * Checks how published topics travel through a tree of subscription nodes. A subscriber's path
 * acts as a prefix, delivery goes from the root towards deeper nodes, and query subscriptions come
 * after the nodes below them. Handlers live as long as their Subscription token, so the tests keep
 * each token in a variable. Most tests publish on a private root and compare the order of the
 * entries in calls_, while the facade test uses the static functions of MessageBroker.
 */
#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "framework/messaging/SendMsgTo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::Json;
using Orvel::MessageBroker;
using Orvel::MessageParameters;
using Orvel::Messages;
using Orvel::Subscription;

namespace {

// Each test has a root of its own so that nothing leaks between tests.
class MessageBrokerTest : public ::testing::Test {
protected:
    // Subscribes a handler that notes "label<topic" in calls_. The label is captured by value
    // because the handler runs after this call has returned. The caller must keep the returned
    // token, as dropping it ends the subscription.
    Subscription Record(std::string_view topic, std::string label)
    {
        return root_->Subscribe(topic, [this, label](std::string_view message, const MessageParameters*) {
            calls_.push_back(label + "<" + std::string(message));
        });
    }
    void Publish(std::string_view topic, const MessageParameters* parameters = nullptr)
    {
        root_->Publish(topic, parameters);
    }

    std::shared_ptr<Orvel::MessageBrokerFragment> root_ = MessageBroker::Create();
    std::vector<std::string> calls_;
};

}  // namespace

TEST_F(MessageBrokerTest, APrefixReceivesEveryTopicThatBeginsWithIt)
{
    // The match is by leading text, not by whole segments: "//app/coin" also receives
    // "//app/coins_hud_refresh", and "//ap" receives everything under "//app".
    auto coin = Record("//app/coin", "coin");
    auto ap = Record("//ap", "ap");
    Publish("//app/coins_hud_refresh");
    Publish("//app/player_registered");
    // Sibling nodes ("app" and "ap") are visited in the order they were made.
    EXPECT_EQ(calls_, (std::vector<std::string>{"coin<//app/coins_hud_refresh", "ap<//app/coins_hud_refresh",
                                                "ap<//app/player_registered"}));
}

TEST_F(MessageBrokerTest, DeliveryRunsFromTheRootDown)
{
    // Subscribed from the deepest node up, so the expected order can come only from the tree and
    // not from the order of subscription.
    auto deep = Record("//game/character/died", "died");
    auto game = Record("//game", "game");
    auto all = Record("/", "root");
    Publish(Messages::GameCharacterDied);
    EXPECT_EQ(calls_, (std::vector<std::string>{"root<//game/character/died", "game<//game/character/died",
                                                "died<//game/character/died"}));
}

TEST_F(MessageBrokerTest, TopicsWithoutALeadingSlashReachNobody)
{
    auto all = Record("/", "root");
    auto app = Record("//app", "app");
    // Without a leading slash not even the root subscriber is called. With a single slash the root
    // receives the topic, but "//app" does not match it.
    Publish("app/x");
    EXPECT_TRUE(calls_.empty());
    Publish("/app/x");
    EXPECT_EQ(calls_, (std::vector<std::string>{"root</app/x"}));
    calls_.clear();
    auto slashless = Record("app/y", "slashless");  // the same node as "//app/y"
    Publish("//app/y");
    EXPECT_EQ(calls_, (std::vector<std::string>{"root<//app/y", "app<//app/y", "slashless<//app/y"}));
}

TEST_F(MessageBrokerTest, TwoSubscriptionsRunTwiceAndOneResetRemovesOne)
{
    auto first = Record("//mission/complete", "m");
    auto second = Record("//mission/complete", "m");
    Publish(Messages::MissionCompleted);
    EXPECT_EQ(calls_.size(), 2u);
    // Equal topic and label do not merge the two. The second publish adds one call to the earlier
    // two, which makes three.
    first.Reset();
    EXPECT_FALSE(first.Active());
    EXPECT_TRUE(second.Active());
    Publish(Messages::MissionCompleted);
    EXPECT_EQ(calls_.size(), 3u);
}

TEST_F(MessageBrokerTest, TheLastUnsubscriptionPrunesOnlyItsOwnNode)
{
    {
        auto only = Record("//mission/complete", "m");
        EXPECT_NE(root_->ToString().find("UriPath=//mission/complete"), std::string::npos);
    }
    const std::string tree = root_->ToString();
    EXPECT_EQ(tree.find("//mission/complete"), std::string::npos);
    // The space after the path keeps this from matching a longer one such as "//mission/complete".
    // The node in between stays although it has no subscriber of its own.
    EXPECT_NE(tree.find("UriPath=//mission "), std::string::npos);

    auto byId = Record("//mission/end", "e");
    // The path is accepted without its leading slashes and with a trailing one. The second attempt
    // fails because the id has already been removed.
    EXPECT_TRUE(root_->UnSubscribe("mission/end/", byId.Id()));
    EXPECT_FALSE(root_->UnSubscribe("//mission/end", byId.Id()));
    EXPECT_FALSE(root_->UnSubscribe("//nowhere", 12345));
}

TEST_F(MessageBrokerTest, UnsubscribingDuringADeliveryIsSafe)
{
    // Both tokens are declared ahead of the handler that refers to them, so they are still there
    // whenever it runs.
    Subscription later;
    Subscription self;
    auto first = root_->Subscribe("//game", [&](std::string_view, const MessageParameters*) {
        calls_.push_back("first");
        // One target is on a deeper node and the other is next on this same node. Neither may run
        // any more, even though the delivery was already under way.
        later.Reset();  // its owner goes away before its turn
        self.Reset();
    });
    self = root_->Subscribe("//game", [&](std::string_view, const MessageParameters*) { calls_.push_back("self"); });
    later = root_->Subscribe("//game/on_game_over",
                             [&](std::string_view, const MessageParameters*) { calls_.push_back("later"); });
    Publish(Messages::OnGameOver);
    EXPECT_EQ(calls_, (std::vector<std::string>{"first"}));
}

TEST_F(MessageBrokerTest, SubscribingDuringADeliveryCountsFromTheNextOne)
{
    std::vector<Subscription> added;
    auto adder = root_->Subscribe("//app", [&](std::string_view, const MessageParameters*) {
        calls_.push_back("adder");
        // The new handler matches the topic now being delivered, yet it must wait for the next
        // publish. In the second round the one from the first round runs, while the one added
        // during that round waits again, so "added" appears just once.
        added.push_back(Record("//app/sleep_done", "added"));
    });
    Publish(Messages::SleepDone);
    EXPECT_EQ(calls_, (std::vector<std::string>{"adder"}));
    calls_.clear();
    Publish(Messages::SleepDone);
    EXPECT_EQ(calls_, (std::vector<std::string>{"adder", "added<//app/sleep_done"}));
}

TEST_F(MessageBrokerTest, QuerySubscriptionsMatchTextParametersAfterTheNodesBelow)
{
    int matched = 0;
    // The part after the question mark is a condition on the parameters: the handler runs only if
    // "mid" holds the text "3".
    auto query = root_->Subscribe("//mission/complete?mid=3", [&](std::string_view, const MessageParameters*) {
        ++matched;
        calls_.push_back("query");
    });
    auto below = Record("//mission/complete/extra", "below");
    const Json three = Json{{"mid", "3"}};
    const Json other = Json{{"mid", "4"}};
    // A JSON number is not text, so this does not match although it prints the same.
    const Json number = Json{{"mid", 3}};
    Publish("//mission/complete/extra", &three);
    // The query sits on the parent node but runs after the handler of the deeper one, the reverse
    // of the usual order from the root down.
    EXPECT_EQ(calls_, (std::vector<std::string>{"below<//mission/complete/extra", "query"}));
    Publish("//mission/complete");
    Publish("//mission/complete", &other);
    Publish("//mission/complete", &number);
    EXPECT_EQ(matched, 1);
    query.Reset();
    Publish("//mission/complete", &three);
    EXPECT_EQ(matched, 1);
}

TEST_F(MessageBrokerTest, TheStoreAreaReceivesExactlyItsTopics)
{
    std::vector<std::string> got;
    auto store = root_->Subscribe("//store", [&](std::string_view m, const MessageParameters*) { got.emplace_back(m); });
    std::size_t storeTopics = 0;
    for (std::string_view topic : Messages::All) {
        root_->Publish(topic, nullptr);
        // Counts the expected deliveries from the topic list itself, so the check still holds when
        // topics are added to Messages::All.
        storeTopics += topic.starts_with("//store/") ? 1 : 0;
    }
    EXPECT_EQ(got.size(), storeTopics);
    for (const auto& m : got) {
        EXPECT_TRUE(m.starts_with("//store/")) << m;
    }
    calls_.clear();
    auto purchase = Record("//app/purchase", "p");
    Publish(Messages::AppInAppPurchase);
    Publish(Messages::AppInGamePurchase);
    // One subscription receives both purchase topics, since each begins with "//app/purchase".
    EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(MessageBrokerTest, TheFacadeCarriesOneParameter)
{
    // Declared before the subscription, so it outlives the handler that writes to it.
    Json seen;
    auto sub = MessageBroker::Subscribe("//timeline/coinupdate", [&](std::string_view, const MessageParameters* p) {
        ASSERT_NE(p, nullptr);
        seen = *p;
    });
    SendMsgTo clip;
    clip.sendMsg = std::string(Messages::TimeLineCoinUpdate);
    clip.value = "25";
    // Publishes the clip's text under the fixed key "value", whereas the Publish call further down
    // names its own key.
    clip.OnBehaviourPlay();
    EXPECT_EQ(seen, (Json{{"value", "25"}}));
    MessageBroker::Publish(Messages::TimeLineCoinUpdate, "k", "v");
    EXPECT_EQ(seen, (Json{{"k", "v"}}));
}

TEST_F(MessageBrokerTest, TokensMoveAndTooDeepTopicsAreRefused)
{
    Subscription moved;
    {
        auto original = Record("//map/update", "map");
        // The subscription goes over to moved, so the end of original at the brace must not remove
        // the handler.
        moved = std::move(original);
    }
    Publish(Messages::MapUpdated);
    EXPECT_EQ(calls_.size(), 1u);

    std::string deep;
    for (int i = 0; i < 100; ++i) {
        deep += "/x";
    }
    // A path of 100 levels is over the depth limit. Subscribe still returns a token, but an
    // inactive one, so callers have to ask Active().
    auto refused = Record(deep, "deep");
    EXPECT_FALSE(refused.Active());
}
