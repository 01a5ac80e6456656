#include "game/screens/AdTesterEntry.h"

#include "ui/frontend/settings/SettingsScript.h"

#if defined(KODRAN_DEVELOPER_BUILD)
#include "devtools/VideoTestScene.h"
#include "game/screens/WidgetKit.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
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
        WidgetKit::Frame("VideoTestsClose", panel, "Button", WidgetKit::kNegative, 160, 64, {0, -130, 0}, kDepth + 2);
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

}  // namespace

Engine::GameObject* Attach(SettingsScript& settings, Engine::GameObject* uiRoot)
{
    Engine::GameObject* panel = BuildPanel(uiRoot);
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
