#pragma once
// Turns its object with one finger: sideways movement about the world's
// vertical axis, up and down movement about its sideways axis, each when
// allowed, and a short eased turn on after the finger lifts while only one
// axis is allowed. Main thread only. Nothing fails: other than one touch,
// nothing turns.

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

#include <string>

class RotateMapScript : public Engine::Component {
public:
    float verticalRotationFactor = 0.3f;
    float horizontalRotationFactor = -0.6f;
    Engine::Vector2 degrees{5.0f, 3.0f};
    bool allowHorizontal = false;
    bool allowVertical = true;
    float easeFactor = 2.0f;

    bool mPressed = false;
    bool shouldEase = false;
    float easeTime = 0.0f;
    bool vertical = false;
    bool horizontal = false;
    bool isMovingUp = false;
    bool isMovingRight = false;

    void Update() override;
    std::string TypeName() const override { return "RotateMapScript"; }

private:
    void Ease();
};
