#pragma once
// The ad tester panel of a developer build: one row per active ad item of
// the current application, lowest priority first, and an "all" row that acts
// through the facade on every network; results go to the log console.
// Main thread; `instance` is the panel that started last. Failure: none; a
// network without a wrapper answers nothing and its row stays unfetched.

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

class AdItem;

class AdManagerTest : public Engine::Component {
public:
    // Makes the row numbered `index` under `table` (the scene's row template).
    std::function<AdItem*(Engine::GameObject* table, int index)> AdItemTemplate;
    Engine::ObjectRef<Engine::UIScrollView> scrollView;
    Engine::ObjectRef<Engine::GameObject> table;
    std::vector<Engine::ObjectRef<AdItem>> AdItems;
    Engine::ObjectRef<AdItem> AdManagerItem;
    Engine::ObjectRef<Engine::UILabel> Title;
    Engine::ObjectRef<Engine::UIButton> ClearButton;
    Engine::ObjectRef<Engine::UIButton> BackButton;
    static inline AdManagerTest* instance = nullptr;

    void ShowItemList();
    void FetchAllProviders();
    void HandleConfigInit();
    void HandleConfigFetch();
    void ClearButtonTapped();
    // The "all" row shows exactly while the waterfall is on.
    void OnToggleChange(bool waterfall);

    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "AdManagerTest"; }
};
