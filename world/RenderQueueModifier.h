#pragma once
// Keeps a 3D object (a character on a result screen, a spinning prize) just
// in front of or just behind a widget by giving the materials of its
// renderers and its children's the widget's render queue plus or minus one,
// rewritten only when that queue changes. Checked every physics step, as the
// widget's panel may move. Main thread only. Nothing fails: without a widget
// on a panel nothing is written.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class MeshRenderer;
class UIWidget;
}  // namespace Engine

class RenderQueueModifier : public Engine::Component {
public:
    enum class RenderType { FRONT = 0, BACK = 1 };

    Engine::ObjectRef<Engine::UIWidget> m_target;
    RenderType m_type = RenderType::FRONT;
    std::vector<Engine::ObjectRef<Engine::MeshRenderer>> _renderers;
    int _lastQueue = 0;

    // The queue a widget's draw call takes: the interface's band, moved up
    // by its panel's depth; none when the widget is not on a panel.
    static std::optional<int> DrawCallQueue(const Engine::UIWidget& widget);

    void Start() override;
    void FixedUpdate() override;
    std::string TypeName() const override { return "RenderQueueModifier"; }
};
