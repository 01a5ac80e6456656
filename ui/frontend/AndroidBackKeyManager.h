#pragma once
// The back key (Escape): one per scene, it watches the key every frame and
// on a press, first match wins: hides the loading label; pauses a run that
// is counting down to resume; presses the close button of the topmost popup
// still open; otherwise asks whether to quit (not after a lost run). The
// stack is process-wide and emptied when the manager is destroyed. Main
// thread. Failure: none; missing links are skipped.
//
// Invariant: an entry stays on the stack after its button was pressed and is
// dropped only at a later press, once its popup is no longer active.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UIButton.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class AndroidBackKeyManager : public Engine::Component {
public:
    static constexpr std::string_view kQuitTitle = "Alert";
    static constexpr std::string_view kQuitMessage = "Do you want to exit the game?";

    struct BackKeyStackItem {
        BackKeyStackItem(Engine::UIButton* b, bool hasEventListener, Engine::GameObject* parent)
            : button(b), Parent(parent), hasListener(hasEventListener)
        {
        }
        Engine::ObjectRef<Engine::UIButton> button;
        // The popup or panel that owns the button: the entry is live while
        // it is active in the scene.
        Engine::ObjectRef<Engine::GameObject> Parent;
        bool hasListener = true;
    };
    using Item = std::shared_ptr<BackKeyStackItem>;

    // Write the stack to the log once, on the next frame.
    bool logStack = false;

    // What the key asks of the run, so the stack needs no run controller of
    // its own. Unset: the run state's resume countdown; the run services'
    // pause; the run controller's game state.
    std::function<bool()> isResuming;
    std::function<void()> pauseRun;
    std::function<bool()> isRunLost;

    // Pushes the item unless that very item is already on the stack.
    static void AddState(Item item);
    // The stack, bottom first (empty before the first push).
    static std::vector<Item> Stack();
    static void ClearStack();

    void BackKeyPressed();
    void ShowQuit();

    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "AndroidBackKeyManager"; }

private:
    static std::unique_ptr<std::vector<Item>>& BackKeyStack();
};
