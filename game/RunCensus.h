#pragma once
// Counts what the process holds at the start of each run (live objects, and
// callbacks subscribed to the broker), so a long session can show that runs
// leave nothing behind. Main thread; sampling never fails, it only counts.

#include <vector>

class RunCensus {
public:
    struct Sample {
        int run = 0;
        int objects = 0;
        int subscriptions = 0;
        bool operator==(const Sample&) const = default;
    };

    static int BrokerSubscriptions();
    // Records a sample when a new run has started since the last call.
    void AfterFrame();
    const std::vector<Sample>& samples() const { return samples_; }

private:
    int lastRun_ = 0;
    std::vector<Sample> samples_;
};
