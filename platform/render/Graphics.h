#pragma once
// The frame being drawn, for whoever draws: the target and the 2D renderer
// are set by the back end between BeginFrame and EndFrame of a frame that is
// drawn, and are null otherwise (headless frames, minimised windows), so
// drawing code checks drawing() and skips. The 3D draw list always exists so
// that mesh components can submit without asking. Main thread only.

namespace Engine {

class RenderTarget;
class Renderer2D;
class Renderer3D;

class Graphics {
public:
    static RenderTarget* target();
    static Renderer2D* renderer2D();
    static Renderer3D& renderer3D();
    static bool drawing() { return target() != nullptr; }

    // Back ends and tests.
    static void SetFrame(RenderTarget* target, Renderer2D* renderer2D);
};

}  // namespace Engine
