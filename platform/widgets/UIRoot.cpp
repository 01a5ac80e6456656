/*
 * Fits a virtual screen to the window and draws the widgets below it. Enabling registers the root
 * and adds a render overlay, whose callback is DrawWidgets; disabling undoes both. UpdateScale
 * keeps the transform matched to the window, and the conversions between pixels and UI units rely
 * on it having run since the last resize. Drawing gathers widgets by owning panel, sorts panels
 * and then widgets by depth, and draws each group under its clip. The safe insets are shared by
 * all roots.
 */
#include "platform/widgets/UIRoot.h"

#include "platform/engine/EnabledRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer2D.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIWidget.h"

#include <algorithm>
#include <unordered_map>

namespace Engine {

namespace {

std::vector<UIRoot*>& Roots() { return EnabledRegistry<UIRoot>::Items(); }

struct Insets {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
};
Insets& SafeInsets()
{
    static Insets insets;
    return insets;
}

}  // namespace

UIRoot* UIRoot::instance() { return Roots().empty() ? nullptr : Roots().front(); }
const std::vector<UIRoot*>& UIRoot::list() { return Roots(); }

int UIRoot::screenHeightPixels() { return std::max(1, Screen::height); }

float UIRoot::GetPixelSizeAdjustment(int screenHeight) const
{
    // At 1080 pixels high, 720 / 1080 gives about 0.667 units per pixel. The floor of 1 prevents
    // division by zero when the window has no height.
    return static_cast<float>(manualHeight) / static_cast<float>(std::max(1, screenHeight));
}

Vector2 UIRoot::virtualSize() const
{
    const float k = pixelSizeAdjustment();
    // A window of 1920 by 1080 gives about 1280 by 720 units.
    return {static_cast<float>(Screen::width) * k, static_cast<float>(manualHeight)};
}

void UIRoot::SetSafeInsets(float left, float right, float bottom, float top)
{
    SafeInsets() = {std::max(0.0f, left), std::max(0.0f, right), std::max(0.0f, bottom), std::max(0.0f, top)};
}

Rect UIRoot::screenRect() { return {0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height)}; }

Rect UIRoot::safeArea()
{
    const Insets& i = SafeInsets();
    const Rect s = screenRect();
    // Insets wider than the window give an empty area, not a negative one: width 100 with left 80
    // and right 40 puts both edges at 80.
    return Rect::MinMaxRect(s.xMin() + i.left, s.yMin() + i.bottom, std::max(s.xMin() + i.left, s.xMax() - i.right),
                            std::max(s.yMin() + i.bottom, s.yMax() - i.top));
}

Vector3 UIRoot::ScreenToUI(Vector2 pixels) const { return transform().InverseTransformPoint({pixels.x, pixels.y, 0}); }

Vector2 UIRoot::UIToScreen(Vector3 local) const
{
    const Vector3 w = transform().TransformPoint(local);
    return {w.x, w.y};
}

void UIRoot::UpdateScale()
{
    // Pixels per unit, the inverse of the adjustment. At 1920 by 1080 it is 1.5, so the UI point
    // (100, 0) lands on pixel (1110, 540).
    const float k = 1.0f / pixelSizeAdjustment();
    Transform& t = transform();
    const Vector3 scale{k, k, 1.0f};
    const Vector3 pos{static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f, 0.0f};
    if (t.localScale() != scale) {
        t.SetLocalScale(scale);
    }
    if (t.localPosition() != pos) {
        t.SetLocalPosition(pos);
    }
}

void UIRoot::Awake()
{
    UpdateScale();
    UICamera::Install();
}

void UIRoot::OnEnable()
{
    EnabledRegistry<UIRoot>::Add(this);
    UpdateScale();
    // Zero means no overlay is held, so enabling twice adds only one. The callback captures this
    // root, which is why the overlay has to be removed before the root goes away.
    if (overlay_ == 0) {
        overlay_ = RenderSystem::Get().AddOverlay(overlayOrder, [this](Renderer2D& r) { DrawWidgets(r); });
    }
}

void UIRoot::OnDisable()
{
    EnabledRegistry<UIRoot>::Remove(this);
    if (overlay_ != 0) {
        RenderSystem::Get().RemoveOverlay(overlay_);
        overlay_ = 0;
    }
}

// May follow an earlier OnDisable; the zeroed handle then keeps the overlay from being removed
// twice.
void UIRoot::OnDestroy() { OnDisable(); }

void UIRoot::Update() { UpdateScale(); }

void UIRoot::DrawWidgets(Renderer2D& renderer)
{
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    struct Group {
        UIPanel* panel = nullptr;
        int order = 0;
        std::vector<UIWidget*> widgets;
    };
    std::vector<Group> groups;
    std::unordered_map<UIPanel*, std::size_t> index;
    // One walk down the hierarchy, carrying the panel that owns each level.
    auto walk = [&](auto&& self, Transform& t, UIPanel* owner) -> void {
        GameObject* go = t.gameObject();
        // Returning here leaves out the whole branch, children included.
        if (!go->activeSelf()) {
            return;
        }
        // The panel is looked for before the widgets are gathered, so a widget on the panel's own
        // object belongs to that panel whatever the order of the components.
        for (const auto& c : go->components()) {
            if (auto* p = dynamic_cast<UIPanel*>(c.get()); p && !go->isDestroyPending()) {
                owner = p;
                break;
            }
        }
        for (const auto& c : go->components()) {
            auto* w = dynamic_cast<UIWidget*>(c.get());
            if (!w || !w->isActiveAndEnabled() || !w->drawsSomething()) {
                continue;
            }
            // A group is made when its first drawable widget turns up, so groups start out in
            // hierarchy order and panels with nothing to draw get none.
            auto [it, added] = index.try_emplace(owner, groups.size());
            if (added) {
                groups.push_back({owner, static_cast<int>(groups.size()), {}});
            }
            groups[it->second].widgets.push_back(w);
        }
        for (Transform* child : t.children()) {
            self(self, *child, owner);
        }
    };
    walk(walk, transform(), nullptr);
    // Widgets outside any panel draw as if in a panel of depth 0 found first.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        // The sort is stable: panels of equal depth keep their hierarchy order.
        const int da = a.panel ? a.panel->depth : 0;
        const int db = b.panel ? b.panel->depth : 0;
        return da < db;
    });
    for (Group& g : groups) {
        if (g.panel && g.panel->finalAlpha() <= 0.001f) {
            continue;
        }
        // Widgets of equal depth also keep hierarchy order, so a later sibling draws on top.
        std::stable_sort(g.widgets.begin(), g.widgets.end(),
                         [](const UIWidget* a, const UIWidget* b) { return a->depth() < b->depth(); });
        Rect clip;
        const bool clipped = g.panel && g.panel->GetScreenClip(clip);
        if (clipped) {
            // Skipped before PushClip, so that each push below is matched by one pop.
            if (clip.empty()) {
                continue;
            }
            renderer.PushClip(clip);
        }
        for (UIWidget* w : g.widgets) {
            if (clipped && !clip.Overlaps(w->worldRect())) {
                continue;  // scrolled out of the window
            }
            if (w->finalAlpha() <= 0.001f) {
                continue;
            }
            w->Draw(renderer);
        }
        if (clipped) {
            renderer.PopClip();
        }
    }
}

}  // namespace Engine
