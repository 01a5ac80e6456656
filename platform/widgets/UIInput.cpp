/*
 * Edits a UTF-8 string from typed text and keeps a label in step with it. While the field is
 * selected, Update passes the frame's typed text to Append, which goes through SetValue, Backspace
 * and Submit. SetValue is the one place that stores a value, applies the limit and runs onChange.
 * During onChange and onSubmit, current() names the field that raised the event.
 */
#include "platform/widgets/UIInput.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UICollider.h"

namespace Engine {

namespace {
UIInput*& Current()
{
    static UIInput* current = nullptr;
    return current;
}
// UTF-8 bytes after the first of a character have the form 10xxxxxx, so counting the others counts
// characters.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
int CountChars(std::string_view s)
{
    int n = 0;
    for (char c : s) {
        n += IsContinuation(c) ? 0 : 1;
    }
    return n;
}
}  // namespace

UIInput* UIInput::current() { return Current(); }

void UIInput::Awake()
{
    if (!GetComponent<UICollider>()) {
        gameObject()->AddComponent<UICollider>();
    }
    if (!label) {
        label = GetComponentInChildren<UILabel>(true);
    }
}

void UIInput::Start() { UpdateLabel(); }

bool UIInput::isSelected() const { return UICamera::selectedObject() == gameObject(); }

void UIInput::SetSelected(bool selected)
{
    if (selected) {
        UICamera::SetSelectedObject(gameObject());
    } else if (isSelected()) {
        // Clears the selection only when this field holds it, so deselecting one field cannot
        // deselect another.
        UICamera::SetSelectedObject(nullptr);
    }
    UpdateLabel();
}

void UIInput::OnSelect(bool /*selected*/) { UpdateLabel(); }

void UIInput::SetValue(std::string_view value)
{
    std::string v(value);
    if (characterLimit > 0) {
        // Cut at a character boundary.
        int n = 0;
        std::size_t i = 0;
        for (; i < v.size(); ++i) {
            // Stops at the lead byte of the first character over the limit. With limit 2, "aéb"
            // breaks at byte 3 and keeps "aé".
            if (!IsContinuation(v[i]) && n++ == characterLimit) {
                break;
            }
        }
        v.resize(i);
    }
    // Compared after the cut, so text that only adds characters past the limit raises no onChange.
    if (v == value_) {
        return;
    }
    value_ = std::move(v);
    UpdateLabel();
    // The previous field is put back afterwards, so a handler that sets another field's value
    // still sees the right current() when that returns.
    UIInput* before = Current();
    Current() = this;
    EventDelegate::Execute(onChange);
    Current() = before;
}

void UIInput::Append(std::string_view text)
{
    std::string typed;
    for (char c : text) {
        if (c == '\b') {
            if (!typed.empty()) {
                while (!typed.empty() && IsContinuation(typed.back())) {
                    typed.pop_back();
                }
                if (!typed.empty()) {
                    typed.pop_back();
                }
            } else {
                SetValue(value_ + typed);
                Backspace();
            }
            continue;
        }
        if (c == '\n' || c == '\r') {
            // Text typed before the line break is stored first, so onSubmit handlers read the full
            // value.
            SetValue(value_ + typed);
            typed.clear();
            Submit();
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20) {
            continue;
        }
        if (characterLimit > 0 && !IsContinuation(c) && CountChars(value_) + CountChars(typed) >= characterLimit) {
            continue;
        }
        if (IsContinuation(c) && typed.empty()) {
            continue;  // the lead byte was dropped by the limit
        }
        typed.push_back(c);
    }
    if (!typed.empty()) {
        SetValue(value_ + typed);
    }
}

void UIInput::Backspace()
{
    if (value_.empty()) {
        return;
    }
    std::string v = value_;
    // Drops the trailing bytes, then the lead byte below, so a whole character goes at once.
    while (!v.empty() && IsContinuation(v.back())) {
        v.pop_back();
    }
    if (!v.empty()) {
        v.pop_back();
    }
    SetValue(v);
}

void UIInput::Submit()
{
    UIInput* before = Current();
    Current() = this;
    EventDelegate::Execute(onSubmit);
    Current() = before;
}

void UIInput::Update()
{
    if (!isSelected()) {
        return;
    }
    const std::string& typed = Input::inputString();
    if (!typed.empty()) {
        Append(typed);
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) {
        Backspace();
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        Submit();
    }
}

void UIInput::UpdateLabel()
{
    if (UILabel* l = label.get()) {
        l->SetText(value_.empty() && !isSelected() ? defaultText : value_);
    }
}

}  // namespace Engine
