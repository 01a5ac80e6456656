#pragma once
// A check box or radio button: a value shown by its active widget (alpha 1
// when on, 0 when off) and flipped by a click. Toggles that share a non-zero
// group are exclusive: turning one on turns the others off, and a click on
// the one that is on does nothing unless the group may have none. Every
// change of value runs onChange with `current` set. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIEventReceiver.h"
#include "platform/widgets/UIWidget.h"

#include <vector>

namespace Engine {

class UIToggle : public Component, public UIEventReceiver {
public:
    int group = 0;
    bool startsActive = false;
    bool optionCanBeNone = false;
    ObjectRef<UIWidget> activeSprite;
    EventList onChange;

    static UIToggle* current();
    // The toggle of a group that is on, or null.
    static UIToggle* GetActiveToggle(int group);

    bool value() const { return value_; }
    // Sets the value; onChange runs only when it changes (or when forced).
    void Set(bool state, bool notify = true);
    void SetValue(bool state) { Set(state); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnClick() override;
    std::string TypeName() const override { return "UIToggle"; }

private:
    void Show();
    bool value_ = false;
    bool started_ = false;
};

}  // namespace Engine
