#pragma once
// Shorthands for screens built in code: child objects with a widget on
// them, placed above everything already under a panel. Main thread only;
// a null parent makes a root object.

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"

#include <string>
#include <string_view>

namespace Engine {

class UILabel;
class UISprite;
class UIWidget;

namespace UITools {

GameObject* AddChild(GameObject* parent, std::string name = "GameObject", Vector3 localPosition = {});

// One more than the deepest widget under the parent's panel.
int CalculateNextDepth(GameObject* parent);

template <class T>
T* AddWidget(GameObject* parent, std::string name, int width, int height, Vector3 localPosition = {})
{
    GameObject* go = AddChild(parent, std::move(name), localPosition);
    const int depth = CalculateNextDepth(parent);
    T* w = go->AddComponent<T>();
    w->SetDimensions(width, height);
    w->SetDepth(depth);
    return w;
}

// A sprite of an atlas at its picture's size.
UISprite* AddSprite(GameObject* parent, std::string_view atlas, std::string_view sprite, Vector3 localPosition = {});
UILabel* AddLabel(GameObject* parent, std::string_view text, int fontSize, int width, int height,
                  Vector3 localPosition = {});

}  // namespace UITools
}  // namespace Engine
