#pragma once
// The rows of one leaderboard page, over the page's "lb" array. Each row gets
// its 1-based position in the array as "rank", written into the row itself
// (a rank the server sent is replaced: the position is what the page shows).
// Main thread. Failure: no array gives no rows; an element that is neither an
// object nor null empties the page (logged by the collection).

#include "server/LeaderboardItem.h"

#include "framework/core/BaseCollection.h"

namespace Orvel::Api {

class LeaderboardItemCollection : public BaseCollection<LeaderboardItem> {
public:
    explicit LeaderboardItemCollection(Core::ArrayRef rows);

private:
    static Core::ArrayRef Ranked(Core::ArrayRef rows);
};

}  // namespace Orvel::Api
