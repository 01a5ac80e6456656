/*
 * Springs a scroll view so that a chosen child sits in the middle of its panel. Start and later
 * enables register this component with the view and call Recenter, which picks a child from
 * position, momentum and drag distance. CenterOn then works out the view's target position and
 * starts the spring. Without a view that has a panel, neither moves anything.
 */
#include "platform/widgets/UICenterOnChild.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/SpringPanel.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIMath.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UIScrollView.h"

#include <limits>
#include <vector>

namespace Engine {

void UICenterOnChild::Attach()
{
    if (!view_) {
        view_ = GetComponentInParent<UIScrollView>();
    }
    if (UIScrollView* v = view_.get()) {
        v->centerOnChild = this;
    }
}

void UICenterOnChild::Start()
{
    started_ = true;
    Attach();
    Recenter();
}

void UICenterOnChild::OnEnable()
{
    // An enable that comes before Start is left to Start; only later ones recentre from here.
    if (started_) {
        Attach();
        Recenter();
    }
}

void UICenterOnChild::OnDisable()
{
    // Clears the link only while it is its own, so another component registered since then stays
    // in place.
    if (UIScrollView* v = view_.get(); v && v->centerOnChild == this) {
        v->centerOnChild = nullptr;
    }
}

void UICenterOnChild::Recenter()
{
    Attach();
    UIScrollView* v = view_.get();
    UIPanel* p = v ? v->panel() : nullptr;
    if (!p) {
        return;
    }
    const auto corners = p->worldCorners();
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    // Where the content would still glide: aim for the child that will end
    // up in the middle, not the one there now.
    Vector3 momentum = v->currentMomentum();
    const Vector3 travelLocal = UIMath::SpringDampen(momentum, 9.0f, 1.0f);
    const Transform* parent = v->transform().parent();
    const Vector3 travel = parent ? parent->TransformVector(travelLocal) : travelLocal;
    // If the content would glide 100 to the left, travel is -100 and a centre at 400 gives 500:
    // the child now at 500 is the one that would end in the middle.
    const Vector3 pick = centre - travel;
    v->SetCurrentMomentum({});

    Transform* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    int bestIndex = -1;
    int index = 0;
    Transform& content = transform();
    for (Transform* child : content.children()) {
        if (!child->gameObject()->activeInHierarchy()) {
            continue;
        }
        const float d = (child->position() - pick).sqrMagnitude();
        if (d < bestDist) {
            bestDist = d;
            best = child;
            bestIndex = index;
        }
        // Counts active children only, so that bestIndex fits the active list built for paging.
        ++index;
    }
    // Paging: a drag past the threshold moves one child on, however short.
    // A drag that already reached another child just snaps to it.
    if (best && best->gameObject() == centered_.get() && nextPageThreshold > 0.0f && UICamera::currentTouch()) {
        const Vector2 total = UICamera::currentTouch()->totalDelta;
        const bool vertical = v->movement == UIScrollView::Movement::Vertical;
        const UIRoot* root = UIRoot::instance();
        const float units = (vertical ? total.y : total.x) * (root ? root->pixelSizeAdjustment() : 1.0f);
        std::vector<Transform*> active;
        for (Transform* child : content.children()) {
            if (child->gameObject()->activeInHierarchy()) {
                active.push_back(child);
            }
        }
        // Content dragged right shows the child on the left; dragged up, the one below.
        int step = 0;
        if (units > nextPageThreshold) {
            step = vertical ? 1 : -1;
        } else if (units < -nextPageThreshold) {
            step = vertical ? -1 : 1;
        }
        // With a threshold of 50, a horizontal drag of -60 units gives step 1, the next active
        // child. Past either end the range check fails and the current child is centred again.
        const int i = bestIndex + step;
        if (step != 0 && i >= 0 && i < static_cast<int>(active.size())) {
            best = active[static_cast<std::size_t>(i)];
        }
    }
    CenterOn(best);
}

void UICenterOnChild::CenterOn(Transform* target)
{
    UIScrollView* v = view_.get();
    UIPanel* p = v ? v->panel() : nullptr;
    if (!p || !target) {
        return;
    }
    const auto corners = p->worldCorners();
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    Transform& svt = v->transform();
    const Transform* parent = svt.parent();
    // Both points go into the space of the view's parent, where localPosition is measured. A child
    // 300 to the right of the centre gives an offset of 300, so the view moves 300 left.
    auto toParent = [&](Vector3 w) { return parent ? parent->InverseTransformPoint(w) : w; };
    Vector3 offset = toParent(target->position()) - toParent(centre);
    if (v->movement == UIScrollView::Movement::Horizontal) {
        offset.y = 0.0f;
    } else if (v->movement == UIScrollView::Movement::Vertical) {
        offset.x = 0.0f;
    }
    offset.z = 0.0f;
    centered_ = target->gameObject();
    SpringPanel* sp = SpringPanel::Begin(v->gameObject(), svt.localPosition() - offset, springStrength);
    if (sp) {
        sp->onFinished = onFinished;
    }
    // Runs as the spring starts, not when it lands; centered_ is already set, so the handler can
    // read it.
    if (auto callback = onCenter) {
        callback(target->gameObject());
    }
}

}  // namespace Engine
