#pragma once
// A scroll panel whose middle child, after every drag, glide or snap, grows
// to 1.2 times its size; a child once grown keeps its size. Main thread
// only. Nothing fails: without children nothing grows.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class UICenterOnChild;
class UIGrid;
class UIScrollView;
}  // namespace Engine

class Carousel : public Engine::Component {
public:
    static constexpr float kCentredScale = 1.2f;

    Engine::ObjectRef<Engine::UIScrollView> scrollview;
    Engine::ObjectRef<Engine::UIGrid> grid;
    Engine::ObjectRef<Engine::UICenterOnChild> CenterOn;
    bool ShouldScaleCenteredChild = true;
    std::vector<Engine::ObjectRef<Engine::GameObject>> ScrollViewChildObjects;

    int GetCenteredChildIndex() const;
    void DragFinished();
    void DragStarted() {}

    void Start() override;
    std::string TypeName() const override { return "Carousel"; }
};
