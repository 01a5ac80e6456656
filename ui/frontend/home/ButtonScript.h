#pragma once
// Holds a button's icon and caption so a screen can reach them (the revive
// panel writes its price in the caption). No behaviour of its own. Main
// thread; either reference may be null.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"

class ButtonScript : public Engine::Component {
public:
    Engine::ObjectRef<Engine::UISprite> IconSprite;
    Engine::ObjectRef<Engine::UILabel> ButtonLabel;

    std::string TypeName() const override { return "ButtonScript"; }
};
