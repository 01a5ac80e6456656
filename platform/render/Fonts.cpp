#include "platform/render/Fonts.h"

#include "platform/engine/Debug.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <utility>

namespace Engine {
namespace {

struct FontState {
    std::filesystem::path regular = Fonts::kDefaultRegular;
    std::filesystem::path bold = Fonts::kDefaultBold;
    std::map<std::pair<int, bool>, TTF_Font*> open;
    bool ttfReady = false;
    bool reportedMissing = false;

    // Fonts opened and never closed by a Shutdown still go back at exit.
    ~FontState()
    {
        for (auto& [key, font] : open) {
            if (font) {
                TTF_CloseFont(font);
            }
        }
        if (ttfReady) {
            TTF_Quit();
        }
    }
};

FontState& F()
{
    static FontState s;
    return s;
}

void CloseAll()
{
    FontState& s = F();
    for (auto& [key, font] : s.open) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    s.open.clear();
}

std::string_view TrimEnd(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

void Fonts::SetPaths(std::filesystem::path regular, std::filesystem::path bold)
{
    CloseAll();
    FontState& s = F();
    s.regular = std::move(regular);
    s.bold = std::move(bold);
    s.reportedMissing = false;
}

void Fonts::SetFolder(const std::filesystem::path& folder)
{
    SetPaths(folder / "DejaVuSans.ttf", folder / "DejaVuSans-Bold.ttf");
}

TTF_Font* Fonts::Get(int size, bool bold)
{
    FontState& s = F();
    size = std::clamp(size, kMinSize, kMaxSize);
    const auto key = std::make_pair(size, bold);
    if (auto it = s.open.find(key); it != s.open.end()) {
        return it->second;
    }
    if (!s.ttfReady) {
        if (TTF_Init() != 0) {
            Debug::LogError(std::string("[Fonts] TTF_Init failed: ") + TTF_GetError());
            return nullptr;
        }
        s.ttfReady = true;
    }
    const auto& path = bold ? s.bold : s.regular;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font && !s.reportedMissing) {
        s.reportedMissing = true;
        Debug::LogError("[Fonts] cannot open " + path.string() + ": " + TTF_GetError());
    }
    // A miss is kept as null so the file is not tried again every frame.
    s.open[key] = font;
    return font;
}

bool Fonts::Available() { return Get(16, false) != nullptr; }

float Fonts::LineHeight(int size, bool bold)
{
    TTF_Font* font = Get(size, bold);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f;
}

float Fonts::Width(std::string_view text, int size, bool bold)
{
    TTF_Font* font = Get(size, bold);
    if (!font || text.empty()) {
        return 0.0f;
    }
    const std::string s(text);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) {
        return 0.0f;
    }
    return static_cast<float>(w);
}

std::vector<TextLine> Fonts::Layout(std::string_view text, int size, bool bold, float wrapWidth)
{
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view paragraph = TrimEnd(text.substr(start, end - start));
        if (wrapWidth <= 0.0f || Width(paragraph, size, bold) <= wrapWidth) {
            lines.push_back({std::string(paragraph), Width(paragraph, size, bold)});
        } else {
            // Greedy: take words while the line still fits.
            std::string current;
            std::size_t pos = 0;
            while (pos < paragraph.size()) {
                std::size_t next = paragraph.find(' ', pos);
                if (next == std::string_view::npos) {
                    next = paragraph.size();
                }
                const std::string_view word = paragraph.substr(pos, next - pos);
                std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
                if (!current.empty() && Width(candidate, size, bold) > wrapWidth) {
                    lines.push_back({current, Width(current, size, bold)});
                    current = std::string(word);
                } else {
                    current = std::move(candidate);
                }
                pos = next + 1;
            }
            lines.push_back({current, Width(current, size, bold)});
        }
        start = end + 1;
    }
    return lines;
}

Vector2 Fonts::Measure(std::string_view text, int size, bool bold, float wrapWidth)
{
    const auto lines = Layout(text, size, bold, wrapWidth);
    float w = 0.0f;
    for (const auto& l : lines) {
        w = std::max(w, l.width);
    }
    return {w, LineHeight(size, bold) * static_cast<float>(lines.size())};
}

void Fonts::Shutdown()
{
    CloseAll();
    FontState& s = F();
    if (s.ttfReady) {
        TTF_Quit();
        s.ttfReady = false;
    }
}

}  // namespace Engine
