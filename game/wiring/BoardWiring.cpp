#include "game/wiring/BoardWiring.h"

#include "economy/boards/BoardManager.h"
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
    if (!board && record) {
        board = BoardManager::GetBoardById(record->GetString("Id").value_or(""));
    }
    return board;
}

}  // namespace

void FitBoard(Engine::GameObject& avatar, const RunServices::Record& record)
{
    Engine::Transform* holder = avatar.transform().Find(HeroTemplate::kBoardHolder);
    const std::shared_ptr<Board> board = CatalogueBoard(record);
    if (!holder || !board) {
        return;  // a figure that never rides, or no board to fit
    }
    const std::string templateName = board->Template();
    if (!Engine::Templates::Has(templateName)) {
        Engine::Debug::LogWarning("[BoardWiring] board " + board->Id().value_or("") + " names no template \"" +
                                  templateName + "\": it keeps the look it had");
        return;
    }
    Engine::GameObject* copy = Engine::Instantiate(templateName);
    if (!copy) {
        return;
    }
    // The copy stands at the origin until the frame ends: keep it out of sight.
    copy->SetActive(false);
    Engine::Transform* look = copy->transform().Find(HeroTemplate::kBoardDeck);
    if (!look) {
        Engine::Debug::LogWarning("[BoardWiring] template \"" + templateName + "\" has no board look");
        Engine::Destroy(copy);
        return;
    }
    if (Engine::Transform* worn = holder->Find(HeroTemplate::kBoardDeck)) {
        // A destroyed object stays until the frame ends: out of the holder
        // now, so a look-up later this frame finds the new look.
        worn->gameObject()->SetActive(false);
        worn->SetParent(nullptr, false);
        Engine::Destroy(worn->gameObject());
    }
    look->SetParent(holder, false);
    Engine::Destroy(copy);
}

RunServices::BoardSpeed FiguresOf(const RunServices::Record& record)
{
    RunServices::BoardSpeed figures;
    const std::shared_ptr<Board> board = CatalogueBoard(record);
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
    RunServices::Get().changeAvatarBoard = &FitBoard;
}

}  // namespace BoardWiring
