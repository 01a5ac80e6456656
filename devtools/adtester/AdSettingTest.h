#pragma once
// The ad settings panel of a developer build: one row per active ad item of
// the current application, a choice of application by name (rows rebuilt
// when the current application changes), a reset of every row, and Done,
// which hands over to the ad tester panel with the chosen settings.
// Main thread. Failure: none; an unknown name or the current one changes nothing.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class UIButton;
class UILabel;
class UIScrollView;
}  // namespace Engine

class AdManagerTest;
class AdSettingItem;

class AdSettingTest : public Engine::Component {
public:
    // Seconds after the start at which the list is moved to its start once more.
    static constexpr float kRepositionSeconds = 0.5f;

    // The application names to choose from, and the chosen one.
    struct NameList {
        std::vector<std::string> items;
        std::string value;
        Engine::ObjectRef<Engine::UILabel> label;  // shows the value; optional
    };

    Engine::ObjectRef<Engine::UIScrollView> scrollView;
    Engine::ObjectRef<Engine::GameObject> table;
    // Makes the row numbered `index` under `table` (the scene's row template).
    std::function<AdSettingItem*(Engine::GameObject* table, int index)> AdSettingItemTemplate;
    std::vector<Engine::ObjectRef<AdSettingItem>> AdItems;
    NameList NameSelection;
    Engine::ObjectRef<Engine::UIButton> ResetButton;
    Engine::ObjectRef<Engine::UIButton> DoneButton;
    // The tester Done hands over to; unset: the tester that started last.
    Engine::ObjectRef<AdManagerTest> Tester;

    void PopulatePopupList();
    void ShowItemList();
    void Reposition();
    void ResetButtonTapped();
    void DoneButtonTapped();
    void RemovedAllChildInTable();
    // The name selection's value changed.
    void OnNameChanged();
    void LoadAdSettings(const std::string& appName);
    // Sets the name selection's value, as a pick in the list does.
    void SelectName(const std::string& name);
    // The next name of the list, after the chosen one (the scene's one-button list).
    void SelectNextName();

    void Start() override;
    void Update() override;
    std::string TypeName() const override { return "AdSettingTest"; }

private:
    float repositionIn_ = -1;
};
