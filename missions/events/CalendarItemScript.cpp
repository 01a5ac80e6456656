/*
 * Draws one reward into the widgets of a cell and passes clicks on to a handler. SetReward keeps a
 * share of the reward and redraws at once through UpdateUI, which asks the reward's rules again on
 * each call. ShowIcon uses no cell state, only its arguments.
 */
#include "missions/events/CalendarItemScript.h"

#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"

#include <string>

namespace Orvel::QuormKodran::Missions {

void CalendarItemScript::Awake()
{
    if (Engine::UIButton* button = gameObject()->GetComponent<Engine::UIButton>()) {
        // The click handler holds a reference it can test, so a click after the cell has gone does
        // nothing.
        Engine::ObjectRef<CalendarItemScript> self(this);
        Engine::EventDelegate::Add(button->onClick, [self] {
            if (self) {
                self->HandleClicked();
            }
        });
    }
}

void CalendarItemScript::SetReward(std::shared_ptr<DailyCalendarReward> reward)
{
    _reward = std::move(reward);
    UpdateUI();
}

void CalendarItemScript::ShowIcon(Engine::UISprite& icon, const DailyCalendarReward& reward,
                                  const std::string& itemAtlas, const std::string& boxAtlas, const IconDresser& dress)
{
    const std::string& atlas = reward.IsItem() ? itemAtlas : boxAtlas;
    // An empty atlas name leaves the sprite on the atlas it already has.
    if (!atlas.empty()) {
        icon.SetAtlas(atlas);
    }
    icon.SetSpriteName(reward.ItemImage());
    // Runs last so that it can replace the atlas and sprite name just set.
    if (dress) {
        dress(icon, reward);
    }
}

void CalendarItemScript::UpdateUI()
{
    const DailyCalendarReward* reward = _reward.get();
    // Without a reward the widgets keep what they last showed.
    if (!reward) {
        return;
    }
    if (Engine::UILabel* day = DayLabel.get()) {
        day->SetText(reward->DayDisplayLabel());
    }
    if (Engine::UISprite* icon = Icon.get()) {
        ShowIcon(*icon, *reward, itemAtlas, boxAtlas, dressIcon);
    }
    if (Overlay) {
        Overlay->SetActive(reward->HasClaimed());
    }
    if (claimButton) {
        claimButton->SetActive(reward->CanClaimWithVideo());
    }
    if (Engine::UILabel* amount = AmtLabel.get()) {
        // A box day has no amount to show, so its label is hidden and its old text left alone.
        const bool item = reward->IsItem();
        amount->gameObject()->SetActive(item);
        if (item) {
            amount->SetText(std::to_string(reward->Quantity()));
        }
    }
}

void CalendarItemScript::HandleClicked()
{
    if (OnSelect) {
        OnSelect(this);
    }
}

}  // namespace Orvel::QuormKodran::Missions
