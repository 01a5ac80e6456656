/*
 * Keeps the current frame's target and 2D renderer in one static Frame that SetFrame replaces as a
 * whole, so the two pointers change together.
 */
#include "platform/render/Graphics.h"

#include "platform/render/Renderer3D.h"

namespace Engine {
namespace {

struct Frame {
    RenderTarget* target = nullptr;
    Renderer2D* renderer2D = nullptr;
};

Frame& Current()
{
    static Frame f;
    return f;
}

}  // namespace

RenderTarget* Graphics::target() { return Current().target; }
Renderer2D* Graphics::renderer2D() { return Current().renderer2D; }

Renderer3D& Graphics::renderer3D()
{
    // Built on first use and kept across frames, apart from Frame.
    static Renderer3D r;
    return r;
}

void Graphics::SetFrame(RenderTarget* target, Renderer2D* renderer2D)
{
    Current() = {target, renderer2D};
}

}  // namespace Engine
