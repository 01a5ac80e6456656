/*
 * Compares the interface's run counter with the last one recorded and stores one sample per
 * change; the subscription figure is parsed out of the broker's text.
 */
#include "game/RunCensus.h"

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/World.h"
#include "ui/run/RunUIManager.h"

#include <string>
#include <string_view>

int RunCensus::BrokerSubscriptions()
{
    // The broker shows each node's callback count in its description.
    const std::string text = Orvel::MessageBroker::Instance().ToString();
    constexpr std::string_view kMark = "Callbacks:";
    int total = 0;
    for (std::size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at + 1)) {
        // Digits must follow the mark directly: "Callbacks:12" adds 12, while a space in between
        // adds 0.
        std::size_t i = at + kMark.size();
        int n = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            n = n * 10 + (text[i] - '0');
            ++i;
        }
        total += n;
    }
    return total;
}

void RunCensus::AfterFrame()
{
    const RunUIManager* ui = RunUIManager::instance;
    // lastRun_ begins at 0, so nothing is sampled before the first run.
    if (!ui || ui->runsStarted == lastRun_) {
        return;
    }
    lastRun_ = ui->runsStarted;
    samples_.push_back({lastRun_, static_cast<int>(Engine::World::Get().objectCount()), BrokerSubscriptions()});
}
