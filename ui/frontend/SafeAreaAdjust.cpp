/*
 * Start reads the screen and its safe area in pixels, converts both to the UI root's units when a
 * root is set, then sizes and places the widget once; later screen changes are not followed.
 */
#include "ui/frontend/SafeAreaAdjust.h"

#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UIWidget.h"

#include <cmath>

void SafeAreaAdjust::Start()
{
    auto* w = GetComponent<Engine::UIWidget>();
    if (!w) {
        return;
    }
    const Engine::Rect area = Engine::UIRoot::safeArea();
    float sw = static_cast<float>(Engine::Screen::width);
    float sh = static_cast<float>(Engine::Screen::height);
    float m = 1.0f;
    if (auto* r = root.get()) {
        // The adjustment is the number of UI units per pixel at that screen height.
        const float adjust = r->GetPixelSizeAdjustment(static_cast<int>(std::lround(sh)));
        sw *= adjust;
        sh *= adjust;
        m = r->GetPixelSizeAdjustment(static_cast<int>(std::lround(area.height)));
    }
    w->SetDimensions(static_cast<int>(std::lround(sw - m * area.x)), static_cast<int>(std::lround(sh - m * area.y)));
    w->transform().SetLocalPosition({(sw - m * area.x - sw) * 0.5f, (sh - m * area.y - sh) * 0.5f, 0.0f});
}
