/*
 * Drives a label's number from the tween's progress. Begin reads the number shown, hands over to
 * the base's Begin and then sets both ends; OnUpdate mixes the ends, rounds down and writes the
 * result through Format. The label is looked up in Awake, and again by label() when the reference
 * is empty.
 */
#include "ui/frontend/TweenLabelCounter.h"

#include "platform/engine/GameObject.h"

#include <charconv>
#include <cmath>

namespace {
// A label's text as a whole number; anything else reads as 0.
int ParseWhole(const std::string& text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12" gives 12, while "12s" stops before the s and gives 0,
    // as does a number too large for an int.
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}
}  // namespace

void TweenLabelCounter::Awake() { label_ = GetComponent<Engine::UILabel>(); }

Engine::UILabel* TweenLabelCounter::label()
{
    if (!label_) {
        label_ = GetComponent<Engine::UILabel>();
    }
    return label_.get();
}

int TweenLabelCounter::Value()
{
    auto* l = label();
    if (!l) {
        return 0;
    }
    return ParseWhole(l->text());
}

void TweenLabelCounter::SetValue(int value)
{
    if (auto* l = label()) {
        l->SetText(std::to_string(value));
    }
}

std::string TweenLabelCounter::Format(int value) const
{
    std::string text = std::to_string(value);
    if (formatString.empty()) {
        return text;
    }
    std::string out = formatString;
    // The search resumes behind the inserted digits; "{0}s" with 12 becomes "12s".
    for (std::size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + text.size())) {
        out.replace(at, 3, text);
    }
    return out;
}

void TweenLabelCounter::OnUpdate(float factor, bool /*isFinished*/)
{
    // From 10 to 20 at factor 0.25 this is 12.5, shown as 12.
    const float v = static_cast<float>(from) * (1.0f - factor) + static_cast<float>(to) * factor;
    if (auto* l = label()) {
        l->SetText(Format(static_cast<int>(std::floor(v))));
    }
}

TweenLabelCounter* TweenLabelCounter::Begin(Engine::GameObject* go, float duration, int target)
{
    if (!go) {
        return nullptr;
    }
    // Read before the base's begin: a zero-length begin samples the old end
    // onto the label.
    int start = 0;
    if (auto* existing = go->GetComponent<TweenLabelCounter>()) {
        start = existing->Value();
    } else if (auto* l = go->GetComponent<Engine::UILabel>()) {
        start = ParseWhole(l->text());
    }
    auto* tween = UITweener::Begin<TweenLabelCounter>(go, duration);
    tween->from = start;
    tween->to = target;
    if (duration <= 0.0f) {
        // Sampled again because only now do both ends hold the new values.
        tween->Sample(1.0f, true);
        tween->SetEnabled(false);
    }
    return tween;
}
