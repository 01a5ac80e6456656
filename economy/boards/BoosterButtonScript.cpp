/*
 * Drives one button's look through two tweens: one slides it in and out, the other blinks its
 * highlight. The panel shows and hides it and asks it to refresh its count; nothing here spends a
 * booster. A blink ends through a timed call to a method registered by name in the constructor.
 */
#include "economy/boards/BoosterButtonScript.h"

#include "profile/PlayerProfile.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UILabel.h"

#include <optional>

// Invoke finds its target by this name, so the text must match the one in BlinkForDuration.
BoosterButtonScript::BoosterButtonScript() { RegisterMethod("StopBlinking", [this] { StopBlinking(); }); }

void BoosterButtonScript::Awake()
{
    if (Engine::TweenPosition* slide = tweenPosition.get()) {
        startPosition = slide->from;
    }
}

void BoosterButtonScript::Show(bool value)
{
    Engine::TweenPosition* slide = tweenPosition.get();
    if (!slide) {
        return;
    }
    // HideButton(false) leaves the tween disabled, so it has to be enabled again before it can
    // play.
    slide->SetEnabled(true);
    slide->Play(value);
}

void BoosterButtonScript::HideButton(bool isAnim)
{
    if (isAnim) {
        Show(false);
        return;
    }
    if (Engine::TweenPosition* slide = tweenPosition.get()) {
        // A slide still running would carry the button back into view.
        slide->SetEnabled(false);
    }
    Engine::Transform& t = transform();
    const Engine::Vector3 at = t.localPosition();
    t.SetLocalPosition({startPosition.x, at.y, startPosition.z});
}

void BoosterButtonScript::UpdateButton()
{
    Engine::UILabel* label = PowerCountLabel.get();
    if (!label) {
        return;
    }
    // Stays empty for other item types, so the label keeps its text instead of showing a false 0.
    std::optional<int> count;
    if (itemType == TrackItem::ItemType::ScoreBooster) {
        count = PlayerProfile::ScoreBoosters();
    } else if (itemType == TrackItem::ItemType::HeadStart) {
        count = PlayerProfile::HeadStarts();
    }
    if (count) {
        label->SetText(std::to_string(*count));
    }
}

void BoosterButtonScript::BlinkForDuration(float duration)
{
    if (Engine::GameObject* highlight = HighLightSprite.get()) {
        highlight->SetActive(true);
    }
    if (Engine::TweenAlpha* blink = tweenAlpha.get()) {
        blink->SetEnabled(true);
    }
    Invoke("StopBlinking", duration);
}

void BoosterButtonScript::StopBlinking()
{
    Engine::TweenAlpha* blink = tweenAlpha.get();
    if (!blink) {
        return;
    }
    blink->SetEnabled(false);
    if (Engine::GameObject* highlight = HighLightSprite.get()) {
        highlight->SetActive(false);
    }
}
