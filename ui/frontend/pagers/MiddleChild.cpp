/*
 * Picks the child nearest to a point derived from the panel's centre and the view's remaining
 * momentum. The view's first child is taken as the content, and that child's own children are the
 * candidates.
 */
#include "ui/frontend/pagers/MiddleChild.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIMath.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"

#include <limits>

namespace MiddleChild {

int Index(const Engine::UIScrollView& view)
{
    const Engine::UIPanel* panel = view.panel();
    const auto& children = view.transform().children();
    if (!panel || children.empty()) {
        return 0;
    }
    const auto corners = panel->worldCorners();
    const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    Engine::Vector3 momentum = view.currentMomentum() * view.momentumAmount;
    const Engine::Vector3 travel = Engine::UIMath::SpringDampen(momentum, kStrength, kSeconds);
    // A remaining travel of 200 units shifts the point by 2 units the opposite way.
    const Engine::Vector3 pick = centre - travel * kLead;
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    int index = 0;
    for (const Engine::Transform* child : children.front()->children()) {
        if (child->gameObject()->activeInHierarchy()) {
            const float d = (child->position() - pick).sqrMagnitude();
            if (d < bestDistance) {
                bestDistance = d;
                best = index;
            }
        }
        // Inactive children advance the index too, so the result is a position among all children,
        // not among the active ones.
        ++index;
    }
    return best;
}

}  // namespace MiddleChild
