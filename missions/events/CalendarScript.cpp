/*
 * Runs the calendar from showing to payout. OnEnable builds the cells the first time and refreshes
 * them afterwards; both paths choose a selected cell and end in UpdateBottomUI, which draws that
 * selection and its buttons. A tapped button goes through UpdatePlayerWithReward to the profile,
 * whose answer reaches ClaimReward, and that pays and then refreshes or closes. The selection,
 * currCalendarItem, is the state shared by all these steps, and didWatchVideo carries the result
 * of a video to the payout. Callbacks hold object references and test them, since the panel may be
 * gone when they run.
 */
#include "missions/events/CalendarScript.h"

#include "ads/AdManager.h"
#include "economy/rewards/MysteryBoxPanelScript.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Templates.h"
#include "platform/render/WorldLook.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIWidget.h"
#include "profile/GameElement.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameState.h"
#include "ui/frontend/map/LevelMap.h"

#include <memory>
#include <string>

namespace Orvel::QuormKodran::Missions {

namespace {

using Orvel::Ads::AdManager;

// The first cell the fallback may pick beyond the last claim: the calendar's
// days as first designed; later days are only ever picked by their rules.
constexpr std::int32_t kLastFallbackDay = 11;

// Accepts null, so a widget the scene has not assigned is passed over.
void SetShown(Engine::GameObject* object, bool shown)
{
    if (object) {
        object->SetActive(shown);
    }
}

// For widgets, switches the object that carries them. Callers holding a GameObject reference pass
// its get(), which picks the overload above.
template <class W>
void SetShown(const Engine::ObjectRef<W>& widget, bool shown)
{
    if (W* w = widget.get()) {
        w->gameObject()->SetActive(shown);
    }
}

// Connects a click to a panel method. A missing object or one without a UIButton is left unbound,
// and the stored reference turns clicks into nothing once the panel has gone.
void Bind(Engine::GameObject* object, CalendarScript* panel, void (CalendarScript::*handler)())
{
    Engine::UIButton* button = object ? object->GetComponent<Engine::UIButton>() : nullptr;
    if (!button) {
        return;
    }
    Engine::ObjectRef<CalendarScript> self(panel);
    Engine::EventDelegate::Add(button->onClick, [self, handler] {
        if (CalendarScript* p = self.get()) {
            (p->*handler)();
        }
    });
}

// An early video claim counts too, so a refresh can preselect the next day: with day 3 claimed an
// hour ago and one claim used, day 4 passes here.
bool Claimable(const DailyCalendarReward& reward) { return reward.CanClaim() || reward.CanClaimWithVideo(); }

}  // namespace

// ---------------------------------------------------------------- showing

void CalendarScript::Awake()
{
    // Invoke and CancelInvoke find these methods by name, so the strings must match those used in
    // OnEnable, OnDisable and WatchAd.
    RegisterMethod("UpdateGrid", [this] { UpdateGrid(); });
    RegisterMethod("ResetFlagForVideo", [this] { ResetFlagForVideo(); });
    Bind(ClaimButton.get(), this, &CalendarScript::ClaimButtonTapped);
    Bind(WatchAdButton.get(), this, &CalendarScript::VideoButtonTapped);
    Bind(CloseButton.get(), this, &CalendarScript::CloseButtonTapped);
    // Read here, before EnableVideoButton first tints the widget; a later reading could pick up
    // the disabled colour and keep it as the normal one.
    if (const Engine::GameObject* video = WatchAdButton.get()) {
        if (const auto* widget = video->GetComponent<Engine::UIWidget>()) {
            videoButtonColor_ = widget->color();
        }
    }
}

void CalendarScript::OnEnable()
{
    // The world behind shows through the dimming; its fog would grey the panel.
    Engine::FogSettings& fog = Engine::WorldLook::Current().fog;
    // The old setting is saved once per showing. Saving again while it is held would store the
    // false written below, and OnDisable would then leave the fog off.
    if (!fogHeld_) {
        fogBefore_ = fog.enabled;
        fogHeld_ = true;
    }
    fog.enabled = false;
    didWatchVideo = false;
    if (LevelMap* map = LevelMap::instance) {
        map->UpdateFog(GameState::Store);
    }
    // The list stays empty when no cell could be made, so the next showing tries to build the grid
    // again.
    if (ItemList.empty()) {
        PopulateCalendar();
    } else {
        UpdateCalendar();
    }
    // The cells settle first; the grid then appears in its final places.
    SetShown(m_Grid, false);
    Invoke("UpdateGrid", 0.2f);
}

void CalendarScript::OnDisable()
{
    // Restores only what OnEnable saved, and lets the next showing save afresh.
    if (fogHeld_) {
        Engine::WorldLook::Current().fog.enabled = fogBefore_;
        fogHeld_ = false;
    }
    // A panel closed within the 0.2 seconds must not have its grid switched on afterwards.
    CancelInvoke("UpdateGrid");
}

void CalendarScript::UpdateGrid()
{
    // The grid is shown and laid out first; the scroll view is reset after that, against the final
    // cell positions.
    if (Engine::UIGrid* grid = m_Grid.get()) {
        grid->gameObject()->SetActive(true);
        grid->Reposition();
    }
    if (Engine::UIScrollView* scroll = m_ScrollView.get()) {
        scroll->ResetPosition();
    }
}

// ---------------------------------------------------------------- cells

void CalendarScript::PopulateCalendar()
{
    if (Engine::UIGrid* grid = m_Grid.get()) {
        // The cell size follows the item scale plus a fixed gap: with the defaults, 150 * 0.55 +
        // 30 = 112.5 wide and 160 * 0.55 + 20 = 108 high.
        grid->cellWidth = static_cast<float>(gridWidth) * m_ItemScale + 30.0f;
        grid->cellHeight = static_cast<float>(gridHeight) * m_ItemScale + 20.0f;
    }
    for (std::shared_ptr<DailyCalendarReward>& reward : DailyCalendarReward::All()) {
        CreateItem(std::move(reward));
    }
    const std::int32_t last = PlayerProfile::LastClaimedDay();
    // Used when CreateItem found no claimable day to select. With day 3 claimed last it tries day
    // 4; with day 11 it would need day 12, which is past the limit, and the choice is left to
    // UpdateBottomUI.
    if (!currCalendarItem && last >= 1 && last + 1 <= kLastFallbackDay) {
        SelectDay(last + 1);
    }
    if (Engine::UIGrid* grid = m_Grid.get()) {
        grid->Reposition();
    }
    // Comes last because it draws the selection made above.
    UpdateBottomUI();
}

// Gives existing cells freshly made rewards, paired by position in the settings list and not by
// day number. Days without a cell get a new one.
void CalendarScript::UpdateCalendar()
{
    std::vector<std::shared_ptr<DailyCalendarReward>> days = DailyCalendarReward::All();
    for (std::size_t i = 0; i < days.size(); ++i) {
        CalendarItemScript* cell = i < ItemList.size() ? ItemList[i].get() : nullptr;
        if (!cell) {
            CreateItem(days[i]);
            continue;
        }
        cell->SetReward(days[i]);
        // Not cleared first: with several claimable days the last one wins.
        if (Claimable(*days[i])) {
            Select(cell);
        }
    }
    const std::int32_t last = PlayerProfile::LastClaimedDay();
    if (!currCalendarItem && last >= 1 && last + 1 <= kLastFallbackDay) {
        SelectDay(last + 1);
    }
    if (Engine::UIGrid* grid = m_Grid.get()) {
        grid->Reposition();
    }
    UpdateBottomUI();
}

CalendarItemScript* CalendarScript::CreateItem(std::shared_ptr<DailyCalendarReward> reward)
{
    if (!reward) {
        return nullptr;
    }
    // An empty template name is not looked up; it ends in the same warning as a template without
    // the cell component.
    Engine::GameObject* object =
        m_CalendarItemTemplate.empty() ? nullptr : Engine::Instantiate(m_CalendarItemTemplate);
    CalendarItemScript* cell = object ? object->GetComponent<CalendarItemScript>() : nullptr;
    if (!cell) {
        Engine::Debug::LogWarning("[CalendarScript] no calendar cell template \"" + m_CalendarItemTemplate + "\"");
        return nullptr;
    }
    Engine::Transform& place = object->transform();
    // Without a grid the cell hangs under the panel itself. Position and scale are set after this
    // because they are relative to the new parent.
    place.SetParent(m_Grid ? &m_Grid->transform() : &transform(), false);
    place.SetLocalPosition({});
    place.SetLocalScale({m_ItemScale, m_ItemScale, m_ItemScale});
    Engine::ObjectRef<CalendarScript> self(this);
    cell->OnSelect = [self](CalendarItemScript* tapped) {
        if (CalendarScript* panel = self.get()) {
            panel->HandleItemSelected(tapped);
        }
    };
    // The atlases and the dresser must be in place before SetReward, which draws the cell
    // immediately.
    cell->itemAtlas = itemAtlas;
    cell->boxAtlas = boxAtlas;
    cell->dressIcon = dressIcon;
    // Asked before the reward is moved into the cell; afterwards this pointer is empty.
    const bool claimable = Claimable(*reward);
    cell->SetReward(std::move(reward));
    if (claimable) {
        Select(cell);
    }
    // Cells are appended in the order they are made, which is what lets UpdateCalendar pair them
    // with days by index.
    ItemList.emplace_back(cell);
    return cell;
}

void CalendarScript::HandleItemSelected(CalendarItemScript* cell)
{
    // A tap on a day that cannot be selected leaves the current selection in place.
    if (cell && cell->Reward() && cell->Reward()->CanSelect()) {
        Select(cell);
    }
}

void CalendarScript::Select(CalendarItemScript* cell) { currCalendarItem = Engine::ObjectRef<CalendarItemScript>(cell); }

// Selects the first cell with this day number. If none has it, the selection stays as it was.
void CalendarScript::SelectDay(std::int32_t day)
{
    for (const Engine::ObjectRef<CalendarItemScript>& ref : ItemList) {
        CalendarItemScript* cell = ref.get();
        if (cell && cell->Reward() && cell->Reward()->Day() == day) {
            Select(cell);
            return;
        }
    }
}

// The pointer is borrowed from the cell, and a later SetReward on that cell may free the reward,
// so it must not be kept across a refresh.
const DailyCalendarReward* CalendarScript::Selected() const
{
    const CalendarItemScript* cell = currCalendarItem.get();
    return cell ? cell->Reward().get() : nullptr;
}

// ---------------------------------------------------------------- bottom row

void CalendarScript::UpdateBottomUI()
{
    const std::int32_t last = PlayerProfile::LastClaimedDay();
    // The last resort when neither the rules nor the next-day fallback chose a cell: with day 11
    // claimed last, day 11 itself is shown.
    if (!currCalendarItem && last > 0) {
        SelectDay(last);
    }
    // Runs before the early return below, so that the buttons are hidden when nothing is selected.
    ShowButton();
    const DailyCalendarReward* reward = Selected();
    SetShown(CurrItemIcon, reward != nullptr);
    SetShown(CurrDayLabel, reward != nullptr);
    SetShown(CurrItemAmtLabel, reward != nullptr && reward->IsItem());
    if (!reward) {
        return;
    }
    if (Engine::UILabel* day = CurrDayLabel.get()) {
        day->SetText("Day " + std::to_string(reward->Day()));
    }
    if (Engine::UISprite* icon = CurrItemIcon.get()) {
        CalendarItemScript::ShowIcon(*icon, *reward, itemAtlas, boxAtlas, dressIcon);
    }
    if (Engine::UILabel* amount = CurrItemAmtLabel.get(); amount && reward->IsItem()) {
        amount->SetText(std::to_string(reward->Quantity()));
    }
}

void CalendarScript::ShowButton()
{
    const DailyCalendarReward* reward = Selected();
    if (!reward) {
        SetShown(ClaimButton.get(), false);
        SetShown(WatchAdButton.get(), false);
        return;
    }
    // A due item day can show both buttons, because CanClaimWithVideo accepts it as well.
    SetShown(ClaimButton.get(), reward->CanClaim() && !reward->HasClaimed());
    SetShown(WatchAdButton.get(), reward->CanClaimWithVideo() && !reward->HasClaimed());
    // Readiness is asked again after the refresh, so the button follows the state at that moment.
    if (!AdManager::CanWatchAd()) {
        AdManager::RefreshAds();
    }
    // Must follow the SetShown calls above, since EnableVideoButton ignores a button that is not
    // active.
    EnableVideoButton(AdManager::CanWatchAd());
    if (Engine::UILabel* label = claimLabel.get()) {
        // The claim count is read after CanClaim has run above, because that call sets it to 0
        // once a new window has begun.
        const bool doubled = PlayerProfile::NumClaims() == 0 && reward->IsItem();
        label->SetText(doubled ? kClaimDoubleCaption : kClaimCaption);
    }
}

void CalendarScript::EnableVideoButton(bool enabled)
{
    Engine::GameObject* object = WatchAdButton.get();
    if (!object || !object->activeSelf()) {
        return;
    }
    Engine::UIButton* button = object->GetComponent<Engine::UIButton>();
    if (!button) {
        return;
    }
    // The colour it was built with: on the first showing the button has not
    // woken yet, so its own default would still be plain white.
    button->SetDefaultColor(videoButtonColor_);
    button->SetIsEnabled(enabled);
    const Engine::Color color = enabled ? videoButtonColor_ : button->disabledColor;
    // The captions keep their colour so the button still reads when greyed.
    for (Engine::UIWidget* widget : object->GetComponentsInChildren<Engine::UIWidget>(true)) {
        if (!dynamic_cast<Engine::UILabel*>(widget)) {
            widget->SetColor(color);
        }
    }
}

// ---------------------------------------------------------------- claims

Engine::GameObject* CalendarScript::ButtonRow() const
{
    // The row is found as the parent of the claim button. Null comes back without a button or a
    // parent, and SetShown accepts that.
    const Engine::GameObject* claim = ClaimButton.get();
    Engine::Transform* parent = claim ? claim->transform().parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

void CalendarScript::ClaimButtonTapped()
{
    const DailyCalendarReward* reward = Selected();
    // The rules are asked again at the tap, as the clock or the claim state may have moved since
    // the buttons were drawn.
    if (reward && reward->CanClaim() && !reward->HasClaimed()) {
        UpdatePlayerWithReward();
    }
}

void CalendarScript::VideoButtonTapped()
{
    const DailyCalendarReward* reward = Selected();
    if (reward && reward->CanClaimWithVideo() && !reward->HasClaimed() && AdManager::CanWatchAd()) {
        WatchAd();
    }
}

void CalendarScript::WatchAd()
{
    Engine::GameObject* row = ButtonRow();
    SetShown(row, false);
    if (!AdManager::IsReady()) {
        AdManager::RefreshAds();
        SetShown(row, true);
        return;
    }
    isPlayingVideo = true;
    Invoke("ResetFlagForVideo", 0.5f);
    // Shared with the callback, which may run inside ShowAd or long after this method has
    // returned.
    auto answered = std::make_shared<bool>(false);
    Engine::ObjectRef<CalendarScript> self(this);
    Engine::ObjectRef<Engine::GameObject> rowRef(row);
    AdManager::ShowAd(
        [self, rowRef, answered](bool watched) {
            *answered = true;
            // Done before the panel is checked, so the sound returns even if the panel has gone.
            Engine::AudioListener::pause = false;
            CalendarScript* panel = self.get();
            if (!panel) {
                return;
            }
            panel->isPlayingVideo = false;
            if (watched) {
                // Set before the claim starts, because ClaimReward reads it to double the amount.
                panel->didWatchVideo = true;
                panel->UpdatePlayerWithReward();
            }
            // The row comes back whether or not the video was watched to the end.
            SetShown(rowRef.get(), true);
        },
        kVideoPlacement);
    // The answer may come inside ShowAd: only a video still running keeps the sound paused.
    if (!*answered) {
        Engine::AudioListener::pause = true;
    }
}

void CalendarScript::ResetFlagForVideo() { isPlayingVideo = false; }

// Asks the profile to record the day first; the payout waits for its answer in ClaimReward.
void CalendarScript::UpdatePlayerWithReward()
{
    const DailyCalendarReward* reward = Selected();
    if (!reward) {
        return;
    }
    Engine::ObjectRef<CalendarScript> self(this);
    PlayerProfile::Claim(
        [self](bool status) {
            if (CalendarScript* panel = self.get()) {
                panel->ClaimReward(status);
            }
        },
        reward->Day());
}

void CalendarScript::ClaimReward(bool status)
{
    const DailyCalendarReward* reward = Selected();
    // A refused claim pays nothing and leaves the panel as it is.
    if (!status || !reward) {
        return;
    }
    if (reward->IsItem()) {
        // An item day with a Quantity of 500 pays 500, or 1000 after a watched video. Boxes are
        // not doubled.
        PlayerProfile::UpdatePlayerDetails(reward->ItemGameElement(), reward->Quantity() * (didWatchVideo ? 2 : 1));
    } else {
        // The popup takes the box it opens from the stock: the day's box goes
        // there first, so the player's own boxes stay his (and, without a
        // popup, the box waits there for the next one).
        MysteryBoxPanelScript::OpenGiftBox(reward->MybType());
    }
    // With one claim used, the refresh can offer the next day by video; at two the window is spent
    // and the panel closes. The refresh replaces the reward objects, so reward must not be used
    // after it.
    if (PlayerProfile::NumClaims() < DailyCalendarReward::kClaimsPerWindow) {
        UpdateCalendar();
    } else {
        CloseButtonTapped();
    }
}

// The panel is hidden, not destroyed, so ItemList survives and the next showing refreshes the same
// cells.
void CalendarScript::CloseButtonTapped() { gameObject()->SetActive(false); }

}  // namespace Orvel::QuormKodran::Missions
