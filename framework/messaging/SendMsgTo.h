#pragma once
// A cutscene clip behaviour that publishes a topic when its clip starts
// playing. Both fields are set in the timeline asset. Main thread.

#include <string>

class SendMsgTo {
public:
    std::string sendMsg;
    std::string value;

    // Publishes `sendMsg` with {"value": value}.
    void OnBehaviourPlay() const;
};
