/*
 * Translates between the general records that the run and the profile pass around and the Board
 * objects of the catalogue. Wire stores the callbacks; FitBoard and FiguresOf both turn their
 * record into a Board through CatalogueBoard first, so the two agree on which board a record
 * means. The avatar callbacks work on the PlayerBoard component and do nothing for an avatar
 * without one.
 */
#include "game/wiring/BoardWiring.h"

#include "economy/boards/BoardManager.h"
#include "economy/boards/PlayerBoard.h"
#include "game/templates/HeroTemplate.h"
#include "profile/ProfileServices.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"

#include <memory>
#include <string>
#include <vector>

namespace BoardWiring {

namespace {

// The profile's look-up hands out the catalogue's own records; anything
// else (a game element of the same id) is found again by its id.
std::shared_ptr<Board> CatalogueBoard(const RunServices::Record& record)
{
    std::shared_ptr<Board> board = std::dynamic_pointer_cast<Board>(record);
    // Only a record that exists but is not a Board is looked up by id; a null record skips this
    // and comes back as null.
    if (!board && record) {
        board = BoardManager::GetBoardById(record->GetString("Id").value_or(""));
    }
    return board;
}

}  // namespace

void FitBoard(Engine::GameObject& avatar, const RunServices::Record& record)
{
    PlayerBoard* board = avatar.GetComponent<PlayerBoard>();
    if (!board) {
        return;  // a figure that never rides
    }
    // A record that matches no board still reaches ChangeBoard, as null.
    board->ChangeBoard(CatalogueBoard(record));
}

RunServices::BoardSpeed FiguresOf(const RunServices::Record& record)
{
    RunServices::BoardSpeed figures;
    const std::shared_ptr<Board> board = CatalogueBoard(record);
    // A board without its property set is treated like an unknown one, so the figures are either
    // all taken from the board or all left at their defaults.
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
        // The list is rebuilt on each call because a vector of Board pointers does not convert to
        // a vector of Record pointers; the elements do, one by one, and keep the catalogue's
        // order.
        std::vector<ProfileServices::Record> boards;
        for (const auto& board : BoardManager::AllBoards()) {
            boards.push_back(board);
        }
        return boards;
    };
    RunServices::Get().boardSpeed = &FiguresOf;
    RunServices::Get().changeAvatarBoard = &FitBoard;
    RunServices::Get().showAvatarBoard = [](Engine::GameObject& avatar, bool show) {
        if (PlayerBoard* board = avatar.GetComponent<PlayerBoard>()) {
            board->ShowBoard(show);
        }
    };
    RunServices::Get().startAvatarBoardTrail = [](Engine::GameObject& avatar, bool on) {
        if (PlayerBoard* board = avatar.GetComponent<PlayerBoard>()) {
            board->StartTrail(on);
        }
    };
}

}  // namespace BoardWiring
