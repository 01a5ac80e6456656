/*
 * Measures and wraps text with SDL_ttf through one static FontState that holds the open fonts and
 * two caches of measured results. Measure calls Layout, Layout asks Width about each candidate
 * line, and Width and LineHeight go to Get only when their cache has no answer. Get starts SDL_ttf
 * on first need and opens, reuses or resizes a font. CloseAll must run before the paths change or
 * the library quits, because the caches describe the old files and fonts must be closed while the
 * library is up.
 */
#include "platform/render/Fonts.h"

#include "platform/engine/Debug.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>
#include <utility>

namespace Engine {
namespace {

// A few open fonts a typeface, each at the size it was last used at: a font
// opened at every size the screens use held a copy of the face's tables per
// size, megabytes in all, while a font resized at each use loses its glyph
// cache. So the sizes in use keep their fonts, and a new size takes over the
// font used longest ago. What layout asks most (widths and line heights) is
// remembered here, whatever font answered.
struct Sized {
    TTF_Font* font = nullptr;
    int size = 0;
    // The value of FontState::uses at the last request: a call count, not a time.
    std::uint64_t lastUsed = 0;
};

struct Face {
    std::vector<Sized> fonts;
    bool failed = false;  // the file did not open: not tried again
};

constexpr std::size_t kFontsPerFace = 4;

struct FontState {
    std::filesystem::path regular = Fonts::kDefaultRegular;
    std::filesystem::path bold = Fonts::kDefaultBold;
    Face faces[2];  // regular, bold
    std::uint64_t uses = 0;
    std::unordered_map<std::string, float> widths;
    std::map<std::pair<int, bool>, float> lineHeights;
    bool ttfReady = false;
    // Limits the log to one error until SetPaths clears it, even if both faces fail to open.
    bool reportedMissing = false;

    // Fonts opened and never closed by a Shutdown still go back at exit.
    ~FontState()
    {
        for (Face& face : faces) {
            for (Sized& sized : face.fonts) {
                TTF_CloseFont(sized.font);
            }
        }
        // Shutdown clears this flag, so the library is not quit a second time here.
        if (ttfReady) {
            TTF_Quit();
        }
    }
};

constexpr std::size_t kMaxRememberedWidths = 8192;

FontState& F()
{
    static FontState s;
    return s;
}

void CloseAll()
{
    FontState& s = F();
    for (Face& face : s.faces) {
        for (Sized& sized : face.fonts) {
            TTF_CloseFont(sized.font);
        }
        // A fresh Face also clears failed, so the next Get tries to open the file again.
        face = Face{};
    }
    s.widths.clear();
    s.lineHeights.clear();
}

std::string_view TrimEnd(std::string_view s)
{
    // Drops the '\r' of a Windows line ending, and trailing spaces that would otherwise widen the
    // line.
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
    // Clamped before the search so that 300 and 256, for example, share one font. Width and
    // LineHeight clamp the same way to share their cache entries.
    size = std::clamp(size, kMinSize, kMaxSize);
    Face& face = s.faces[bold ? 1 : 0];
    // Counted up on each call, so no two fonts tie for the oldest.
    const std::uint64_t now = ++s.uses;
    for (Sized& sized : face.fonts) {
        if (sized.size == size) {
            sized.lastUsed = now;
            return sized.font;
        }
    }
    // With four fonts open, a new size takes over the one with the lowest lastUsed: of 5, 9, 7 and
    // 8 that is the first. A pointer handed out earlier for that font now refers to the new size.
    if (face.fonts.size() >= kFontsPerFace) {
        Sized& oldest = *std::min_element(face.fonts.begin(), face.fonts.end(),
                                          [](const Sized& a, const Sized& b) { return a.lastUsed < b.lastUsed; });
        if (TTF_SetFontSize(oldest.font, size) != 0) {
            return nullptr;
        }
        // Recorded only after the resize worked, so that size keeps matching the font.
        oldest.size = size;
        oldest.lastUsed = now;
        return oldest.font;
    }
    // Checked after the search above, so sizes that are already open are still served once an open
    // has failed.
    if (face.failed) {
        return nullptr;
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
    if (!font) {
        face.failed = true;
        if (!s.reportedMissing) {
            s.reportedMissing = true;
            Debug::LogError("[Fonts] cannot open " + path.string() + ": " + TTF_GetError());
        }
        return nullptr;
    }
    face.fonts.push_back({font, size, now});
    return font;
}

bool Fonts::Available() { return Get(16, false) != nullptr; }

float Fonts::LineHeight(int size, bool bold)
{
    FontState& s = F();
    size = std::clamp(size, kMinSize, kMaxSize);
    const auto key = std::make_pair(size, bold);
    if (const auto it = s.lineHeights.find(key); it != s.lineHeights.end()) {
        return it->second;
    }
    TTF_Font* font = Get(size, bold);
    if (!font) {
        // The zero is not stored, so a later call asks Get again.
        return 0.0f;
    }
    const float height = static_cast<float>(TTF_FontLineSkip(font));
    s.lineHeights.emplace(key, height);
    return height;
}

float Fonts::Width(std::string_view text, int size, bool bold)
{
    if (text.empty()) {
        return 0.0f;
    }
    FontState& s = F();
    size = std::clamp(size, kMinSize, kMaxSize);
    // Size and weight go in front of the text, as in "12b:Score", so the same words in another
    // font get their own entry.
    std::string key = std::to_string(size) + (bold ? "b:" : "r:");
    key.append(text);
    if (const auto it = s.widths.find(key); it != s.widths.end()) {
        return it->second;
    }
    TTF_Font* font = Get(size, bold);
    if (!font) {
        return 0.0f;
    }
    // SDL_ttf reads up to a terminating null, which a string_view does not promise.
    const std::string line(text);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) {
        return 0.0f;
    }
    // The whole cache is dropped at 8192 entries, which bounds its memory when texts keep
    // changing. The new width goes in afterwards.
    if (s.widths.size() >= kMaxRememberedWidths) {
        s.widths.clear();
    }
    s.widths.emplace(std::move(key), static_cast<float>(w));
    return static_cast<float>(w);
}

std::vector<TextLine> Fonts::Layout(std::string_view text, int size, bool bold, float wrapWidth)
{
    std::vector<TextLine> lines;
    std::size_t start = 0;
    // Using <= makes whatever follows the last break count as a line, even when it is empty: "a\n"
    // gives "a" and "", and an empty text gives one empty line.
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
                // A line is closed only if it holds something, so a first word wider than
                // wrapWidth stays whole. With wrapWidth 50, if "aa bb" measures 45 and "aa bb cc"
                // 70, "aa bb" is pushed and "cc" starts the next line.
                if (!current.empty() && Width(candidate, size, bold) > wrapWidth) {
                    lines.push_back({current, Width(current, size, bold)});
                    current = std::string(word);
                } else {
                    current = std::move(candidate);
                }
                // Steps over the space; where a line is broken, that space ends up in neither
                // line.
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
    // Empty lines count towards the height, so with a font available an empty text is still one
    // line high.
    return {w, LineHeight(size, bold) * static_cast<float>(lines.size())};
}

void Fonts::Shutdown()
{
    // The fonts go first because TTF_CloseFont needs the library still running.
    CloseAll();
    FontState& s = F();
    if (s.ttfReady) {
        TTF_Quit();
        // Lets a later Get start the library again.
        s.ttfReady = false;
    }
}

}  // namespace Engine
