/*
 * Numbers the rows before the base collection receives them, so its records are made over
 * documents that already hold their rank.
 */
#include "server/LeaderboardItemCollection.h"

#include <memory>

namespace Orvel::Api {

namespace {

std::shared_ptr<LeaderboardItem> MakeRow(Core::DocRef row) { return std::make_shared<LeaderboardItem>(std::move(row)); }

}  // namespace

LeaderboardItemCollection::LeaderboardItemCollection(Core::ArrayRef rows)
    : BaseCollection<LeaderboardItem>(Ranked(std::move(rows)), &MakeRow)
{
}

Core::ArrayRef LeaderboardItemCollection::Ranked(Core::ArrayRef rows)
{
    for (std::size_t i = 0; i < rows.Size(); ++i) {
        if (Core::DocRef row = rows.ObjectAt(i)) {
            // Index 0 gets rank 1; an element skipped above still uses up its position.
            row.Set(Schema::LeaderboardRow::Rank, Core::Json(static_cast<std::int64_t>(i + 1)));
        }
    }
    return rows;
}

}  // namespace Orvel::Api
