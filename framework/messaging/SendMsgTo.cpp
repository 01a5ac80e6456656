/*
 * Publishes synchronously, so the topic's subscribers finish before OnBehaviourPlay returns.
 */
#include "framework/messaging/SendMsgTo.h"

#include "framework/messaging/MessageBroker.h"

void SendMsgTo::OnBehaviourPlay() const { Orvel::MessageBroker::Publish(sendMsg, "value", value); }
