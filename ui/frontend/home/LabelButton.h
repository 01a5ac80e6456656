#pragma once
// A two-state tab button: the selected and unselected sprite of its button
// and colour of its caption (the leaderboard's tabs). Main thread; a missing
// button or label is skipped.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"

#include <string>

class LabelButton : public Engine::Component {
public:
    Engine::ObjectRef<Engine::UIButton> Button;
    Engine::ObjectRef<Engine::UILabel> ButtonLabel;
    std::string SelectedSpriteName;
    std::string UnselectedSpriteName;
    Engine::Color SelectedColor = Engine::Color::white();
    Engine::Color UnselectedColor = Engine::Color::white();

    void SetSelected() { Apply(SelectedSpriteName, SelectedColor); }
    void SetUnSelected() { Apply(UnselectedSpriteName, UnselectedColor); }

    std::string TypeName() const override { return "LabelButton"; }

private:
    void Apply(const std::string& sprite, Engine::Color color);
};
