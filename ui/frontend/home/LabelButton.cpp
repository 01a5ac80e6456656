#include "ui/frontend/home/LabelButton.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UISprite.h"

void LabelButton::Apply(const std::string& sprite, Engine::Color color)
{
    if (Engine::UIButton* button = Button.get()) {
        button->normalSprite = sprite;
        // The button shows its normal sprite on its own sprite widget.
        if (auto* s = button->gameObject()->GetComponent<Engine::UISprite>()) {
            s->SetSpriteName(sprite);
        }
    }
    if (Engine::UILabel* label = ButtonLabel.get()) {
        label->SetColor(color);
    }
}
