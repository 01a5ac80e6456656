#pragma once
// The board catalogue, "bikes" at the data root (or its cached copy), in
// price order after each load (equal prices in no promised order), and the
// rented board, re-resolved whenever the stored rented id changes. Main
// thread. Failure: a missing document gives no boards; a missing id gives
// null.

#include "economy/boards/Board.h"
#include "framework/core/BaseConfig.h"

#include <memory>
#include <string_view>
#include <vector>

class BoardManager : public Orvel::Core::BaseConfig<BoardManager, Board> {
public:
    BoardManager() = default;
    std::string_view ResourceName() const override { return BoardJSONFields::JSONFileName; }
    std::string_view RootKey() const override { return BoardJSONFields::RootKey; }
    void PostLoad() override;

    static std::vector<std::shared_ptr<Board>> AllBoards();
    static std::shared_ptr<Board> GetBoardById(std::string_view boardId);
    static std::shared_ptr<Board> RentedBoard();
    static std::vector<std::shared_ptr<Board>> PurchasedBoards();
    // True for an empty catalogue.
    static bool GotAllBoards();
    static bool PurchaseBoard(const std::shared_ptr<Board>& board);
};
