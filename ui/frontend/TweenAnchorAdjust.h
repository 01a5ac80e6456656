#pragma once
// Keeps a toast's frame as large as the widget it follows (its text): each
// size change of that widget resizes the frame and moves its hidden place.
// It takes the widget's one size-change slot. Main thread. Failure: none; a
// missing widget or toast is skipped.

#include "ui/run/NotificationToastScript.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UIWidget.h"

class TweenAnchorAdjust : public Engine::Component {
public:
    Engine::ObjectRef<Engine::UIWidget> AnchorWidget;
    Engine::ObjectRef<NotificationToastScript> tweenWidget;

    void HandleOnDimensionsChanged();

    void Awake() override;
    void Start() override;
    std::string TypeName() const override { return "TweenAnchorAdjust"; }
};
