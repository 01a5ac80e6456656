/*
 * Registers two marker methods at Awake and turns each call into a published topic whose value is
 * the current animation event's text.
 */
#include "run/cutscene/TimeLineMessenger.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "platform/engine/AnimationClip.h"
#include "run/controller/GameAttribute.h"

#include <string>

void TimeLineMessenger::Awake()
{
    RegisterMethod(std::string(kCoinUpdate), [] { Send(Orvel::Messages::TimeLineCoinUpdate, true); });
    RegisterMethod(std::string(kCoinFlow), [] { Send(Orvel::Messages::TimeLineCoinFlow, false); });
}

void TimeLineMessenger::Send(std::string_view topic, bool runCoins)
{
    const Engine::AnimationEvent* marker = Engine::AnimationEvent::Current();
    std::string value = marker ? marker->stringParameter : std::string();
    // Only a coin update swaps "coins" for the run's count, cut to a whole number, or "0" when
    // there is no run.
    if (runCoins && value == kRunCoins) {
        const GameAttribute* run = GameAttribute::instance;
        value = std::to_string(run ? static_cast<int>(run->coin) : 0);
    }
    Orvel::MessageBroker::Publish(topic, "value", value);
}
