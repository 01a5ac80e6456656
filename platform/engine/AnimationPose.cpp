/*
 * Mixes sampled clips into weighted sums, one per animated channel, and writes the result to the
 * transforms. A frame runs BeginFrame, then BeginLayer, Add and EndLayer for each layer from the
 * top down, then Apply. Clips that animate the same path and channel share a slot, which is how
 * they blend with each other. Slots are made on a clip's first Bind or Add and read the transform
 * at that moment, so binding has to happen before a pose is written over it.
 */
#include "platform/engine/AnimationPose.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// A plain component-wise sum, so the result is generally not of unit length until the blend is
// complete.
Quaternion AddScaled(Quaternion acc, Quaternion q, float w)
{
    return {acc.x + q.x * w, acc.y + q.y * w, acc.z + q.z * w, acc.w + q.w * w};
}

Vector3 Get(const Transform& t, TransformChannel channel)
{
    switch (channel) {
    case TransformChannel::Position:
        return t.localPosition();
    case TransformChannel::Rotation:
        return t.localEulerAngles();
    case TransformChannel::Scale:
        return t.localScale();
    }
    return {};
}

float& Axis(Vector3& v, int a) { return a == 0 ? v.x : (a == 1 ? v.y : v.z); }

}  // namespace

// Keeps a handle to the game object rather than the Transform pointer. Values already written to
// the old root's children stay as they are.
void PoseBinder::SetRoot(Transform* root)
{
    root_ = root ? root->gameObject() : nullptr;
    Rebind();
}

void PoseBinder::Rebind()
{
    slots_.clear();
    slotByKey_.clear();
    clipSlots_.clear();
}

// Rotations go back through the stored quaternion, which avoids a round trip through Euler angles.
// Slots whose target is gone are skipped.
void PoseBinder::RestoreDefaults()
{
    for (Slot& s : slots_) {
        if (GameObject* go = s.target.get()) {
            Transform& t = go->transform();
            switch (s.channel) {
            case TransformChannel::Position:
                t.SetLocalPosition(s.defaultValue);
                break;
            case TransformChannel::Rotation:
                t.SetLocalRotation(s.defaultRotation);
                break;
            case TransformChannel::Scale:
                t.SetLocalScale(s.defaultValue);
                break;
            }
        }
    }
    Rebind();
}

int PoseBinder::SlotFor(const std::string& path, TransformChannel channel)
{
    // The path and the channel number form the key: "Body/LegL" with Rotation gives "Body/LegL", a
    // newline and "1".
    std::string key = path;
    key += '\n';
    key += static_cast<char>('0' + static_cast<int>(channel));
    if (auto it = slotByKey_.find(key); it != slotByKey_.end()) {
        return it->second;
    }
    GameObject* root = root_.get();
    Transform* target = nullptr;
    if (root) {
        target = path.empty() ? &root->transform() : root->transform().Find(path);
    }
    int index = -1;
    if (target) {
        Slot s;
        s.target = target->gameObject();
        s.channel = channel;
        s.defaultValue = Get(*target, channel);
        s.defaultRotation = target->localRotation();
        slots_.push_back(s);
        // An index rather than a pointer, because slots_ may move its elements when it grows.
        index = static_cast<int>(slots_.size()) - 1;
    }
    // A missing path is remembered too, so it is looked up once, not every frame.
    slotByKey_.emplace(std::move(key), index);
    return index;
}

// The clip must not be null. The list runs parallel to the clip's channels as they are at this
// first call, and later calls return it without looking at the paths again.
const std::vector<int>& PoseBinder::SlotsFor(const std::shared_ptr<const AnimationClip>& clip)
{
    auto it = clipSlots_.find(clip.get());
    if (it != clipSlots_.end()) {
        return it->second.slots;
    }
    ClipSlots entry;
    entry.clip = clip;
    for (const auto& ch : clip->channels()) {
        entry.slots.push_back(SlotFor(ch.path, ch.channel));
    }
    return clipSlots_.emplace(clip.get(), std::move(entry)).first->second.slots;
}

void PoseBinder::Bind(const std::shared_ptr<const AnimationClip>& clip)
{
    if (clip) {
        SlotsFor(clip);
    }
}

