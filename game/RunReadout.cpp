/*
 * Registers a free drawing function as an overlay while the component is enabled. The function
 * keeps no state and looks the run record up anew on each draw, so a replaced record is picked up.
 */
#include "game/RunReadout.h"

#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer2D.h"
#include "run/GameAttribute.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

void Draw(Engine::Renderer2D& r)
{
    const GameAttribute* a = GameAttribute::instance;
    if (!a) {
        return;
    }
    const float w = r.width();
    const float h = r.height();
    // At least 36 high: a height of 1080 gives 64.8, while 500 would give 30 and is raised to 36.
    const float band = std::max(36.0f, h * 0.06f);
    const float margin = band * 0.4f;
    r.DrawQuad({0.0f, h - band, w, band}, {0.0f, 0.0f, 0.0f, 0.35f});
    Engine::TextStyle style;
    style.size = static_cast<int>(band * 0.6f);
    style.bold = true;
    style.anchor = Engine::TextAnchor::Middle;
    const Engine::Rect box{margin, h - band, w - 2.0f * margin, band};
    style.color = Engine::Color::white();
    // Rounded down, so 99.9 still reads 99 m.
    r.DrawText(std::to_string(static_cast<long>(std::floor(a->distance))) + " m", box, style);
    style.alignment = Engine::TextAlignment::Right;
    style.color = {1.0f, 0.85f, 0.2f, 1.0f};
    r.DrawText("coins " + std::to_string(static_cast<long>(std::floor(a->coin))), box, style);
}

}  // namespace

void RunReadout::OnEnable() { overlay_ = Engine::RenderSystem::Get().AddOverlay(kOrder, Draw); }

void RunReadout::OnDisable()
{
    // A handle of -1 means no overlay, so a repeated disable removes nothing.
    if (overlay_ >= 0) {
        Engine::RenderSystem::Get().RemoveOverlay(overlay_);
        overlay_ = -1;
    }
}
