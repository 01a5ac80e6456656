#pragma once
// The free gift popup: one gift of a catalogue item with its picture, a
// header and a message; the button grants it and closes the popup. The
// popup registry opens it (it works out the amount and the texts). A daily
// gift also counts itself and, once taken, marks the day's reward as
// collected. Main thread. Failure: none; missing widgets are skipped, an
// element that grants nothing closes the popup all the same.

#include "ui/frontend/PopupManager.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class GameElement;

// What the gift needs of the missions above the economy: a "skipmission"
// gift skips the level mission now current. Unset or none: nothing to skip.
struct FreeGiftServices {
    std::function<std::optional<std::string>()> currentMissionId;

    static FreeGiftServices& Get();
};

class DailyFreeGiftScript : public Engine::Component, public IFreeGiftPopup {
public:
    Engine::ObjectRef<Engine::GameObject> Button;
    Engine::ObjectRef<Engine::UISprite> FreeGiftSprite;
    Engine::ObjectRef<Engine::UILabel> MessageLabel;
    Engine::ObjectRef<Engine::UILabel> HeaderLabel;

    void Show(const std::shared_ptr<GameElement>& element, std::string_view msg, std::string_view header, int value,
              bool isDaily) override;
    void ButtonTapped(Engine::GameObject* button);
    bool IsShowing() const { return gameObject()->activeInHierarchy(); }

    const std::shared_ptr<GameElement>& GiftElement() const { return _gameElement; }
    int ElementValue = 0;
    bool isDailyReward = false;

    void Start() override;
    std::string TypeName() const override { return "DailyFreeGiftScript"; }

private:
    void BindButton();

    std::shared_ptr<GameElement> _gameElement;
    bool bound_ = false;
};
