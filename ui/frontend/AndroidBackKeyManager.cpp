/*
 * Turns an Escape press into one action and keeps the stack of close buttons that the press may
 * use. Other scripts push entries through AddState; Update polls the key and hands a press to
 * BackKeyPressed, which tries its cases in order and stops at the first that applies. Closed
 * popups do not remove their own entries, so dead ones are cleared from the top only when a press
 * reaches the stack.
 */
#include "ui/frontend/AndroidBackKeyManager.h"

#include "ui/frontend/GameMessages.h"
#include "ui/frontend/PopupManager.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Input.h"
#include "platform/widgets/UIEventListener.h"
#include "run/RunServices.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"

#include <algorithm>
#include <string>

// The pointer is null until the first push and again after ClearStack, so each user has to test it
// before use.
std::unique_ptr<std::vector<AndroidBackKeyManager::Item>>& AndroidBackKeyManager::BackKeyStack()
{
    static std::unique_ptr<std::vector<Item>> stack;
    return stack;
}

// Items are compared by pointer, not by button: two items made for the same button both go on the
// stack.
void AndroidBackKeyManager::AddState(Item item)
{
    if (!item) {
        return;
    }
    auto& stack = BackKeyStack();
    if (!stack) {
        stack = std::make_unique<std::vector<Item>>();
    }
    if (std::find(stack->begin(), stack->end(), item) == stack->end()) {
        stack->push_back(std::move(item));
    }
}

// Returns a copy of the list, so a caller can walk it while the stack changes; the items
// themselves are shared.
std::vector<AndroidBackKeyManager::Item> AndroidBackKeyManager::Stack()
{
    const auto& stack = BackKeyStack();
    return stack ? *stack : std::vector<Item>{};
}

void AndroidBackKeyManager::ClearStack()
{
    BackKeyStack().reset();
}

void AndroidBackKeyManager::Update()
{
    if (logStack) {
        logStack = false;
        const auto items = Stack();
        // Walks from the top down and numbers the top 0: with three entries, i = 2 logs index 0
        // and i = 0 logs index 2. Testing before the decrement keeps the unsigned counter right
        // for an empty list.
        for (std::size_t i = items.size(); i-- > 0;) {
            const auto& item = items[i];
            Engine::Debug::Log("index :: " + std::to_string(items.size() - 1 - i) + "  NAME :: " +
                               (item->button ? item->button->gameObject()->name() : std::string("null")) +
                               " PARENT :: " + (item->Parent ? item->Parent->name() : std::string("null")));
        }
    }
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
        BackKeyPressed();
    }
}

void AndroidBackKeyManager::BackKeyPressed()
{
    PopupManager* popups = PopupManager::Instance;
    if (popups && popups->IsShowingLoading()) {
        popups->HideLoading();
        return;
    }
    // A set hook replaces the game's own state entirely; the fallback counts as not resuming when
    // there is no GameAttribute.
    const bool resuming = isResuming ? isResuming()
                                     : (GameAttribute::instance && GameAttribute::instance->isResuming);
    if (resuming) {
        if (pauseRun) {
            pauseRun();
        } else if (const auto& pause = RunServices::Get().pauseButtonTapped) {
            pause();
        }
        // The press is used up here even when neither pause action is set, so it never reaches a
        // popup behind the countdown.
        return;
    }
    if (auto& stack = BackKeyStack()) {
        // Stops at the first live entry, so dead ones beneath it stay for now. With A open below
        // closed B and C, this drops C and B and then presses A.
        while (!stack->empty() &&
               (!stack->back()->Parent || !stack->back()->Parent->activeInHierarchy())) {
            stack->pop_back();
        }
        if (!stack->empty()) {
            // A copy: the press may open another popup and push onto the stack.
            const Item top = stack->back();
            Engine::UIButton* button = top->button.get();
            if (!button) {
                // The popup is open but its button is gone: the press ends here instead of asking
                // to quit over an open popup.
                return;
            }
            if (top->hasListener) {
                auto* listener = button->gameObject()->GetComponent<Engine::UIEventListener>();
                if (listener && listener->onClick) {
                    listener->onClick(button->gameObject());
                }
            } else if (!button->onClick.empty() && button->onClick.front().callback) {
                button->onClick.front().callback();
            }
            return;
        }
    }
    const bool lost = isRunLost ? isRunLost()
                                : (GameManager::instance && GameManager::instance->m_GameState == GameState::Lose);
    // Reached only when no live entry is left; after a lost run the press does nothing.
    if (!lost) {
        ShowQuit();
    }
}

void AndroidBackKeyManager::ShowQuit()
{
    if (!PopupManager::Instance) {
        Engine::Debug::LogWarning("[AndroidBackKeyManager] no popup registry to ask about quitting");
        return;
    }
    PopupManager::Instance->ShowPopup("", kQuitTitle, kQuitMessage, GameMessages::YES(), GameMessages::NO(),
                                      [](bool quit) {
                                          if (quit) {
                                              Engine::Application::Quit();
                                          }
                                      });
}

void AndroidBackKeyManager::OnDestroy()
{
    // The stack is static and would otherwise carry this scene's entries into the next one.
    ClearStack();
}
