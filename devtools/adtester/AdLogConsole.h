#pragma once
// The ad tester's log: a label of the latest lines, with the UI toolkit's
// inline markup (colour and style codes) taken out. Main thread; `instance`
// is the console made last. Failure: without a console, or for an empty
// text, logging does nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <deque>
#include <string>
#include <string_view>

namespace Engine {
class UILabel;
}

class AdLogConsole : public Engine::Component {
public:
    static constexpr std::size_t kMaxLines = 14;

    Engine::ObjectRef<Engine::UILabel> textList;
    static inline AdLogConsole* instance = nullptr;

    static void Log(std::string_view log);
    static void LogError(std::string_view log);
    static void ClearLogs();
    static std::string StripMarkup(std::string_view text);
    void AddText(std::string_view log);
    const std::deque<std::string>& lines() const { return lines_; }

    void Awake() override { instance = this; }
    void OnDestroy() override;
    std::string TypeName() const override { return "AdLogConsole"; }

private:
    void Redraw();
    std::deque<std::string> lines_;
};
