/*
 * Plays a timeline whose signal markers carry a method name and a text parameter, and checks which
 * broker topics they publish and with what value. The fixture subscribes to each topic before
 * playback starts and files every message under its topic in order of arrival, so the checks at
 * the end compare whole lists. The run's attributes supply the amount for the marker whose
 * parameter is "coins".
 */
#include "run/cutscene/TimeLineMessenger.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/TimelineAsset.h"
#include "platform/json/Json.h"
#include "run/support/RunFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class TimeLineMessengerTest : public RunTestSupport::RunTest {
protected:
    std::vector<std::string> Heard(std::string_view topic)
    {
        // A topic that was never heard gives an empty list here, because operator[] creates the
        // entry.
        return heard[std::string(topic)];
    }
    void Listen(std::string_view topic)
    {
        // The callback holds its own std::string copy of the topic, since the text behind a
        // string_view may be gone by the time a message arrives.
        subs.push_back(Orvel::MessageBroker::Subscribe(
            topic, [this, t = std::string(topic)](std::string_view, const Orvel::MessageParameters* p) {
                // A message without parameters or without "value" is stored as "?", so it still
                // counts in the comparison.
                heard[t].push_back(p && p->contains("value") ? p->at("value").get<std::string>() : "?");
            }));
    }
    std::map<std::string, std::vector<std::string>> heard;
    std::vector<Orvel::Subscription> subs;
};

}  // namespace

TEST_F(TimeLineMessengerTest, MarkersPublishTheirTopicWithTheTextOrTheRunsCoins)
{
    MakeRun();
    // The fraction tells cutting from rounding: the "coins" marker must send "17", not "18".
    attributes->coin = 17.8f;
    Listen(Orvel::Messages::TimeLineCoinUpdate);
    Listen(Orvel::Messages::TimeLineCoinFlow);
    std::string error;
    const Engine::JsonResult doc = Engine::JsonIO::Parse(R"({"tracks": [
        {"name": "Messages", "type": "signal", "markers": [
            {"time": 0.1, "method": "CoinFlow", "parameter": "0.5,0.4"},
            {"time": 0.2, "method": "CoinUpdate", "parameter": "25"},
            {"time": 0.3, "method": "CoinUpdate", "parameter": "coins"}]}]})");
    ASSERT_TRUE(doc) << doc.error;
    const auto parsed = Engine::TimelineAsset::FromJson(*doc.value, "Coins", &error);
    ASSERT_TRUE(parsed) << error;
    Engine::GameObject* scene = Engine::GameObject::Create("CutScene");
    scene->AddComponent<TimeLineMessenger>();
    auto* director = scene->AddComponent<Engine::PlayableDirector>();
    director->Play(parsed);
    Frames(30);
    EXPECT_EQ(Heard(Orvel::Messages::TimeLineCoinFlow), (std::vector<std::string>{"0.5,0.4"}));
    EXPECT_EQ(Heard(Orvel::Messages::TimeLineCoinUpdate), (std::vector<std::string>{"25", "17"}));
}
