/*
 * Wrapping, angles, damping, rounding and noise for single floats. The angle functions all reduce
 * to DeltaAngle, which rests on Repeat, and the int conversions share one saturating cast.
 * FractalNoise layers PerlinNoise, which hashes the corners of a grid cell through a table built
 * at compile time. Nothing is stored between calls; the velocity that SmoothDamp updates belongs
 * to the caller.
 */
#include "platform/engine/Mathf.h"

#include <array>
#include <climits>
#include <cstdint>

namespace Engine {
namespace {

int SaturateToInt(float whole)
{
    if (std::isnan(whole)) {
        return 0;
    }
    if (whole >= 2147483648.0f) {
        return INT_MAX;
    }
    if (whole < -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(whole);
}

// The noise must not change between builds or machines (a level look that
// uses it would shift), so the permutation is fixed here, not drawn at start.
constexpr std::array<std::uint8_t, 512> MakePermutation()
{
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) {
        p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    std::uint64_t state = 0x6b6f6472616eULL;
    // Slot i swaps with some j in [0, i], so p keeps holding each value from 0 to 255 exactly
    // once.
    for (int i = 255; i > 0; --i) {
        state += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        const auto j = static_cast<std::size_t>(z % static_cast<std::uint64_t>(i + 1));
        const std::uint8_t t = p[static_cast<std::size_t>(i)];
        p[static_cast<std::size_t>(i)] = p[j];
        p[j] = t;
    }
    // PerlinNoise adds a table byte, a cell index and 1, at most 255 + 255 + 1 = 511, so doubling
    // the table spares a wrap on each lookup.
    std::array<std::uint8_t, 512> doubled{};
    for (std::size_t i = 0; i < 512; ++i) {
        doubled[i] = p[i & 255];
    }
    return doubled;
}

constexpr std::array<std::uint8_t, 512> kPerm = MakePermutation();

// Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells join without
// a crease.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Eight gradients of at most unit length per axis keep the sum within [-1, 1].
float Grad(std::uint8_t hash, float x, float y)
{
    switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
    }
}

int Lattice(float whole)
{
    // The permutation repeats every 256 cells; wrap before the cast so huge
    // coordinates stay defined.
    const float wrapped = whole - 256.0f * std::floor(whole / 256.0f);
    // Negative cells wrap upwards: -1 becomes -1 + 256 = 255.
    return static_cast<int>(wrapped) & 255;
}

}  // namespace

float Mathf::Min(std::initializer_list<float> values)
{
    if (values.size() == 0) {
        return 0.0f;
    }
    float m = *values.begin();
    for (float v : values) {
        m = v < m ? v : m;
    }
    return m;
}

float Mathf::Max(std::initializer_list<float> values)
{
    if (values.size() == 0) {
        return 0.0f;
    }
    float m = *values.begin();
    for (float v : values) {
        m = v > m ? v : m;
    }
    return m;
}

float Mathf::Repeat(float t, float length)
{
    // Written as a negation so that a NaN length is caught along with zero and negative ones.
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // floor, unlike fmod, handles negative t: Repeat(-30, 360) is -30 + 360 = 330. The clamp
    // absorbs rounding error.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length)
{
    // A full trip there and back is twice the length. With length 3, t = 4 stays 4 and returns 3 -
    // 1 = 2.
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target)
{
    // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta)
{
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // The target is restated as current + delta so that MoveTowards goes the short way round.
    return MoveTowards(current, current + delta, maxDelta);
}

bool Mathf::Approximately(float a, float b)
{
    // The comparison is strict, so without the Epsilon term two zeros would test 0 < 0 and count
    // as different.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime)
{
    // With no time elapsed, or a NaN, velocity is left untouched too.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    // A spring critically damped over smoothTime, integrated with a cheap
    // approximation of exp(-omega * dt) that stays stable for long frames.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the gap limits the speed. The target is then moved to match the limited gap, and
    // the real one is kept for the overshoot test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float originalTarget = target;
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never step past the real target: that would read as a bounce.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // The two tests agree when output has reached the far side: going from 0 to 10, 10.5 gives
        // true and true. Velocity is cleared so the next call starts from rest.
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float Mathf::Round(float f)
{
    if (!std::isfinite(f)) {
        return f;
    }
    const float down = std::floor(f);
    const float fraction = f - down;
    if (fraction < 0.5f) {
        return down;
    }
    if (fraction > 0.5f) {
        return down + 1.0f;
    }
    // Exactly half: -2.5 has down = -3, which is odd, so the result is -2.
    return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

int Mathf::RoundToInt(float f) { return SaturateToInt(Round(f)); }
int Mathf::FloorToInt(float f) { return SaturateToInt(std::floor(f)); }
int Mathf::CeilToInt(float f) { return SaturateToInt(std::ceil(f)); }

float Mathf::PerlinNoise(float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return 0.5f;
    }
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = Lattice(fx);
    const int yi = Lattice(fy);
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);
    auto at = [](int i) { return kPerm[static_cast<std::size_t>(i)]; };
    // The first letter is the x side of the cell and the second the y side; x is hashed before y
    // is added.
    const std::uint8_t aa = at(at(xi) + yi);
    const std::uint8_t ab = at(at(xi) + yi + 1);
    const std::uint8_t ba = at(at(xi + 1) + yi);
    const std::uint8_t bb = at(at(xi + 1) + yi + 1);
    const float x1 = LerpUnclamped(Grad(aa, dx, dy), Grad(ba, dx - 1.0f, dy), u);
    const float x2 = LerpUnclamped(Grad(ab, dx, dy - 1.0f), Grad(bb, dx - 1.0f, dy - 1.0f), u);
    // Maps [-1, 1] to [0, 1]. At a whole point the offsets and blend weights are 0, leaving (0 +
    // 1) * 0.5.
    return Clamp01((LerpUnclamped(x1, x2, v) + 1.0f) * 0.5f);
}

float Mathf::FractalNoise(float x, float y, int octaves, float lacunarity, float persistence)
{
    octaves = Max(octaves, 1);
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    float frequency = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += PerlinNoise(x * frequency, y * frequency) * weight;
        total += weight;
        weight *= persistence;
        frequency *= lacunarity;
    }
    // Three octaves at persistence 0.5 weigh 1 + 0.5 + 0.25 = 1.75, and dividing by that restores
    // the range. A negative persistence can bring total to 0, hence the fallback.
    return total > 0.0f ? Clamp01(sum / total) : 0.5f;
}

}  // namespace Engine
