#include "game/BoardWiring.h"

#include "economy/boards/BoardManager.h"
#include "profile/ProfileServices.h"

#include <memory>
#include <vector>

namespace BoardWiring {

RunServices::BoardSpeed FiguresOf(const RunServices::Record& record)
{
    RunServices::BoardSpeed figures;
    // The profile's look-up hands out the catalogue's own records; anything
    // else (a game element of the same id) is found again by its id.
    std::shared_ptr<Board> board = std::dynamic_pointer_cast<Board>(record);
    if (!board && record) {
        board = BoardManager::GetBoardById(record->GetString("Id").value_or(""));
    }
    if (!board || !board->PropertySet()) {
        return figures;
    }
    figures.baseSpeed = board->BaseSpeed();
    figures.speedIncreaseFactor = board->SpeedIncreaseFactor();
    figures.baseDuration = board->BaseDuration();
    figures.durationIncreaseFactor = board->DurationIncreaseFactor();
    figures.recoverSpeedFactor = board->RecoverSpeedFactor();
    return figures;
}

void Wire()
{
    ProfileServices::Get().boardById = [](std::string_view id) -> ProfileServices::Record {
        return BoardManager::GetBoardById(id);
    };
    ProfileServices::Get().allBoards = [] {
        std::vector<ProfileServices::Record> boards;
        for (const auto& board : BoardManager::AllBoards()) {
            boards.push_back(board);
        }
        return boards;
    };
    RunServices::Get().boardSpeed = &FiguresOf;
}

}  // namespace BoardWiring
