/*
 * Builds the daily reward calendar, hidden, and supplies the hooks that the home screen uses for
 * it. Build registers a day cell as a named template and gives CalendarScript that name, the grid,
 * the widgets of the selected-day row and DressIcon, which turns a reward's sprite name into a
 * coloured tile. SelectionMarker follows the script's current cell from frame to frame.
 * FillHomeSeams installs callbacks that look their manager up when called, and AttachDailyReward
 * puts the countdown and the DailyRewardManager on a button.
 */
#include "game/screens/CalendarAssembly.h"

#include "game/screens/WidgetKit.h"

#include "missions/events/CalendarItemScript.h"
#include "missions/events/CalendarScript.h"
#include "missions/events/DailyRewardManager.h"
#include "ui/frontend/BackKeyButtonHandler.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/home/ButtonScript.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/home/TimerDisplay.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"

#include <string>
#include <string_view>

namespace {

namespace M = Orvel::QuormKodran::Missions;
using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using Engine::Vector3;
using WidgetKit::Node;

// Over the home and the HUD, under the popups (300 and up): the watch-ad
// prompt and the box a day gives open on top of the panel.
constexpr int kDepth = 200;
constexpr int kFrameW = WidgetKit::kPanelW;
constexpr int kFrameH = WidgetKit::kPanelH;
constexpr int kInnerW = WidgetKit::kPanelInnerW;
constexpr int kRowHeight = WidgetKit::kThumbRow;
constexpr int kColumns = 3;
// A cell as designed, before the panel scales it down into the grid.
constexpr int kCellW = 150;
constexpr int kCellH = 160;
// Top edge of the scrolling window, in the panel's units. The window is 340 high, so its centre
// lands at 225 - 170 = 55.
constexpr float kGridTop = 225.0f;

constexpr Color kCell{0.16f, 0.22f, 0.34f, 1.0f};
constexpr Color kGold{1.0f, 0.85f, 0.2f, 1.0f};
constexpr Color kDimText = WidgetKit::kDimText;
constexpr Color kVideo{0.85f, 0.45f, 0.1f, 1.0f};
constexpr Color kDarkText{0.1f, 0.08f, 0.03f, 1.0f};
// SelectionMarker reads the alpha from here when it shows the marker, which starts out at 0.
constexpr Color kSelected{1.0f, 0.85f, 0.2f, 0.9f};

// The atlas has no item pictures yet: each kind of reward is a coloured tile
// with its name, told apart by the sprite name the reward asks for.
struct IconLook {
    // The lookup key, compared exactly, with case and spaces counting. A name that matches no
    // entry gets kOtherLook.
    std::string_view sprite;
    Color fill;
    Color text;
    const char* word;
};
constexpr IconLook kLooks[] = {
    {"Coin heap_button", {1.0f, 0.8f, 0.2f, 1.0f}, kDarkText, "COINS"},
    {"99 Mirsels_button", {0.45f, 0.85f, 1.0f, 1.0f}, kDarkText, "MIRSELS"},
    {"Headstart _button", {0.2f, 0.6f, 0.3f, 1.0f}, Color::white(), "HEAD\nSTART"},
    {"Score boost _button", {0.55f, 0.3f, 0.75f, 1.0f}, Color::white(), "SCORE\nBOOST"},
    {"SkatesIcon", {0.9f, 0.45f, 0.15f, 1.0f}, Color::white(), "BOARD\nRIDES"},
    {"common", {0.55f, 0.42f, 0.3f, 1.0f}, Color::white(), "BOX"},
    {"rare", {0.2f, 0.4f, 0.85f, 1.0f}, Color::white(), "RARE\nBOX"},
    {"epic", {0.7f, 0.2f, 0.6f, 1.0f}, Color::white(), "EPIC\nBOX"},
    {"legendary", {0.95f, 0.6f, 0.1f, 1.0f}, kDarkText, "LEGEND\nBOX"},
};
constexpr IconLook kOtherLook{"", {0.85f, 0.85f, 0.9f, 1.0f}, kDarkText, "GIFT"};

void DressIcon(UISprite& icon, const M::DailyCalendarReward& reward)
{
    // The requested name has to be copied before SetSpriteName below replaces it with "Button".
    // After that the icon no longer tells which reward it stands for, so dressing it again without
    // a new sprite name gives the GIFT look.
    const std::string sprite = icon.spriteName();
    const IconLook* look = &kOtherLook;
    // The loop runs to the end, so if two entries shared a name the later one would win. A sprite
    // named "rare" ends up as the blue RARE BOX tile.
    for (const IconLook& l : kLooks) {
        if (l.sprite == sprite) {
            look = &l;
        }
    }
    icon.SetAtlas(WidgetKit::kAtlas);
    icon.SetSpriteName("Button");
    icon.SetColor(look->fill);
    // The word is found by the child name that IconTile gives it, so the two strings must stay the
    // same. An icon without that child is recoloured and gets no word.
    if (Engine::Transform* word = icon.transform().Find("IconWord")) {
        if (auto* label = word->gameObject()->GetComponent<UILabel>()) {
            label->SetText(look->word);
            label->SetColor(look->text);
        }
    }
    (void)reward;
}

UILabel* Text(const std::string& name, GameObject* parent, int size, int w, int h, Vector3 at, int depth)
{
    UILabel* label = WidgetKit::Label(name, parent, size, w, h, at, depth);
    label->bold = true;
    return label;
}

// A picture tile with its word on it.
UISprite* IconTile(const std::string& name, GameObject* parent, int size, int wordSize, Vector3 at, int depth)
{
    UISprite* icon = WidgetKit::Frame(name, parent, "Button", Color::white(), size, size, at, depth);
    Text("IconWord", icon->gameObject(), wordSize, size - 6, size - 6, {}, depth + 1);
    return icon;
}

GameObject* BuildCell()
{
    GameObject* cell = Node(CalendarAssembly::kCellTemplate, nullptr);
    // The cell stays off until the last step, so it is not active with half of its fields filled.
    cell->SetActive(false);
    UISprite* back = WidgetKit::Frame("CellFrame", cell, "Button", kCell, kCellW, kCellH, {}, kDepth + 3);
    (void)back;
    // The visible frame is a child, so the root gets a widget of the full cell size to go with the
    // collider and button that sit on it.
    auto* hit = cell->AddComponent<Engine::UIWidget>();
    hit->SetDimensions(kCellW, kCellH);
    cell->AddComponent<Engine::UICollider>();
    cell->AddComponent<Engine::UIButton>()->tintChildren = false;

    auto* script = cell->AddComponent<M::CalendarItemScript>();
    // Above the claimed veil, so "Claimed" still reads.
    script->DayLabel = Text("DayLabel", cell, 26, kCellW - 50, 34, {-8, 56, 0}, kDepth + 9);
    script->Icon = IconTile("Icon", cell, 80, 18, {0, 2, 0}, kDepth + 4);
    UILabel* amount = Text("AmtLabel", cell, 32, kCellW - 10, 36, {0, -58, 0}, kDepth + 5);
    amount->SetColor(kGold);
    script->AmtLabel = amount;

    // Depth decides what a claimed day still shows. The veil at +7 darkens the frame at +3, the
    // icon at +4, the amount at +5 and the video mark at +6, while the tick at +8 and the day
    // label at +9 stay bright above it.
    GameObject* overlay = Node("Overlay", cell);
    WidgetKit::Frame("OverlayVeil", overlay, "Button", {0.0f, 0.0f, 0.0f, 0.6f}, kCellW, kCellH, {}, kDepth + 7);
    UILabel* tick = Text("OverlayTick", overlay, 72, kCellW, 90, {0, -6, 0}, kDepth + 8);
    tick->SetText("\xE2\x9C\x93");
    tick->SetColor({0.4f, 0.95f, 0.45f, 1.0f});
    script->Overlay = overlay;

    // The little mark of a day that a video can claim.
    UISprite* mark = WidgetKit::Frame("VideoMark", cell, "Button", kVideo, 36, 36,
                                      {kCellW / 2.0f - 12.0f, kCellH / 2.0f - 12.0f, 0}, kDepth + 6);
    UILabel* play = Text("VideoMarkLabel", mark->gameObject(), 20, 32, 32, {2, 0, 0}, kDepth + 7);
    play->SetText("\xE2\x96\xB6");
    // The script gets the mark's object, not its sprite, so switching it off takes the symbol on
    // it away too.
    script->claimButton = mark->gameObject();
    script->itemAtlas = WidgetKit::kAtlas;
    script->boxAtlas = WidgetKit::kAtlas;
    cell->SetActive(true);
    return cell;
}

// A frame under the selected cell, so the player sees which day the row below speaks of.
class SelectionMarker : public Engine::Component {
public:
    Engine::ObjectRef<M::CalendarScript> panel;
    Engine::ObjectRef<UISprite> marker;

