/*
 * Builds child objects and widgets in code. AddSprite and AddLabel create theirs through
 * AddWidget, which takes its depth from CalculateNextDepth before the new widget exists, then fill
 * in the content.
 */
#include "platform/widgets/UITools.h"

#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UIWidget.h"

#include <algorithm>
#include <climits>

namespace Engine::UITools {

GameObject* AddChild(GameObject* parent, std::string name, Vector3 localPosition)
{
    GameObject* go = GameObject::Create(std::move(name), parent ? &parent->transform() : nullptr);
    go->transform().SetLocalPosition(localPosition);
    // A child takes its parent's layer; a root object keeps the one it was created with.
    if (parent) {
        go->SetLayer(parent->layer());
    }
    return go;
}

int CalculateNextDepth(GameObject* parent)
{
    if (!parent) {
        return 0;
    }
    // Count within the panel the new widget will draw in.
    GameObject* scope = parent;
    if (auto* p = parent->GetComponentInParent<UIPanel>()) {
        scope = p->gameObject();
    }
    // INT_MIN marks that no widget was found, which keeps negative depths usable: a deepest widget
    // at -5 gives -4, while no widgets give 0.
    int deepest = INT_MIN;
    for (UIWidget* w : scope->GetComponentsInChildren<UIWidget>(true)) {
        deepest = std::max(deepest, w->depth());
    }
    return deepest == INT_MIN ? 0 : deepest + 1;
}

UISprite* AddSprite(GameObject* parent, std::string_view atlas, std::string_view sprite, Vector3 localPosition)
{
    // The 2 by 2 size is provisional. MakePixelPerfect takes the sprite's size, so it must follow
    // the atlas and name; if the sprite isn't found, that size isn't applied.
    auto* s = AddWidget<UISprite>(parent, std::string(sprite), 2, 2, localPosition);
    s->SetAtlas(atlas);
    s->SetSpriteName(sprite);
    s->MakePixelPerfect();
    return s;
}

UILabel* AddLabel(GameObject* parent, std::string_view text, int fontSize, int width, int height,
                  Vector3 localPosition)
{
    auto* l = AddWidget<UILabel>(parent, "Label", width, height, localPosition);
    l->SetFontSize(fontSize);
    l->SetText(text);
    return l;
}

}  // namespace Engine::UITools
