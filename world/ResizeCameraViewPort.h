#pragma once
// Keeps its camera out of the screen's notches and rounded corners: when
// created, the camera draws into the screen's safe area only. Main thread
// only. Nothing fails: without a camera on its object it only logs the area.

#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"

#include <string>

class ResizeCameraViewPort : public Engine::Component {
public:
    // "safe area " and the rectangle, as the log shows it.
    static std::string Describe(const Engine::Rect& safeArea);

    void Awake() override;
    std::string TypeName() const override { return "ResizeCameraViewPort"; }
};
