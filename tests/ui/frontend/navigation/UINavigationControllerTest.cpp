// UINavigationController with UIPanelController: pushing, the three pops,
// payloads, and the names it refuses.
#include "ui/frontend/navigation/UINavigationController.h"
#include "ui/frontend/navigation/UIPanelController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIRoot.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;

// A panel that records what the controller tells it. The payload must be empty or hold a
// std::string: any_cast throws on another type, and a bare literal would be stored as a const
// char*.
struct PayloadPanel : UIPanelController {
    void OnPanelPushed(const std::any& payload) override
    {
        pushed = true;
        received = payload.has_value() ? std::any_cast<std::string>(payload) : "none";
    }
    // Records whether the UIPanel could already be reached at waking time, not merely that waking
    // happened.
    void OnAwake() override { awoke = panel() != nullptr; }
    std::string TypeName() const override { return "PayloadPanel"; }
    bool pushed = false;
    bool awoke = false;
    std::string received;
};

class UINavigationControllerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        for (const char* name : {"Root", "A", "B", "C"}) {
            // The lambda keeps only the pointer `name`, which stays valid because it points to a
            // string literal. UIPanel is added before PayloadPanel so that it is there when the
            // latter wakes.
            Engine::Templates::Register(name, [name] {
                GameObject* go = GameObject::Create(name);
                go->AddComponent<Engine::UIPanel>();
                go->AddComponent<PayloadPanel>();
                return go;
            });
        }
        // Has neither a UIPanel nor a panel controller: the template that the stack must refuse
        // even though its name is known.
        Engine::Templates::Register("Plain", [] { return GameObject::Create("Plain"); });
    }
    void TearDown() override
    {
        Engine::Templates::Clear();
        EngineFixture::TearDown();
    }

    // Makes a stack that already shows its root. The object stays inactive until the templates and
    // the root's name are set, because the controller needs both when it wakes.
    UINavigationController* Make()
    {
        GameObject* ui = GameObject::Create("UIRoot");
        ui->SetActive(false);
        ui->AddComponent<Engine::UIRoot>();
        auto* stack = ui->AddComponent<UINavigationController>();
        for (const char* name : {"Root", "A", "B", "C", "Plain"}) {
            GameObject* t = Engine::Instantiate(name);
            // These instances serve as patterns to copy, so they are hidden and aren't themselves
            // on the stack.
            t->SetActive(false);
            stack->panelTemplates.emplace_back(t);
        }
        stack->rootPanelName = "Root";
        ui->SetActive(true);
        return stack;
    }
    // Keeps the order of the pop's result, so the tests can check that the top panel comes first.
    static std::vector<std::string> Names(const std::vector<GameObject*>& panels)
    {
        std::vector<std::string> out;
        for (const GameObject* p : panels) {
            out.push_back(p->name());
        }
        return out;
    }
};

}  // namespace

TEST_F(UINavigationControllerTest, OnlyTheTopPanelShowsAndEachPushHearsItsPayload)
{
    UINavigationController* stack = Make();
    GameObject* root = stack->rootPanel();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform().parent(), &stack->transform());
    // `received` starts empty, so "none" proves that the root was pushed too, just without a
    // payload.
    EXPECT_EQ(root->GetComponent<PayloadPanel>()->received, "none");
    GameObject* a = stack->PushPanel("A", std::string("level 3"));
    ASSERT_NE(a, nullptr);
    auto* controller = a->GetComponent<PayloadPanel>();
    EXPECT_EQ(controller->received, "level 3");
    EXPECT_TRUE(controller->awoke);
    EXPECT_EQ(controller->navigationController(), stack);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(a->activeSelf());
    // A panel's own back button pops its stack.
    controller->PopPanel();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(stack->topPanel(), root);
}

TEST_F(UINavigationControllerTest, PopsGoBackToANamedPanelOrTheRootTopFirst)
{
    UINavigationController* stack = Make();
    GameObject* a = stack->PushPanel("A");
    stack->PushPanel("B");
    stack->PushPanel("C");
    // The named panel is the one that stays: it isn't in the result and it shows again.
    EXPECT_EQ(Names(stack->PopToPanel("A")), (std::vector<std::string>{"C", "B"}));
    EXPECT_TRUE(a->activeSelf());
    stack->PushPanel("B");
    stack->PushPanel("C");
    EXPECT_EQ(Names(stack->PopToRootPanel()), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_TRUE(stack->rootPanel()->activeSelf());
    // The same template twice: the pop stops at the upper one.
    stack->PushPanel("A");
    GameObject* upper = stack->PushPanel("A");
    stack->PushPanel("B");
    EXPECT_EQ(Names(stack->PopToPanel("A")), (std::vector<std::string>{"B"}));
    EXPECT_EQ(stack->topPanel(), upper);
    // Known but not on the stack: everything above the root goes.
    EXPECT_EQ(stack->PopToPanel("C").size(), 2u);
    EXPECT_EQ(stack->depth(), 1u);
    Frames(1);
}

TEST_F(UINavigationControllerTest, UnknownNamesAndPanellessTemplatesAreRefusedAndTheRootStays)
{
    UINavigationController* stack = Make();
    for (const char* name : {"", "Plain", "Nowhere"}) {
        EXPECT_EQ(stack->PushPanel(name), nullptr) << name;
        // Unlike "C" above, which has a usable template, these names leave the stack as it is and
        // don't send it back to the root.
        EXPECT_TRUE(stack->PopToPanel(name).empty()) << name;
    }
    EXPECT_EQ(stack->depth(), 1u);
    // With only the root left, a pop returns null and the root stays active.
    EXPECT_EQ(stack->PopPanel(), nullptr) << "the root is never popped";
    EXPECT_TRUE(stack->rootPanel()->activeSelf());
}
