/*
 * Shows a panel stack being pushed and popped without any input. Build registers a maker for each
 * entry of kPanels, puts one hidden copy of each on an inactive shelf and gives those copies to
 * the navigation controller as its templates. Walker then drives the controller on a timer, and
 * CaptionPanel writes the payload of each push into the panel's label. The names in kPanels tie it
 * together: the templates, the root panel and the pushes in Walker must all use the same ones.
 */
#include "game/prototypes/NavigationPrototype.h"

#include "game/screens/WidgetKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIRoot.h"
#include "ui/frontend/navigation/UINavigationController.h"
#include "ui/frontend/navigation/UIPanelController.h"

#include <any>
#include <array>
#include <string>

namespace NavigationPrototype {
namespace {

using Engine::Color;
using Engine::GameObject;

struct PanelLook {
    const char* name;
    Color colour;
};
constexpr std::array<PanelLook, 3> kPanels = {{
    {"Menu", {0.12f, 0.2f, 0.4f, 1.0f}},
    {"List", {0.15f, 0.4f, 0.22f, 1.0f}},
    {"Detail", {0.45f, 0.2f, 0.15f, 1.0f}},
}};

// Writes what it was pushed with into its caption, so the screenshot shows
// the payload arrived.
class CaptionPanel : public UIPanelController {
public:
    Engine::ObjectRef<Engine::UILabel> caption;
    void OnPanelPushed(const std::any& payload) override
    {
        if (Engine::UILabel* label = caption.get()) {
            // The pointer form of any_cast gives null for an empty payload or another type instead
            // of throwing, and the caption is then the panel's name alone. With a payload it
            // reads, for example, "List", a line break and "pushed from Menu".
            const auto* text = std::any_cast<std::string>(&payload);
            label->SetText(gameObject()->name() + (text ? "\n" + *text : std::string()));
        }
    }
    std::string TypeName() const override { return "CaptionPanel"; }
};

// Walks the stack: push, push, pop, pop to the root, one step a second.
class Walker : public Engine::Component {
public:
    Engine::ObjectRef<UINavigationController> stack;
    void Update() override
    {
        UINavigationController* s = stack.get();
        if (!s) {
            return;
        }
        elapsed_ += Engine::Time::unscaledDeltaTime;
        if (elapsed_ < kStepSeconds) {
            return;
        }
        elapsed_ = 0.0f;
        // The step is raised before the case runs, so the fifth tick lands in default, does
        // nothing but reset it to 0, and leaves the root on show for one extra step before the
        // walk repeats.
        switch (step_++) {
        // The payload must be a std::string: a bare literal would be stored as a const char* and
        // CaptionPanel's cast would not find it.
        case 0: s->PushPanel("List", std::string("pushed from Menu")); break;
        case 1: s->PushPanel("Detail", std::string("item 3 of the list")); break;
        case 2: s->PopPanel(); break;
        case 3: s->PopToRootPanel(); break;
        default: step_ = 0; break;
        }
    }
    std::string TypeName() const override { return "Walker"; }

private:
    float elapsed_ = 0.0f;
    int step_ = 0;
};

GameObject* MakePanel(const PanelLook& look)
{
    GameObject* panel = GameObject::Create(look.name);
    panel->AddComponent<Engine::UIPanel>();
    WidgetKit::ScreenFill("Backdrop", panel, look.colour, 0);
    Engine::UILabel* caption = WidgetKit::Label("Caption", panel, 40, Color::white(), 2);
    WidgetKit::AnchorToScreen(caption, 0.0f, 20, 0.4f, 0, 1.0f, -20, 0.6f, 0);
    // This text stands until a push replaces it.
    caption->SetText(look.name);
    panel->AddComponent<CaptionPanel>()->caption = caption;
    return panel;
}

}  // namespace

void Build()
{
    for (const PanelLook& look : kPanels) {
        const std::string name = std::string("PrototypePanel_") + look.name;
        if (!Engine::Templates::Has(name)) {
            // The maker keeps a reference to its kPanels entry, which is good after the loop
            // because the array has static storage.
            Engine::Templates::Register(name, [&look] { return MakePanel(look); });
        }
    }
    GameObject* ui = GameObject::Create("UIRoot");
    // The object stays inactive until panelTemplates and rootPanelName are filled, so the
    // controller goes live with both in place.
    ui->SetActive(false);
    ui->AddComponent<Engine::UIRoot>();
    auto* stack = ui->AddComponent<UINavigationController>();
    // The templates are live objects kept hidden off the root.
    GameObject* shelf = GameObject::Create("Templates");
    shelf->SetActive(false);
    for (const PanelLook& look : kPanels) {
        GameObject* t = Engine::Instantiate(std::string("PrototypePanel_") + look.name);
        t->transform().SetParent(&shelf->transform(), false);
        // Drops the registry prefix, because the pushes and the captions use the plain panel name.
        t->SetName(look.name);
        stack->panelTemplates.emplace_back(t);
    }
    stack->rootPanelName = kPanels.front().name;
    ui->SetActive(true);
    ui->AddComponent<Walker>()->stack = stack;
}

}  // namespace NavigationPrototype