    // The selection and the cell's place are read afresh each frame, so nothing has to tell the
    // marker when the player picks another day, scrolls, or the grid is laid out again.
    void LateUpdate() override
    {
        const M::CalendarScript* p = panel.get();
        UISprite* m = marker.get();
        if (!p || !m) {
            return;
        }
        const M::CalendarItemScript* cell = p->currCalendarItem.get();
        // A cell under a switched-off parent counts as hidden too, so the marker does not stay
        // behind without its cell.
        const bool shown = cell && cell->gameObject()->activeInHierarchy();
        m->SetAlpha(shown ? kSelected.a : 0.0f);
        if (shown) {
            // World positions are used because the two have different parents: the marker hangs
            // under the window and the cells belong to the grid, so their local positions do not
            // compare.
            m->transform().SetPosition(cell->transform().position());
        }
    }
    std::string TypeName() const override { return "SelectionMarker"; }
};

// Both parts are returned because Build goes on to restyle some captions and adds a second line to
// one of the buttons.
struct Button {
    GameObject* object = nullptr;
    UILabel* caption = nullptr;
};

// The height is fixed at kRowHeight and the caller picks just the width, so passing kRowHeight as
// the width gives a square button, as for the close button.
Button MakeButton(const std::string& name, GameObject* parent, const std::string& text, Color color, int w,
                  Vector3 at)
{
    UISprite* s = WidgetKit::Frame(name, parent, "Button", color, w, kRowHeight, at, kDepth + 2);
    WidgetKit::Clickable(s);
    UILabel* caption = Text(name + "Label", s->gameObject(), 28, w - 16, kRowHeight - 12, {}, kDepth + 4);
    caption->SetText(text);
    return {s->gameObject(), caption};
}

}  // namespace

