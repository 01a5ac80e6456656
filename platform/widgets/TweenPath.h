#pragma once
// Moves an object along a smooth curve through its points (a Catmull-Rom
// spline: it passes through every point), local or world space. Fewer than
// two points hold the object at the one point there is.

#include "platform/engine/Vector3.h"
#include "platform/widgets/UITweener.h"

#include <vector>

namespace Engine {

class TweenPath : public UITweener {
public:
    std::vector<Vector3> points;
    bool worldSpace = false;

    // The point on the curve at 0..1 (equal time per segment).
    Vector3 Evaluate(float factor) const;

    static TweenPath* Begin(GameObject* object, float duration, std::vector<Vector3> points, bool worldSpace = false);

    std::string TypeName() const override { return "TweenPath"; }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace Engine
