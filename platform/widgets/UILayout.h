#pragma once
// What the grid and the table share: they place their children on their
// first frame and again whenever asked (repositionNow, or a call to
// Reposition), skipping inactive children when hideInactive is set.
// Main thread only.

#include "platform/engine/Component.h"

#include <functional>
#include <vector>

namespace Engine {

class Transform;

class UILayout : public Component {
public:
    bool hideInactive = true;
    bool keepWithinPanel = false;
    bool repositionNow = false;
    std::function<bool(Transform*, Transform*)> onCustomSort;
    std::function<void()> onReposition;

    virtual void Reposition() = 0;

    void Start() override;
    void Update() override;

protected:
    // The children that take part, in sibling order.
    std::vector<Transform*> LaidOutChildren() const;
    static void SortByName(std::vector<Transform*>& list);

    bool initDone_ = false;
};

}  // namespace Engine
