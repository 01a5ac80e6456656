#pragma once
// One cell of the login calendar's grid: the day's label, picture, amount,
// the claimed overlay and the little video mark, all drawn from its reward
// on each refresh. A tap on the cell (its own button) raises OnSelect; the
// panel decides whether the cell becomes the selection. Main thread.
// Failure: none; a cell without a reward or without a widget skips that part.

#include "missions/events/DailyCalendarReward.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"

#include <functional>
#include <memory>
#include <string>

namespace Orvel::QuormKodran::Missions {

class CalendarItemScript : public Engine::Component {
public:
    // How a picture shows a day's reward: the sprite named by ItemImage, or
    // whatever the scene draws instead where its atlas has no such sprite.
    using IconDresser = std::function<void(Engine::UISprite& icon, const DailyCalendarReward& reward)>;

    Engine::ObjectRef<Engine::UILabel> DayLabel;
    Engine::ObjectRef<Engine::UISprite> Icon;
    Engine::ObjectRef<Engine::GameObject> claimButton;
    Engine::ObjectRef<Engine::UILabel> AmtLabel;
    Engine::ObjectRef<Engine::GameObject> Overlay;
    std::function<void(CalendarItemScript*)> OnSelect;
    // Items come from the common atlas, boxes from the store's.
    std::string itemAtlas;
    std::string boxAtlas;
    IconDresser dressIcon;

    const std::shared_ptr<DailyCalendarReward>& Reward() const { return _reward; }
    // Refreshes the cell.
    void SetReward(std::shared_ptr<DailyCalendarReward> reward);
    void UpdateUI();
    void HandleClicked();

    // Shows a reward's picture in a sprite; shared with the panel's bottom row.
    static void ShowIcon(Engine::UISprite& icon, const DailyCalendarReward& reward, const std::string& itemAtlas,
                         const std::string& boxAtlas, const IconDresser& dress);

    void Awake() override;
    std::string TypeName() const override { return "CalendarItemScript"; }

private:
    std::shared_ptr<DailyCalendarReward> _reward;
};

}  // namespace Orvel::QuormKodran::Missions
