/*
 * Builds the nested message record inside the request, so the returned reference lives only as
 * long as it.
 */
#include "server/Request.h"

namespace Orvel::Api {

const PushMessage& Request::PushMessage() const
{
    if (!pushMessage_) {
        pushMessage_.emplace(Get<Core::DocRef>(Keys::PushMessage));
    }
    return *pushMessage_;
}

void Request::RespondToFriendRequest(bool, const std::function<void(bool)>&) const {}

}  // namespace Orvel::Api
