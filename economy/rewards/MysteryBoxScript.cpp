/*
 * Colours the box's pieces from one type colour and moves the lid by a single factor, 0 for shut
 * and 1 for open. Resetting and opening both place the lid through PoseLid. While opening_ is set
 * the stored coroutine is moving the lid, so both stop it first.
 */
#include "economy/rewards/MysteryBoxScript.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UIWidget.h"

#include <algorithm>

namespace {
// The sign of by picks black or white as the target, and alpha is kept: a channel of 0.5 becomes
// 0.35 at -0.3 and 0.6 at 0.2.
Engine::Color Shade(Engine::Color c, float by)
{
    const Engine::Color toward = by < 0.0f ? Engine::Color{0, 0, 0, c.a} : Engine::Color{1, 1, 1, c.a};
    return Engine::Color::Lerp(c, toward, by < 0.0f ? -by : by);
}

void Tint(Engine::UIWidget* w, Engine::Color c)
{
    if (w) {
        w->SetColor(c);
    }
}
}  // namespace

void MysteryBoxScript::UpdateBox(Engine::Color texture)
{
    Tint(body.get(), texture);
    Tint(bodyShade.get(), Shade(texture, -0.3f));
    Tint(lidFace.get(), Shade(texture, 0.2f));
}

void MysteryBoxScript::PoseLid(float factor)
{
    Engine::GameObject* l = lid.get();
    if (!l) {
        return;
    }
    // The lid rises and tips back to the right, behind the prize it lets out.
    const float eased = 1.0f - (1.0f - factor) * (1.0f - factor);
    // At factor 0.5 eased is 0.75, which gives x 40.5, y 33.75 and a tilt of -15 degrees.
    l->transform().SetLocalPosition({0.6f * kLidOpenRise * eased, kLidRestY + 0.5f * kLidOpenRise * eased, 0.0f});
    l->transform().SetLocalEulerAngles({0.0f, 0.0f, kLidOpenTilt * eased});
}

void MysteryBoxScript::ResetBox()
{
    if (opening_) {
        StopCoroutine(openingRoutine_);
    }
    opening_ = false;
    isBoxOpened = false;
    PoseLid(0.0f);
}

void MysteryBoxScript::PlayOpening()
{
    if (opening_) {
        StopCoroutine(openingRoutine_);
    }
    PoseLid(0.0f);
    if (!isActiveAndEnabled()) {
        // Nothing can animate on a hidden card: show the box open straight away.
        PoseLid(1.0f);
        return;
    }
    opening_ = true;
    openingRoutine_ = StartCoroutine(Opening());
}

Engine::Routine MysteryBoxScript::Opening()
{
    float elapsed = 0.0f;
    while (elapsed < kOpenSeconds) {
        PoseLid(std::clamp(elapsed / kOpenSeconds, 0.0f, 1.0f));
        co_await Engine::NextFrame{};
        // Unscaled time keeps the lid moving even when the time scale is zero.
        elapsed += Engine::Time::unscaledDeltaTime;
    }
    // The loop ends once elapsed reaches kOpenSeconds without posing the lid for that frame, so
    // the full pose is set here.
    PoseLid(1.0f);
    opening_ = false;
}
