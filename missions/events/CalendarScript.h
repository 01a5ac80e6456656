#pragma once
// The login calendar panel: a grid of one cell per day of the game settings'
// "dr" list, the bottom row with the selected day's picture and amount, and
// the CLAIM and WATCH VIDEO buttons. A claim goes through PlayerProfile::Claim
// and pays the day's item (doubled after a watched video) or opens its box
// through the run interface's mystery-box link; a box given here is added to
// the player's stock first, because the popup takes one from it as it opens.
// Each showing refreshes every cell. Main thread. Failure: none; no days give
// an empty grid and no buttons, no ad ready restores the buttons and claims
// nothing.

#include "missions/events/CalendarItemScript.h"
#include "missions/events/DailyCalendarReward.h"

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::QuormKodran::Missions {

class CalendarScript : public Engine::Component {
public:
    static constexpr std::string_view kVideoPlacement = "CALENDAR";
    static constexpr std::string_view kClaimCaption = "Claim";
    static constexpr std::string_view kClaimDoubleCaption = "Claim 2X";

    Engine::ObjectRef<Engine::UIScrollView> m_ScrollView;
    Engine::ObjectRef<Engine::UIGrid> m_Grid;
    Engine::ObjectRef<Engine::UILabel> CurrDayLabel;
    Engine::ObjectRef<Engine::UISprite> CurrItemIcon;
    Engine::ObjectRef<Engine::UILabel> CurrItemAmtLabel;
    // Both buttons sit in one row object, hidden while a video is asked for.
    Engine::ObjectRef<Engine::GameObject> WatchAdButton;
    Engine::ObjectRef<Engine::GameObject> ClaimButton;
    Engine::ObjectRef<Engine::GameObject> CloseButton;
    // The name of the cell's object template (carries CalendarItemScript).
    std::string m_CalendarItemTemplate;
    float m_ItemScale = 0.55f;
    int gridWidth = 150;
    int gridHeight = 160;
    Engine::ObjectRef<Engine::UILabel> claimLabel;
    std::vector<Engine::ObjectRef<CalendarItemScript>> ItemList;
    Engine::ObjectRef<CalendarItemScript> currCalendarItem;
    // Set by a watched video until the next showing: every item claimed
    // meanwhile pays double.
    bool didWatchVideo = false;
    bool isPlayingVideo = false;
    // Passed on to every cell, and used for the bottom row's picture.
    std::string itemAtlas;
    std::string boxAtlas;
    CalendarItemScript::IconDresser dressIcon;

    void PopulateCalendar();
    void UpdateCalendar();
    void UpdateGrid();
    CalendarItemScript* CreateItem(std::shared_ptr<DailyCalendarReward> reward);
    void UpdateBottomUI();
    void HandleItemSelected(CalendarItemScript* cell);
    void ShowButton();
    void EnableVideoButton(bool enabled);
    void UpdatePlayerWithReward();
    void ClaimReward(bool status);
    void VideoButtonTapped();
    void WatchAd();
    void ClaimButtonTapped();
    void CloseButtonTapped();
    void ResetFlagForVideo();

    // The selected cell's reward, or nothing.
    const DailyCalendarReward* Selected() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "CalendarScript"; }

private:
    void Select(CalendarItemScript* cell);
    void SelectDay(std::int32_t day);
    Engine::GameObject* ButtonRow() const;

    Engine::Color videoButtonColor_ = Engine::Color::white();
    bool fogBefore_ = false;
    bool fogHeld_ = false;
};

}  // namespace Orvel::QuormKodran::Missions
