#pragma once
// A two-button notice: the one-button notice with a negative button that
// answers false. Same opening, closing and failure rules. Main thread.

#include "ui/frontend/SingleButtonPopupScript.h"

class CommonPopupScript : public SingleButtonPopupScript {
public:
    Engine::ObjectRef<Engine::GameObject> NegativeButton;

    void CancelButtonTapped(Engine::GameObject* button);
    void BindButtons() override;
    std::string TypeName() const override { return "CommonPopupScript"; }
};
