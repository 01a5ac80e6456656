/*
 * Passes device queries to the engine, sizes panels on the virtual screen, reads colour codes and
 * computes a jump's parabola with the coins along it. The panel helpers form a chain, GetScale to
 * GetActualPanelWidth to uiScreenWidth, and cache nothing, so a changed screen size shows at the
 * next call.
 */
#include "framework/util/Util.h"

#include "platform/engine/Debug.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Screen.h"

namespace Orvel {

std::string Util::DeviceId() { return Engine::DeviceInfo::deviceUniqueIdentifier(); }

std::string Util::DeviceModel() { return Engine::DeviceInfo::deviceModel(); }

bool Util::IsAppInstalled(std::string_view /*packageName*/)
{
    Engine::Debug::Log(" ********LaunchOtherApp ");
    // Only an Android activity's package manager can answer, through the
    // device bridge; without one the query fails like any failed query.
    Engine::Debug::Log("exceptionno Android activity to ask");
    return false;
}

float Util::uiScreenWidth()
{
    // Avoids dividing by zero; GetActualPanelWidth then returns the negated width.
    if (Engine::Screen::height <= 0) {
        return 0.0f;
    }
    // A 1920 by 1080 screen gives 1280 units.
    return static_cast<float>(Engine::Screen::width) * kUiScreenHeight / static_cast<float>(Engine::Screen::height);
}

// The argument is the part taken away: 300 on a 1280-unit screen leaves 980, which GetScale turns
// into about 2.99.
int Util::GetActualPanelWidth(int width) { return static_cast<int>(uiScreenWidth() - static_cast<float>(width)); }

Engine::Vector2 Util::GetScale(int width)
{
    const float s = static_cast<float>(GetActualPanelWidth(width)) * 0.00305f;
    return {s, s};
}

Engine::Vector3 Util::UpdateVector3(Engine::Vector3, float x, float y, float z) { return {x, y, z}; }

Engine::Vector4 Util::UpdateVector4(Engine::Vector4, float x, float y, float z, float w) { return {x, y, z, w}; }

Checked<Engine::Color> Util::GetColorByCode(std::string_view code)
{
    if (code.empty()) {
        return Checked<Engine::Color>::Of(Engine::Color::white());
    }
    if (code.size() < 6) {
        return Checked<Engine::Color>::Fail(ValueError::Format);
    }
    // Only the first six digits count; any alpha is ignored.
    const auto color = Engine::Color::ParseHex(code.substr(0, 6));
    // A leading "#" is refused whatever the parser makes of it, so "#FF0000", cut to "#FF000", is
    // a format error.
    if (!color || code.front() == '#') {
        return Checked<Engine::Color>::Fail(ValueError::Format);
    }
    return Checked<Engine::Color>::Of(color->WithAlpha(1.0f));
}

float Util::AngleOfProjectile(float vx, float vy) { return std::atan(vy / vx); }

Engine::Vector2 Util::GetTrajectoryCoordinate(float x, float vx, float vy, float g)
{
    // Height after travelling x, with time replaced by x / vx. With x, vx, vy and g all 10, it is
    // 10 - 5 = 5.
    return {x, x * vy / vx - 0.5f * g * x * x / (vx * vx)};
}

int Util::GetNumCoins(float vx)
{
    if (vx < 24.0f) {
        return 9;
    }
    return vx < 26.0f ? 11 : 13;
}

int Util::GetIntervalLength(float vx, float vy, float g)
{
    // One less than GetNumCoins for the same speed, as 9 coins have 8 gaps; the two sets of
    // thresholds must change together.
    const float divisor = vx < 24.0f ? 8.0f : (vx < 26.0f ? 10.0f : 12.0f);
    const float range = vx * vy * 2.0f / g;
    // Rounded down: a range of 20 over 8 gaps gives 2.
    return static_cast<int>(std::floor(range / divisor));
}

}  // namespace Orvel
