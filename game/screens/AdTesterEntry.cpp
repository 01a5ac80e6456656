/*
 * Puts together the developer panels for ad testing and fills the fields their scripts work
 * through. Attach builds the tester panel first, then the settings panel, which fetches the
 * tester's AdManagerTest, then the video panel, whose button opens the settings. The two list
 * panels give their scripts a template function that builds one row for a parent and an index.
 * Click handlers and templates hold ObjectRef handles and look the object up when called, so one
 * that is gone is skipped. Without KODRAN_DEVELOPER_BUILD, what remains is an Attach that returns
 * null.
 */
#include "game/screens/AdTesterEntry.h"

#include "ui/frontend/settings/SettingsScript.h"

#if defined(KODRAN_DEVELOPER_BUILD)
#include "devtools/VideoTestScene.h"
#include "devtools/adtester/AdItem.h"
#include "devtools/adtester/AdLogConsole.h"
#include "devtools/adtester/AdManagerTest.h"
#include "devtools/adtester/AdSettingItem.h"
#include "devtools/adtester/AdSettingTest.h"
#include "game/screens/WidgetKit.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIDragScrollView.h"
#include "platform/widgets/UIInput.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"

#include <string>
#endif

namespace AdTesterEntry {

#if defined(KODRAN_DEVELOPER_BUILD)

namespace {

// Over the settings screen and its credits: each panel draws in a panel of
// its own above the screen's clipped lists.
constexpr int kDepth = 500;
// Panel depths order whole panels, while kDepth orders the widgets inside one. The video tests use
// 68, the tester 70 with its list window at 71, and the settings 72 with their list at 73. A panel
// with a list therefore needs two depths of its own.
constexpr int kPanelDepth = 70;

// The UI root shows about 400 by 720 units on a phone: the panels are laid out in those.
constexpr int kRowH = 52;

// The caption is a child of the frame, so it moves and hides with the button. It is inset 3 units
// at the sides and 4 above and below: a 70 by 26 button leaves 64 by 18 for its text.
Engine::UIButton* SmallButton(const std::string& name, Engine::GameObject* parent, Engine::Color color, int w, int h,
                              Engine::Vector3 at, const char* text, int depth)
{
    Engine::UISprite* s = WidgetKit::Frame(name, parent, "Button", color, w, h, at, depth);
    Engine::UIButton* button = WidgetKit::Clickable(s);
    WidgetKit::Label(name + "Label", s->gameObject(), 16, w - 6, h - 8, {}, depth + 1)->SetText(text);
    return button;
}

// A developer panel: hidden, dimming what lies under it, drawn above it.
Engine::GameObject* Panel(const std::string& name, Engine::GameObject* uiRoot, int panelDepth)
{
    Engine::GameObject* panel = WidgetKit::Node(name, uiRoot);
    // Switched off before anything is added, so a half-built panel is not shown; the callers go on
    // filling it while it is hidden.
    panel->SetActive(false);
    panel->AddComponent<Engine::UIPanel>()->depth = panelDepth;
    // The dim takes kDepth and the opaque frame kDepth + 1, so a panel's content has to start at
    // kDepth + 2 to be seen.
    WidgetKit::ScreenFill(name + "Dim", panel, WidgetKit::kDim, kDepth);
    WidgetKit::Frame(name + "Frame", panel, "WhiteSquare", {0.06f, 0.08f, 0.12f, 1.0f}, 396, 700, {}, kDepth + 1);
    return panel;
}

void Hides(Engine::UIButton* button, Engine::GameObject* panel)
{
    // The handler keeps a handle rather than the raw pointer because it can run long after
    // building. If the panel is gone by then, the click does nothing.
    Engine::ObjectRef<Engine::GameObject> ref(panel);
    Engine::EventDelegate::Set(button->onClick, [ref] {
        if (Engine::GameObject* p = ref.get()) {
            p->SetActive(false);
        }
    });
}

// A clipped window of `h` units centred at `y` whose rows scroll by dragging;
// rows go under the returned table, the first at the window's top.
struct ScrollTable {
    Engine::UIScrollView* view = nullptr;
    Engine::GameObject* table = nullptr;
};

ScrollTable MakeScrollTable(const std::string& name, Engine::GameObject* panel, float y, int h, int panelDepth)
{
    Engine::GameObject* window = WidgetKit::Node(name + "Window", panel);
    window->transform().SetLocalPosition({0, y, 0});
    auto* clip = window->AddComponent<Engine::UIPanel>();
    // One above the owning panel, so the rows draw over its frame.
    clip->depth = panelDepth + 1;
    clip->clipping = Engine::UIPanel::Clipping::Clip;
    // The region is centred on the window. Its 384 units are a little more than the 380 of a row's
    // backdrop, so the sides of a row are not cut, and less than the 396 of the panel's frame.
    clip->baseClipRegion = {0, 0, 384, static_cast<float>(h)};
    auto* view = window->AddComponent<Engine::UIScrollView>();
    view->movement = Engine::UIScrollView::Movement::Vertical;
    view->dragEffect = Engine::UIScrollView::DragEffect::Momentum;
    Engine::GameObject* table = WidgetKit::Node(name, window);
    // Row 0 is centred on the table's origin, so the origin lies half a row below the window's
    // top. The tester's list has h = 6 * 52 + 26 = 338, which gives 169 - 26 = 143: its first row
    // reaches up to 169, the window's edge, and six and a half rows are in view.
    table->transform().SetLocalPosition({0, h / 2.0f - kRowH / 2.0f, 0});
    return {view, table};
}

// A row's backdrop, which also drags its list.
Engine::UISprite* RowBackdrop(const std::string& name, Engine::GameObject* row, Engine::UIScrollView* view)
{
    Engine::UISprite* bg =
        WidgetKit::Frame(name + "BG", row, "WhiteSquare", WidgetKit::kPopupFrame, 380, kRowH - 4, {}, kDepth + 2);
    // The collider receives the press. The backdrop spans the row except for 4 units of its
    // height, so a drag can start anywhere between the controls.
    bg->gameObject()->AddComponent<Engine::UICollider>();
    // A null view is allowed and gives a row that drags nothing, as for the tester's fixed "all"
    // row.
    if (view) {
        bg->gameObject()->AddComponent<Engine::UIDragScrollView>()->scrollView = view;
    }
    return bg;
}

// The position comes from the index alone: row 3 sits at y = -3 * 52 = -156. Skipping an index
// leaves a gap, and using one twice puts two rows on top of each other.
Engine::GameObject* RowNode(const std::string& name, Engine::GameObject* table, int index)
{
    Engine::GameObject* go = WidgetKit::Node(name, table);
    go->transform().SetLocalPosition({0, static_cast<float>(-index * kRowH), 0});
    return go;
}

// ---------------------------------------------------------------- the tester panel

// One row: the network's name, then init, fetch and show with their status words under them.
AdItem* TesterRow(Engine::GameObject* table, int index, const std::string& name, Engine::UIScrollView* view)
{
    Engine::GameObject* go = RowNode(name, table, index);
    auto* row = go->AddComponent<AdItem>();
    row->BG = RowBackdrop(name, go, view);
    row->NameLabel = WidgetKit::Label(name + "Name", go, 15, 120, 40, {-128, 0, 0}, kDepth + 3);
    // The button and status members are references to the row's own fields, so the loop below
    // fills AdItem in place. The centres are 80 apart and a button is 70 wide, which leaves gaps
    // of 10; the last button ends at 175, inside the backdrop's edge at 190.
    const struct {
        const char* caption;
        float x;
        Engine::ObjectRef<Engine::UIButton>& button;
        Engine::ObjectRef<Engine::UILabel>& status;
        const char* word;
    } parts[] = {{"INIT", -20, row->InitButton, row->InitStatusLabel, ""},
                 {"FETCH", 60, row->FetchAdButton, row->ReadyStatusLabel, "FETCH"},
                 {"SHOW", 140, row->ShowAdButton, row->ShowStatusLabel, "SHOW"}};
    for (const auto& part : parts) {
        // The button spans -5 to 21 in height and its status word -23 to -7, so both stay within
        // the backdrop's 24 units either side of the middle.
        part.button = SmallButton(name + part.caption, go, {0.25f, 0.35f, 0.6f, 1.0f}, 70, 26, {part.x, 8, 0},
                                  part.caption, kDepth + 3);
        part.status = WidgetKit::Label(name + part.caption + "Status", go, 12, 76, 16, {part.x, -15, 0}, kDepth + 3);
        part.status->SetText(part.word);
    }
    return row;
}

Engine::GameObject* BuildTesterPanel(Engine::GameObject* uiRoot)
{
    Engine::GameObject* panel = Panel("AdTester", uiRoot, kPanelDepth);
    auto* tester = panel->AddComponent<AdManagerTest>();
    tester->Title = WidgetKit::Label("AdTesterTitle", panel, 24, 370, 40, {0, 322, 0}, kDepth + 2);
    // The "all" row stays above the list, where the waterfall toggle shows it.
    Engine::GameObject* allHolder = WidgetKit::Node("AdTesterAll", panel);
    // RowNode places a row by its index, here 0, so this holder supplies the row's height on the
    // panel. It is outside the table, so the row does not scroll with the list.
    allHolder->transform().SetLocalPosition({0, 272, 0});
    AdItem* all = TesterRow(allHolder, 0, "AllNetworks", nullptr);
    // TesterRow leaves the provider and the name text unset, so this row's are filled in here.
    // Rows from the template below come back with both still unset.
    all->provider = "all";
    all->NameLabel->SetText("ALL (WATERFALL)");
    tester->AdManagerItem = all;
    const ScrollTable list = MakeScrollTable("AdTesterTable", panel, 30, 6 * kRowH + 26, kPanelDepth);
    tester->scrollView = list.view;
    tester->table = list.table;
    Engine::ObjectRef<Engine::UIScrollView> view(list.view);
    // The index keeps the names apart: AdItem0, AdItem1 and so on. Once the scroll view is gone
    // the handle yields null, and RowBackdrop then leaves out the drag component.
    tester->AdItemTemplate = [view](Engine::GameObject* parent, int index) {
        return TesterRow(parent, index, "AdItem" + std::to_string(index), view.get());
    };

    auto* console = WidgetKit::Node("AdLogConsole", panel)->AddComponent<AdLogConsole>();
    console->textList = WidgetKit::Label("AdLogText", console->gameObject(), 12, 376, 190, {0, -190, 0}, kDepth + 2);
    tester->ClearButton = SmallButton("AdTesterClear", panel, {0.35f, 0.4f, 0.5f, 1.0f}, 110, 46, {-125, -315, 0}, "CLEAR",
                                      kDepth + 2);
    Engine::UIButton* waterfall = SmallButton("AdTesterWaterfall", panel, WidgetKit::kPositive, 120, 46,
                                              {0, -315, 0}, "WATERFALL", kDepth + 2);
    Engine::ObjectRef<AdManagerTest> self(tester);
    Engine::EventDelegate::Set(waterfall->onClick, [self] {
        // The row's own active flag is the toggle's state: a visible row sends false, a hidden one
        // true. No second flag is kept here that could fall out of step with it.
        if (AdManagerTest* t = self.get(); t && t->AdManagerItem) {
            t->OnToggleChange(!t->AdManagerItem->gameObject()->activeSelf());
        }
    });
    tester->BackButton =
        SmallButton("AdTesterClose", panel, WidgetKit::kNegative, 110, 46, {125, -315, 0}, "CLOSE", kDepth + 2);
    // Reads the button back from the tester, so BackButton has to be assigned first.
    Hides(tester->BackButton.get(), panel);
    return panel;
}

// ---------------------------------------------------------------- the settings panel

Engine::UIInput* Field(const std::string& name, Engine::GameObject* row, float x, int w, const char* hint)
{
    Engine::UISprite* box = WidgetKit::Frame(name, row, "WhiteSquare", {0.14f, 0.17f, 0.24f, 1.0f}, w, 22,
                                             {x, -11, 0}, kDepth + 3);
    // The input takes its taps through a collider on the same object, so the box carries both.
    box->gameObject()->AddComponent<Engine::UICollider>();
    Engine::UILabel* typed = WidgetKit::Label(name + "Text", box->gameObject(), 11, w - 6, 20, {}, kDepth + 4);
    auto* input = box->gameObject()->AddComponent<Engine::UIInput>();
    input->label = typed;
    input->defaultText = hint;
    // This limits the number of characters, not the width: a long identifier can be wider than its
    // box.
    input->characterLimit = 64;
    return input;
}

// One row: the network's name above its identifier, key and screen, and its reset.
AdSettingItem* SettingsRow(Engine::GameObject* table, int index, Engine::UIScrollView* view)
{
    const std::string name = "AdSettingItem" + std::to_string(index);
    Engine::GameObject* go = RowNode(name, table, index);
    RowBackdrop(name, go, view);
    auto* row = go->AddComponent<AdSettingItem>();
    row->NameLabel = WidgetKit::Label(name + "Name", go, 14, 300, 20, {-38, 12, 0}, kDepth + 3);
    // The controls fill the row with almost nothing to spare: the id spans -185 to -39, the key
    // -35 to 71, the screen 75 to 161 and the reset 162 to 190, where the backdrop ends. Widening
    // one means moving or narrowing its neighbours.
    row->AdIdInput = Field(name + "Id", go, -112, 146, "ad id");
    row->AdKeyInput = Field(name + "Key", go, 18, 106, "ad key");
    row->ScreenInput = Field(name + "Screen", go, 118, 86, "screen");
    row->ResetButton = SmallButton(name + "Reset", go, {0.35f, 0.4f, 0.5f, 1.0f}, 28, 44, {176, 0, 0}, "R", kDepth + 3);
    return row;
}

Engine::GameObject* BuildSettingsPanel(Engine::GameObject* uiRoot, Engine::GameObject* testerPanel)
{
    Engine::GameObject* panel = Panel("AdSettings", uiRoot, kPanelDepth + 2);
    WidgetKit::Label("AdSettingsTitle", panel, 24, 370, 36, {0, 322, 0}, kDepth + 2)->SetText("AD SETTINGS");
    auto* settings = panel->AddComponent<AdSettingTest>();
    settings->NameSelection.label = WidgetKit::Label("AdSettingsApp", panel, 16, 250, 30, {-60, 282, 0}, kDepth + 2);
    Engine::UIButton* next = SmallButton("AdSettingsNextApp", panel, {0.25f, 0.35f, 0.6f, 1.0f}, 110, 34,
                                         {130, 282, 0}, "NEXT APP", kDepth + 2);
    Engine::ObjectRef<AdSettingTest> self(settings);
    Engine::EventDelegate::Set(next->onClick, [self] {
        if (AdSettingTest* s = self.get()) {
            s->SelectNextName();
        }
    });
    // 10 * 52 + 16 = 536 units centred at -10 reach from 258 down to -278. That clears the NEXT
    // APP button, which ends at 265, and the bottom buttons, which start at -292; a list 20 units
    // taller would touch the first.
    const ScrollTable list = MakeScrollTable("AdSettingsTable", panel, -10, 10 * kRowH + 16, kPanelDepth + 2);
    settings->scrollView = list.view;
    settings->table = list.table;
    Engine::ObjectRef<Engine::UIScrollView> view(list.view);
    settings->AdSettingItemTemplate = [view](Engine::GameObject* parent, int index) {
        return SettingsRow(parent, index, view.get());
    };
    settings->ResetButton = SmallButton("AdSettingsReset", panel, {0.35f, 0.4f, 0.5f, 1.0f}, 150, 46, {-95, -315, 0},
                                        "RESET ALL", kDepth + 2);
    settings->DoneButton =
        SmallButton("AdSettingsDone", panel, WidgetKit::kPositive, 150, 46, {95, -315, 0}, "DONE", kDepth + 2);
    // The component is looked up on the panel object itself, where BuildTesterPanel puts it, so
    // testerPanel must be that panel and not null.
    settings->Tester = testerPanel->GetComponent<AdManagerTest>();
    return panel;
}

// ---------------------------------------------------------------- the video test panel

Engine::UILabel* VideoButton(const std::string& name, Engine::GameObject* panel, float y, const char* caption,
                             Engine::ObjectRef<Engine::UIButton>& button)
{
    Engine::UISprite* s =
        WidgetKit::Frame(name, panel, "Button", {0.25f, 0.35f, 0.6f, 1.0f}, 340, 70, {0, y, 0}, kDepth + 2);
    // The button goes out through the reference parameter and the label is the return value, so
    // one call fills both of the scene's fields for a network.
    button = WidgetKit::Clickable(s);
    Engine::UILabel* label = WidgetKit::Label(name + "Label", s->gameObject(), 18, 330, 62, {}, kDepth + 3);
    label->SetText(caption);
    return label;
}

Engine::GameObject* BuildVideoTests(Engine::GameObject* uiRoot, Engine::GameObject* settingsPanel)
{
    // Built by hand rather than with Panel(), which would give the taller 396 by 700 frame; the
    // steps and the widget depths are the same.
    Engine::GameObject* panel = WidgetKit::Node("VideoTests", uiRoot);
    panel->SetActive(false);
    panel->AddComponent<Engine::UIPanel>()->depth = kPanelDepth - 2;
    WidgetKit::ScreenFill("VideoTestsDim", panel, WidgetKit::kDim, kDepth);
    WidgetKit::Frame("VideoTestsFrame", panel, "WhiteSquare", {0.06f, 0.08f, 0.12f, 1.0f}, 400, 500, {}, kDepth + 1);
    WidgetKit::Label("VideoTestsTitle", panel, 30, 380, 44, {0, 200, 0}, kDepth + 2)->SetText("VIDEO TESTS");
    auto* tests = panel->AddComponent<VideoTestScene>();
    tests->ZaprButtonLbl = VideoButton("VideoTestsZapr", panel, 120, "ZAPR", tests->ZaprButton);
    tests->IronSourceButtonLbl = VideoButton("VideoTestsIron", panel, 40, "IRONSOURCE", tests->IronSourceButton);
    tests->AppNextButtonLbl = VideoButton("VideoTestsAppnext", panel, -40, "APPNEXT", tests->AppnextButton);
    Engine::UIButton* adSettings = SmallButton("VideoTestsAdSettings", panel, WidgetKit::kPositive, 160, 60,
                                               {-90, -170, 0}, "AD SETTINGS", kDepth + 2);
    tests->HomeButton =
        SmallButton("VideoTestsHome", panel, WidgetKit::kNegative, 160, 60, {90, -170, 0}, "HOME", kDepth + 2);
    Engine::ObjectRef<Engine::GameObject> ref(panel);
    Engine::ObjectRef<Engine::GameObject> settings(settingsPanel);
    // This panel closes before the settings open, so the two are not left on top of each other.
    // The handles are checked separately: if the settings panel is gone, this one still closes.
    Engine::EventDelegate::Set(adSettings->onClick, [ref, settings] {
        if (Engine::GameObject* p = ref.get()) {
            p->SetActive(false);
        }
        if (Engine::GameObject* s = settings.get()) {
            s->SetActive(true);
        }
    });
    return panel;
}

}  // namespace

Engine::GameObject* Attach(SettingsScript& settings, Engine::GameObject* uiRoot)
{
    Engine::GameObject* tester = BuildTesterPanel(uiRoot);
    Engine::GameObject* panel = BuildVideoTests(uiRoot, BuildSettingsPanel(uiRoot, tester));
    Engine::ObjectRef<Engine::GameObject> ref(panel);
    settings.ShowVideoTest = [ref] {
        // A panel that is already open is left alone, so calling the hook again changes nothing.
        if (Engine::GameObject* p = ref.get(); p && !p->activeSelf()) {
            p->SetActive(true);
        }
    };
    return panel;
}

#else

// The signature matches the developer build's, so callers compile unchanged in both, but they have
// to accept a null result.
Engine::GameObject* Attach(SettingsScript& /*settings*/, Engine::GameObject* /*uiRoot*/) { return nullptr; }

#endif

}  // namespace AdTesterEntry