namespace CalendarAssembly {

GameObject* Build(GameObject* uiRoot)
{
    // A second Build finds the name taken and goes on with the template already registered.
    if (!Engine::Templates::Has(kCellTemplate)) {
        Engine::Templates::Register(kCellTemplate, [] { return BuildCell(); });
    }
    GameObject* panel = Node("CalendarPanel", uiRoot);
    panel->SetActive(false);
    WidgetKit::ScreenFill("CalendarDim", panel, WidgetKit::kDim, kDepth);
    // Solid, so the home's counters and title do not show through the days.
    UISprite* frame =
        WidgetKit::Frame("CalendarFrame", panel, "WhiteSquare", WidgetKit::kPopupFrame, kFrameW, kFrameH, {}, kDepth + 1);
    frame->type = UISprite::Type::Simple;
    // Added before the layout because the marker's size and the grid's position below are worked
    // out from its m_ItemScale and gridHeight.
    auto* script = panel->AddComponent<M::CalendarScript>();

    UILabel* title = Text("CalendarTitle", panel, 30, 250, 56, {-36, 292, 0}, kDepth + 2);
    title->SetText("DAILY REWARDS");
    UILabel* hint = Text("CalendarHint", panel, 20, kInnerW, 28, {0, 250, 0}, kDepth + 2);
    hint->SetColor(kDimText);
    hint->SetText("A new reward every day");
    // Half the frame, less half the button, less 10 puts the button's right and top edges 10 units
    // inside the frame's corner.
    const Button close = MakeButton("CloseButton", panel, "X", WidgetKit::kNegative, kRowHeight,
                                    {kFrameW / 2.0f - kRowHeight / 2.0f - 10.0f, kFrameH / 2.0f - kRowHeight / 2.0f - 10.0f, 0});
    close.caption->SetFontSize(36);

    // The days scroll inside a window when there are more than fit.
    constexpr float windowH = 340.0f;
    GameObject* window = Node("CalendarScroll", panel);
    window->transform().SetLocalPosition({0, kGridTop - windowH / 2.0f, 0});
    auto* clip = window->AddComponent<Engine::UIPanel>();
    clip->depth = 1;
    clip->clipping = Engine::UIPanel::Clipping::Clip;
    clip->baseClipRegion = {0, 0, static_cast<float>(kInnerW), windowH};
    auto* scroll = window->AddComponent<Engine::UIScrollView>();
    scroll->movement = Engine::UIScrollView::Movement::Vertical;
    scroll->disableDragIfFits = true;

    // The marker hangs under the window rather than the grid, so the grid does not lay it out as a
    // day. It is 10 units larger than a scaled cell, which leaves a rim of 5: at a scale of 0.5 it
    // would be 85 by 90 around a cell of 75 by 80.
    UISprite* marker = WidgetKit::Frame("SelectedDay", window, "Button", kSelected,
                                        static_cast<int>(kCellW * script->m_ItemScale) + 10,
                                        static_cast<int>(kCellH * script->m_ItemScale) + 10, {}, kDepth + 2);
    marker->SetAlpha(0.0f);

    GameObject* gridObject = Node("CalendarGrid", window);
    const float cellH = static_cast<float>(script->gridHeight) * script->m_ItemScale + 20.0f;
    // Puts the first row's centre half a row pitch below the window's top. With a pitch of 120
    // that is 170 - 60 = 110, so the row's space ends exactly at the edge, 170.
    gridObject->transform().SetLocalPosition({0, windowH / 2.0f - cellH / 2.0f, 0});
    auto* grid = gridObject->AddComponent<Engine::UIGrid>();
    grid->maxPerLine = kColumns;
    grid->pivot = Engine::Pivot::Top;

    // The selected day: its number, picture and amount.
    GameObject* bottom = Node("CurrentDay", panel);
    bottom->transform().SetLocalPosition({0, -150, 0});
    WidgetKit::Frame("CurrentDayFrame", bottom, "Button", kCell, kInnerW, 100, {}, kDepth + 2);
    UILabel* day = Text("CurrDayLabel", bottom, 30, 120, 40, {-110, 0, 0}, kDepth + 4);
    // Made with IconTile like the icons in the cells, so it has the IconWord child that DressIcon
    // looks for.
    UISprite* icon = IconTile("CurrItemIcon", bottom, 80, 16, {0, 0, 0}, kDepth + 4);
    UILabel* amount = Text("CurrItemAmtLabel", bottom, 36, 120, 44, {110, 0, 0}, kDepth + 4);
    amount->SetColor(kGold);

    GameObject* row = Node("Buttons", panel);
    row->transform().SetLocalPosition({0, -255, 0});
    // The two buttons are 168 wide and centred 88 to either side, so they span -172 to -4 and 4 to
    // 172, with 8 units between them.
    const Button claim = MakeButton("ClaimButton", row, "CLAIM", WidgetKit::kPositive, 168, {-88, 0, 0});
    const Button video = MakeButton("WatchAdButton", row, "", kVideo, 168, {88, 0, 0});
    UILabel* videoTop = Text("WatchAdTop", video.object, 18, 152, 24, {0, 20, 0}, kDepth + 4);
    videoTop->SetText("WATCH VIDEO");
    // MakeButton sized the caption to fill the button. It is cut to 40 units high and lowered by
    // 10 to give the upper part to the fixed WATCH VIDEO line.
    video.caption->SetDimensions(152, 40);
    video.caption->transform().SetLocalPosition({0, -10, 0});

    script->m_ScrollView = scroll;
    script->m_Grid = grid;
    script->CurrDayLabel = day;
    script->CurrItemIcon = icon;
    script->CurrItemAmtLabel = amount;
    script->WatchAdButton = video.object;
    script->ClaimButton = claim.object;
    script->CloseButton = close.object;
    // This is the caption of the video button, created empty above, and not the word on CLAIM.
    script->claimLabel = video.caption;
    script->m_CalendarItemTemplate = kCellTemplate;
    script->itemAtlas = WidgetKit::kAtlas;
    script->boxAtlas = WidgetKit::kAtlas;
    script->dressIcon = DressIcon;

    // The component sits on the panel and not on the marker, and it hides the marker by alpha
    // alone, so the marker's object stays active.
    auto* selection = panel->AddComponent<SelectionMarker>();
    selection->panel = script;
    selection->marker = marker;
    panel->AddComponent<BackKeyButtonHandler>()->closeButton = close.object->GetComponent<Engine::UIButton>();

    // The manager has to exist before Build runs. Without one the panel is still built and
    // returned, but CalendarPanel is not set.
    if (PopupManager* popups = PopupManager::Instance) {
        popups->CalendarPanel = panel;
    }
    return panel;
}

void FillHomeSeams(HomeServices& services)
{
    services.screens.calendar = true;
    services.screens.dailyReward = true;
    // The instance is looked up at the moment of the call, so the hooks can be filled before the
    // managers exist. While there is none, a call does nothing.
    services.showCalendar = [] {
        if (PopupManager* popups = PopupManager::Instance) {
            popups->ShowCalendar();
        }
    };
    services.showDailyReward = [] {
        if (M::DailyRewardManager* manager = M::DailyRewardManager::Instance) {
            manager->ShowDailyReward();
        }
    };
    services.checkDailyReward = [] {
        if (M::DailyRewardManager* manager = M::DailyRewardManager::Instance) {
            manager->CheckDailyRewardTime();
        }
    };
}

// Meant to run once for a button, since each call adds another countdown, timer and manager to it.
// A null button is ignored.
void AttachDailyReward(GameObject* button)
{
    if (!button) {
        return;
    }
    // The caption moves up to make room for the countdown under it.
    if (auto* holder = button->GetComponent<ButtonScript>(); holder && holder->ButtonLabel) {
        holder->ButtonLabel->SetAnchor(button, 4, 24, -4, -2);
    }
    auto* sprite = button->GetComponent<UISprite>();
    // The countdown draws two depths above the button's face, or at 22 when the object has no
    // sprite to measure from.
    UILabel* countdown = WidgetKit::Label("DailyRewardTimer", button, 18, kGold, sprite ? sprite->depth() + 2 : 22);
    countdown->SetAnchor(button, 4, 2, -4, -30);
    auto* timer = button->AddComponent<TimerDisplay>();
    timer->displayLabel = countdown;
    timer->dispOnTimeComplete = "READY!";
    auto* manager = button->AddComponent<M::DailyRewardManager>();
    manager->rewardTimer = timer;
}

}  // namespace CalendarAssembly
