#pragma once
// Snaps a scroll view so that one child of this object (usually a grid of
// pages) ends in the middle of the window: when a drag ends it picks the
// child nearest to where the content is heading and springs there. onCenter
// hears which child was picked; onFinished runs once when the spring lands.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

#include <functional>

namespace Engine {

class UIScrollView;

class UICenterOnChild : public Component {
public:
    float springStrength = 8.0f;
    // Drags shorter than this (UI units) page to the next or previous child
    // instead of the nearest; 0 turns paging off.
    float nextPageThreshold = 0.0f;
    std::function<void()> onFinished;
    std::function<void(GameObject*)> onCenter;

    GameObject* centeredObject() const { return centered_.get(); }
    UIScrollView* scrollView() const { return view_.get(); }

    // Centres on the child nearest to the window's centre, minus the travel
    // still in the momentum.
    void Recenter();
    void CenterOn(Transform* target);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "UICenterOnChild"; }

private:
    void Attach();
    ObjectRef<UIScrollView> view_;
    ObjectRef<GameObject> centered_;
    bool started_ = false;
};

}  // namespace Engine
