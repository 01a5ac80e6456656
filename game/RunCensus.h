#pragma once
// Counts what the process holds at the start of each run (live objects, and
// callbacks subscribed to the broker), so a long session can show that runs
// leave nothing behind. Main thread; sampling never fails, it only counts.

#include "platform/json/Json.h"

#include <vector>

class RunCensus {
public:
    struct Sample {
        int run = 0;
        int objects = 0;
        int subscriptions = 0;
    };

    static int BrokerSubscriptions();
    // Records a sample when a new run has started since the last call.
    void AfterFrame();
    Engine::Json ToJson() const;

private:
    int lastRun_ = 0;
    std::vector<Sample> samples_;
};
