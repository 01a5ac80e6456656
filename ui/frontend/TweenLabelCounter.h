#pragma once
// Counts a whole number on the label of its own object, from `from` to `to`
// (rounded down on the way), optionally through a format with "{0}" in it
// ("{0}s" for a cool-down). Runs on the base tween's clock, real time by
// default. Main thread. Failure: none; without a label nothing shows, and a
// label whose text is not a number reads as 0.

#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UITweener.h"

#include <string>

class TweenLabelCounter : public Engine::UITweener {
public:
    int from = 0;
    int to = 0;
    std::string formatString;

    Engine::UILabel* label();
    // The label's number, and writing one as plain decimal text.
    int Value();
    void SetValue(int value);

    // Counts from what the label shows now to `to`; with no duration the end
    // shows at once and the tween stays off.
    static TweenLabelCounter* Begin(Engine::GameObject* go, float duration, int to);

    void Awake() override;
    std::string TypeName() const override { return "TweenLabelCounter"; }

    // The text a value shows as.
    std::string Format(int value) const;

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    Engine::ObjectRef<Engine::UILabel> label_;
};
