#pragma once
// A text field: selected by a tap (the event system's selection), it takes
// the text typed each frame from Input::inputString, removes the last
// character on Backspace and submits on Return. The label shows the value,
// or the default text while the value is empty and the field not selected.
// Values are UTF-8; the limit counts characters. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIEventReceiver.h"
#include "platform/widgets/UILabel.h"

#include <string>
#include <string_view>

namespace Engine {

class UIInput : public Component, public UIEventReceiver {
public:
    ObjectRef<UILabel> label;
    std::string defaultText;
    int characterLimit = 0;  // 0: no limit
    EventList onSubmit;
    EventList onChange;

    static UIInput* current();

    const std::string& value() const { return value_; }
    void SetValue(std::string_view value);
    bool isSelected() const;
    void SetSelected(bool selected);
    void Submit();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnSelect(bool selected) override;
    std::string TypeName() const override { return "UIInput"; }

private:
    void Append(std::string_view text);
    void Backspace();
    void UpdateLabel();
    std::string value_;
};

}  // namespace Engine
