#pragma once
// Blends sampled clips into the local pose of the transforms below one root,
// for the Animator, the legacy Animation and timeline overlays.
//
// Invariant: each (transform, channel) that any clip has touched gets one
// slot whose default is the transform's value when the slot was made (the
// bind pose). Per frame, layers are added from the highest down: a layer
// takes its weight of what is left, and the default fills the rest. Targets
// are weak handles, so a destroyed bone is skipped, never dereferenced.
// Main thread only.

#include "platform/engine/AnimationClip.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

class PoseBinder {
public:
    explicit PoseBinder(Transform* root = nullptr) { SetRoot(root); }

    void SetRoot(Transform* root);
    // Forgets every slot and binding; the next samples take a new bind pose.
    void Rebind();
    // Puts every slot back to its bind pose and forgets them.
    void RestoreDefaults();

    // Makes the slots of a clip now, so its defaults are the pose before any
    // sampling (the controller's clips are bound up front).
    void Bind(const std::shared_ptr<const AnimationClip>& clip);

    void BeginFrame();
    void BeginLayer();
    void Add(const std::shared_ptr<const AnimationClip>& clip, float clipTime, float weight);
    void EndLayer(float layerWeight);
    // Writes the blend. With writeDefaults, slots that nothing animated this
    // frame go back to their bind pose; otherwise they are left alone.
    void Apply(bool writeDefaults);

private:
    struct Slot {
        ObjectRef<GameObject> target;
        TransformChannel channel = TransformChannel::Position;
        Vector3 defaultValue;       // position, Euler degrees or scale
        Quaternion defaultRotation;
        // This layer.
        Vector3 layerSum;
        Quaternion layerQuat{0, 0, 0, 0};
        float layerWeight = 0.0f;
        // The frame so far.
        Vector3 sum;
        Quaternion quat{0, 0, 0, 0};
        float remaining = 1.0f;
    };
    const std::vector<int>& SlotsFor(const std::shared_ptr<const AnimationClip>& clip);
    int SlotFor(const std::string& path, TransformChannel channel);

    ObjectRef<GameObject> root_;
    std::vector<Slot> slots_;
    std::unordered_map<std::string, int> slotByKey_;
    // Holding the clip keeps its address from being reused by another clip.
    struct ClipSlots {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<int> slots;  // per channel of the clip, -1 when the path is missing
    };
    std::unordered_map<const AnimationClip*, ClipSlots> clipSlots_;
};

}  // namespace Engine
