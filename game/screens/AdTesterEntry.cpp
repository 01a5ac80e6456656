#include "game/screens/AdTesterEntry.h"

#include "ui/frontend/settings/SettingsScript.h"

#if defined(KODRAN_DEVELOPER_BUILD)
#include "devtools/VideoTestScene.h"
#include "devtools/adtester/AdItem.h"
#include "devtools/adtester/AdLogConsole.h"
#include "devtools/adtester/AdManagerTest.h"
#include "game/screens/WidgetKit.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UISprite.h"

#include <string>
#endif

namespace AdTesterEntry {

#if defined(KODRAN_DEVELOPER_BUILD)

namespace {

// Over the settings screen and its credits.
constexpr int kDepth = 500;

Engine::GameObject* BuildPanel(Engine::GameObject* uiRoot)
{
    Engine::GameObject* panel = WidgetKit::Node("VideoTests", uiRoot);
    panel->SetActive(false);
    WidgetKit::ScreenFill("VideoTestsDim", panel, WidgetKit::kDim, kDepth);
    WidgetKit::Frame("VideoTestsFrame", panel, "PanelFrame", WidgetKit::kPopupFrame, 440, 360, {}, kDepth + 1);
    Engine::UILabel* title = WidgetKit::Label("VideoTestsTitle", panel, 30, 400, 44, {0, 140, 0}, kDepth + 2);
    title->SetText("AD TESTER");
    Engine::UILabel* status = WidgetKit::Label("VideoTestsStatus", panel, 24, 400, 180, {0, 10, 0}, kDepth + 2);
    Engine::UISprite* close =
        WidgetKit::Frame("VideoTestsClose", panel, "Button", WidgetKit::kNegative, 160, 64, {100, -130, 0}, kDepth + 2);
    close->gameObject()->AddComponent<Engine::UICollider>();
    close->gameObject()->AddComponent<Engine::UIButton>();
    Engine::UILabel* caption = WidgetKit::Label("VideoTestsCloseLabel", close->gameObject(), 26, 150, 56, {}, kDepth + 3);
    caption->SetText("CLOSE");
    Engine::ObjectRef<Engine::GameObject> ref(panel);
    Engine::UIEventListener::Get(close->gameObject())->onClick = [ref](Engine::GameObject*) {
        if (Engine::GameObject* p = ref.get()) {
            p->SetActive(false);
        }
    };
    panel->AddComponent<VideoTestScene>()->StatusLabel = status;
    return panel;
}

// ---------------------------------------------------------------- the networks panel

// The UI root shows about 400 by 720 units on a phone: the panel is laid out in those.
constexpr int kRowH = 64;
constexpr int kFirstRowY = 250;

Engine::UIButton* SmallButton(const std::string& name, Engine::GameObject* parent, Engine::Color color, int w, int h,
                              Engine::Vector3 at, const char* text, int depth)
{
    Engine::UISprite* s = WidgetKit::Frame(name, parent, "Button", color, w, h, at, depth);
    Engine::UIButton* button = WidgetKit::Clickable(s);
    WidgetKit::Label(name + "Label", s->gameObject(), 16, w - 6, h - 8, {}, depth + 1)->SetText(text);
    return button;
}

// One row: the network's name, then init, fetch and show with their status words under them.
AdItem* Row(Engine::GameObject* table, int index, const std::string& name)
{
    Engine::GameObject* go = WidgetKit::Node(name, table);
    go->transform().SetLocalPosition({0, static_cast<float>(kFirstRowY - index * kRowH), 0});
    auto* row = go->AddComponent<AdItem>();
    row->BG = WidgetKit::Frame(name + "BG", go, "WhiteSquare", WidgetKit::kPopupFrame, 380, kRowH - 6, {}, kDepth + 2);
    row->NameLabel = WidgetKit::Label(name + "Name", go, 15, 120, 40, {-128, 0, 0}, kDepth + 3);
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
        part.button = SmallButton(name + part.caption, go, {0.25f, 0.35f, 0.6f, 1.0f}, 70, 30, {part.x, 10, 0},
                                  part.caption, kDepth + 3);
        part.status = WidgetKit::Label(name + part.caption + "Status", go, 12, 76, 18, {part.x, -17, 0}, kDepth + 3);
        part.status->SetText(part.word);
    }
    return row;
}

Engine::GameObject* BuildNetworksPanel(Engine::GameObject* uiRoot)
{
    Engine::GameObject* panel = WidgetKit::Node("AdTester", uiRoot);
    panel->SetActive(false);
    WidgetKit::ScreenFill("AdTesterDim", panel, WidgetKit::kDim, kDepth);
    WidgetKit::Frame("AdTesterFrame", panel, "WhiteSquare", {0.06f, 0.08f, 0.12f, 1.0f}, 396, 700, {}, kDepth + 1);
    auto* tester = panel->AddComponent<AdManagerTest>();
    tester->Title = WidgetKit::Label("AdTesterTitle", panel, 24, 370, 40, {0, 318, 0}, kDepth + 2);
    Engine::GameObject* table = WidgetKit::Node("AdTesterTable", panel);
    tester->table = table;
    tester->AdItemTemplate = [](Engine::GameObject* parent, int index) {
        return Row(parent, index + 1, "AdItem" + std::to_string(index));
    };
    AdItem* all = Row(table, 0, "AllNetworks");
    all->provider = "all";
    all->NameLabel->SetText("ALL (WATERFALL)");
    tester->AdManagerItem = all;

    auto* console = WidgetKit::Node("AdLogConsole", panel)->AddComponent<AdLogConsole>();
    console->textList = WidgetKit::Label("AdLogText", console->gameObject(), 12, 376, 200, {0, -175, 0}, kDepth + 2);
    tester->ClearButton = SmallButton("AdTesterClear", panel, {0.35f, 0.4f, 0.5f, 1.0f}, 110, 46, {-125, -315, 0}, "CLEAR",
                                      kDepth + 2);
    Engine::UIButton* waterfall = SmallButton("AdTesterWaterfall", panel, WidgetKit::kPositive, 120, 46,
                                              {0, -315, 0}, "WATERFALL", kDepth + 2);
    Engine::UIButton* close = SmallButton("AdTesterClose", panel, WidgetKit::kNegative, 110, 46, {125, -315, 0},
                                          "CLOSE", kDepth + 2);
    Engine::ObjectRef<Engine::GameObject> ref(panel);
    Engine::ObjectRef<AdManagerTest> self(tester);
    Engine::EventDelegate::Set(waterfall->onClick, [self] {
        if (AdManagerTest* t = self.get(); t && t->AdManagerItem) {
            t->OnToggleChange(!t->AdManagerItem->gameObject()->activeSelf());
        }
    });
    Engine::EventDelegate::Set(close->onClick, [ref] {
        if (Engine::GameObject* p = ref.get()) {
            p->SetActive(false);
        }
    });
    return panel;
}

// The video tests' way on to every network's row.
void AddNetworksButton(Engine::GameObject* videoTests, Engine::GameObject* networks)
{
    Engine::UIButton* open = SmallButton("VideoTestsNetworks", videoTests, WidgetKit::kPositive, 180, 64,
                                         {-100, -130, 0}, "ALL NETWORKS", kDepth + 2);
    Engine::ObjectRef<Engine::GameObject> tests(videoTests);
    Engine::ObjectRef<Engine::GameObject> ref(networks);
    Engine::EventDelegate::Set(open->onClick, [tests, ref] {
        Engine::GameObject* panel = ref.get();
        if (!panel) {
            return;
        }
        if (Engine::GameObject* t = tests.get()) {
            t->SetActive(false);
        }
        panel->SetActive(true);
        auto* tester = panel->GetComponent<AdManagerTest>();
        if (tester && tester->AdItems.empty()) {
            tester->ShowItemList();
        }
    });
}

}  // namespace

Engine::GameObject* Attach(SettingsScript& settings, Engine::GameObject* uiRoot)
{
    Engine::GameObject* panel = BuildPanel(uiRoot);
    AddNetworksButton(panel, BuildNetworksPanel(uiRoot));
    Engine::ObjectRef<Engine::GameObject> ref(panel);
    // The settings screen only shows the panel; the tester runs itself.
    settings.ShowVideoTest = [ref] {
        if (Engine::GameObject* p = ref.get(); p && !p->activeSelf()) {
            p->SetActive(true);
        }
    };
    return panel;
}

#else

Engine::GameObject* Attach(SettingsScript& /*settings*/, Engine::GameObject* /*uiRoot*/) { return nullptr; }

#endif

}  // namespace AdTesterEntry
