/*
 * Sorts the board catalogue after loading and serves look-ups, ownership filters and the rented
 * board from it. Ownership is asked of each board on every call, while the rented board sits in a
 * cache checked against the stored rented id.
 */
#include "economy/boards/BoardManager.h"

#include "profile/GameElement.h"

#include <string>

namespace {

// The rented board's record, looked up again only when the stored id moves.
std::shared_ptr<Board>& RentedCache()
{
    static std::shared_ptr<Board> cache;
    return cache;
}

}  // namespace

void BoardManager::PostLoad()
{
    // Only amounts are compared, whatever the currency: 5 mirsels sort before 100 coins.
    // CurrencyValue also reads the game elements, so sorting depends on them.
    SortItems([](const ItemPtr& a, const ItemPtr& b) { return a->CurrencyValue() < b->CurrencyValue(); });
}

std::vector<std::shared_ptr<Board>> BoardManager::AllBoards()
{
    const auto list = Instance()->Items();
    return list ? *list : std::vector<std::shared_ptr<Board>>{};
}

std::shared_ptr<Board> BoardManager::GetBoardById(std::string_view boardId) { return FindItemById(boardId); }

std::shared_ptr<Board> BoardManager::RentedBoard()
{
    const std::string rented = GameElement::RentedBoardId();
    auto& cache = RentedCache();
    // A null cache is looked up again on each call, so an id that matches no board is retried.
    if (!cache || cache->Id() != rented) {
        cache = rented.empty() ? nullptr : GetBoardById(rented);
    }
    return cache;
}

std::vector<std::shared_ptr<Board>> BoardManager::PurchasedBoards()
{
    std::vector<std::shared_ptr<Board>> out;
    for (const auto& board : AllBoards()) {
        if (board->IsPurchased()) {
            out.push_back(board);
        }
    }
    return out;
}

bool BoardManager::GotAllBoards()
{
    for (const auto& board : AllBoards()) {
        if (!board->IsPurchased()) {
            return false;
        }
    }
    return true;
}

bool BoardManager::PurchaseBoard(const std::shared_ptr<Board>& board) { return board && board->PurchaseBoard(); }
