/*
 * Draws one carousel button from its board. Setting the board redraws everything, while
 * SetSelected changes only the mark and highlight, so a screen can clear all marks and then redraw
 * a single button.
 */
#include "economy/boards/BoardButton.h"

#include "economy/boards/Board.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "profile/PlayerProfile.h"

void BoardButton::SetButtonBoard(std::shared_ptr<const Board> board)
{
    board_ = std::move(board);
    UpdateUI();
}

void BoardButton::UpdateUI()
{
    // Without a board the button keeps whatever it last showed.
    if (!board_) {
        return;
    }
    if (outfitSprite) {
        outfitSprite->SetSpriteName(board_->Image());
    }
    if (nameLabel) {
        nameLabel->SetText(board_->Name());
    }
    if (ComingSoonLabel) {
        ComingSoonLabel->SetActive(!board_->IsAvailable());
    }
    SetSelected(board_->Id() == PlayerProfile::CurrentBoardId() || board_->IsRented());
}

void BoardButton::SetSelected(bool value)
{
    if (IsSelectedSprite) {
        IsSelectedSprite->SetActive(value);
    }
    if (HighlightSprite) {
        HighlightSprite->SetColor(value ? HighlightColor : NormalColor);
    }
}
