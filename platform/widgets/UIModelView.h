#pragma once
// A window in the interface through which a camera looks at a 3D subject:
// drawn in the widgets' own order (so labels and popups above it cover it,
// and panels below it do not), it renders the meshes under `subject`, and
// only those, from `camera` into its own rectangle, filled first with the
// camera's colour unless the camera clears nothing. The camera should be
// disabled so the world's pass never draws it; the subject should stand
// beyond every other camera's far plane. The subject is drawn flat: neither
// bent by the curved world nor fogged. Main thread. Failure: none; without a
// subject or a camera it draws nothing.

#include "platform/engine/Object.h"
#include "platform/widgets/UIWidget.h"

#include <memory>

namespace Engine {

class Camera;
class GameObject;
class Renderer3D;

class UIModelView : public UIWidget {
public:
    UIModelView();
    ~UIModelView() override;

    ObjectRef<GameObject> subject;
    ObjectRef<Camera> camera;

    bool drawsSomething() const override { return true; }
    void Draw(Renderer2D& renderer) override;
    std::string TypeName() const override { return "UIModelView"; }

private:
    std::unique_ptr<Renderer3D> renderer_;
};

}  // namespace Engine
