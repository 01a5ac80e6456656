#pragma once
// The row cell styles other than the leaderboard's: the plain and subtitled
// rows, a row with report and assess buttons, a row with a setup button or
// an accessory icon, and a selectable row. The three with buttons or a
// selection have a first-frame step of their own and so do not look up a
// collider (theirs is whatever the template set). Main thread only.

#include "ui/frontend/lists/InfiniteItemBehavior.h"

namespace Engine {
class GameObject;
class UITexture;
}  // namespace Engine

class InfiniteItemDefault : public InfiniteItemBehavior {
public:
    Engine::ObjectRef<Engine::UITexture> Image;
    std::string TypeName() const override { return "InfiniteItemDefault"; }
};

class InfiniteItemSubtitle : public InfiniteItemBehavior {
public:
    Engine::ObjectRef<Engine::UILabel> DetailTextLabel;
    Engine::ObjectRef<Engine::UITexture> Image;
    std::string TypeName() const override { return "InfiniteItemSubtitle"; }
};

class InfiniteItemButtonScript : public InfiniteItemBehavior {
public:
    Engine::ObjectRef<Engine::GameObject> ReportButton;
    Engine::ObjectRef<Engine::GameObject> AssessButton;
    void Start() override;
    std::string TypeName() const override { return "InfiniteItemButtonScript"; }
};

class InfiniteItemButtonTextScript : public InfiniteItemBehavior {
public:
    Engine::ObjectRef<Engine::GameObject> SetupButton;
    Engine::ObjectRef<Engine::GameObject> AccessoryIcon;
    void ShowSetupButton(bool value);
    void Start() override;
    std::string TypeName() const override { return "InfiniteItemButtonTextScript"; }
};

class InfiniteSelectableItemScript : public InfiniteItemBehavior {
public:
    Engine::ObjectRef<Engine::GameObject> SelectedIcon;
    bool IsSelected() const { return _IsSelected; }
    void SetIsSelected(bool value);
    void ToggleSelection() { SetIsSelected(!_IsSelected); }
    void Start() override;
    std::string TypeName() const override { return "InfiniteSelectableItemScript"; }

private:
    bool _IsSelected = false;
};
