/*
 * Static calls reach the current console, which strips each text, keeps the newest lines and
 * rewrites the whole label.
 */
#include "devtools/adtester/AdLogConsole.h"

#include "platform/widgets/UILabel.h"

#include <regex>

void AdLogConsole::OnDestroy()
{
    // An older console destroyed late must not unhook a newer one.
    if (instance == this) {
        instance = nullptr;
    }
}

void AdLogConsole::Log(std::string_view log)
{
    if (instance && !log.empty()) {
        instance->AddText(log);
    }
}

void AdLogConsole::LogError(std::string_view log) { Log(log); }

void AdLogConsole::ClearLogs()
{
    if (instance) {
        instance->lines_.clear();
        instance->Redraw();
    }
}

std::string AdLogConsole::StripMarkup(std::string_view text)
{
    // "[ff0000]Hi[-]" becomes "Hi", while a tag such as "[pokkt-Video]" is no markup code and
    // stays.
    static const std::regex markup(R"(\[(?:[0-9a-fA-F]{6}(?:[0-9a-fA-F]{2})?|-|/?(?:b|i|u|s|sub|sup|url=[^\]]*|url))\])");
    return std::regex_replace(std::string(text), markup, "");
}

void AdLogConsole::AddText(std::string_view log)
{
    std::string line = StripMarkup(log);
    // A text of markup alone adds no blank line.
    if (line.empty()) {
        return;
    }
    lines_.push_back(std::move(line));
    // With 14 lines held, a fifteenth pushes out the oldest.
    while (lines_.size() > kMaxLines) {
        lines_.pop_front();
    }
    Redraw();
}

void AdLogConsole::Redraw()
{
    Engine::UILabel* label = textList.get();
    if (!label) {
        return;
    }
    std::string text;
    for (const std::string& line : lines_) {
        text += (text.empty() ? "" : "\n") + line;
    }
    label->SetText(text);
}
