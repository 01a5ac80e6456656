#pragma once
// The angle of a swipe, as the swipe classifier reads it: the arctangent of
// the rise over the run, in degrees, so [-90, 90] with left and right not
// told apart. A vertical line gives +-90; two equal points give NaN, which
// fails every comparison the classifier makes. Pure; any thread.

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

class CalculateAngle : public Engine::Component {
public:
    static float GetAngle(Engine::Vector3 fromPosition, Engine::Vector3 toPosition);
    static float RadianToDegrees(float angle);

    std::string TypeName() const override { return "CalculateAngle"; }
};
