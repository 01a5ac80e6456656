#pragma once
// Lets a cutscene's signal markers speak to the interface: the marker's
// method names the topic ("CoinUpdate" for "//timeline/coinupdate",
// "CoinFlow" for "//timeline/coinflow") and its parameter becomes the
// topic's "value" text as the cutscene file gives it, except that a coin
// update of "coins" gives the run's own coins, so one cutscene counts any
// run's. Sits on the director's object. Main thread. Nothing fails here:
// the interface judges the text.

#include "platform/engine/Component.h"

#include <string>
#include <string_view>

class TimeLineMessenger : public Engine::Component {
public:
    static constexpr std::string_view kCoinUpdate = "CoinUpdate";
    static constexpr std::string_view kCoinFlow = "CoinFlow";
    static constexpr std::string_view kRunCoins = "coins";

    void Awake() override;
    std::string TypeName() const override { return "TimeLineMessenger"; }

private:
    static void Send(std::string_view topic, bool runCoins);
};
