#pragma once
// A curve of keys (time, value, tangents) evaluated by cubic Hermite pieces,
// shaping a tween's progress. Before the first key it holds the first
// value, after the last the last one; an empty curve is the straight line
// y = x. Plain value type.

#include <vector>

namespace Engine {

struct TweenKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class TweenCurve {
public:
    TweenCurve() = default;
    explicit TweenCurve(std::vector<TweenKey> keys);

    static TweenCurve Linear();
    // Flat at both ends: starts and ends slowly.
    static TweenCurve EaseInOut();

    float Evaluate(float t) const;
    void AddKey(TweenKey key);
    const std::vector<TweenKey>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<TweenKey> keys_;
};

}  // namespace Engine