void PoseBinder::BeginFrame()
{
    for (Slot& s : slots_) {
        s.sum = Vector3::zero();
        s.quat = {0, 0, 0, 0};
        s.remaining = 1.0f;
    }
}

void PoseBinder::BeginLayer()
{
    for (Slot& s : slots_) {
        s.layerSum = Vector3::zero();
        s.layerQuat = {0, 0, 0, 0};
        s.layerWeight = 0.0f;
    }
}

void PoseBinder::Add(const std::shared_ptr<const AnimationClip>& clip, float clipTime, float weight)
{
    // The negated test also turns away a NaN weight, which would otherwise spoil the sums.
    if (!clip || !(weight > 0.0f)) {
        return;
    }
    // Map nodes stay put when the map grows, and no slot is added past this line.
    const std::vector<int>& slots = SlotsFor(clip);
    const auto& channels = clip->channels();
    for (std::size_t i = 0; i < channels.size() && i < slots.size(); ++i) {
        if (slots[i] < 0) {
            continue;
        }
        Slot& s = slots_[static_cast<std::size_t>(slots[i])];
        // Axes without a curve take the bind value, not the transform's present value, so last
        // frame's result does not feed into this one.
        Vector3 v = s.defaultValue;
        for (int a = 0; a < 3; ++a) {
            if (channels[i].has[a]) {
                Axis(v, a) = channels[i].curves[a].Evaluate(clipTime);
            }
        }
        if (s.channel == TransformChannel::Rotation) {
            Quaternion q = Quaternion::Euler(v);
            // Same hemisphere as the bind pose, or the weighted sum cancels out.
            if (Quaternion::Dot(q, s.defaultRotation) < 0.0f) {
                q = {-q.x, -q.y, -q.z, -q.w};
            }
            s.layerQuat = AddScaled(s.layerQuat, q, weight);
        } else {
            s.layerSum += v * weight;
        }
        s.layerWeight += weight;
    }
}

// For example, a top layer of weight 0.25 takes 0.25 of the 1 that is left; a full layer below it
// then takes the remaining 0.75. Inside one layer, clip weights adding up to 2 are halved, while a
// sum of 0.4 takes only 0.4 of the layer's share.
void PoseBinder::EndLayer(float layerWeight)
{
    layerWeight = std::clamp(layerWeight, 0.0f, 1.0f);
    for (Slot& s : slots_) {
        // Skipping slots this layer did not touch also keeps the division below away from zero.
        if (s.layerWeight <= 0.0f || s.remaining <= 0.0f) {
            continue;
        }
        // Weights over 1 in one layer are averaged; under 1 leave room below.
        const float norm = 1.0f / s.layerWeight;
        const float take = s.remaining * std::min(1.0f, s.layerWeight) * layerWeight;
        s.sum += s.layerSum * (norm * take);
        s.quat = AddScaled(s.quat, s.layerQuat, norm * take);
        s.remaining -= take;
    }
}

void PoseBinder::Apply(bool writeDefaults)
{
    for (Slot& s : slots_) {
        GameObject* go = s.target.get();
        if (!go) {
            continue;
        }
        // remaining is exactly 1 only if no layer took a share of this slot in the frame.
        if (s.remaining >= 1.0f && !writeDefaults) {
            continue;
        }
        // Repeated subtraction can end a hair below zero, which would give the default a negative
        // weight.
        const float rest = std::max(0.0f, s.remaining);
        Transform& t = go->transform();
        if (s.channel == TransformChannel::Rotation) {
            Quaternion q = AddScaled(s.quat, s.defaultRotation, rest);
            const float len = std::sqrt(Quaternion::Dot(q, q));
            // A sum of almost no length has no usable direction, so the bind rotation stands in
            // for it.
            t.SetLocalRotation(len > 1e-6f ? q : s.defaultRotation);
        } else {
            const Vector3 v = s.sum + s.defaultValue * rest;
            if (s.channel == TransformChannel::Position) {
                t.SetLocalPosition(v);
            } else {
                t.SetLocalScale(v);
            }
        }
    }
}

}  // namespace Engine
