#pragma once
// The game's two typefaces (regular and bold), opened from the system's font
// files by path, a few fonts each, resized as the sizes in use change (the
// font Get returns is good until the next call). Text is measured and broken
// into lines here, the same way for drawing and for layout, headless or not.
// Without a font file text measures as nothing and draws nothing, with one
// error in the log. Main thread only.

#include "platform/engine/Vector2.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

struct TextLine {
    std::string text;
    float width = 0.0f;
};

class Fonts {
public:
    static constexpr const char* kDefaultRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr int kMinSize = 4;
    static constexpr int kMaxSize = 256;

    // Closes open fonts; later text uses the new files.
    static void SetPaths(std::filesystem::path regular, std::filesystem::path bold);
    // Looks for DejaVuSans.ttf and DejaVuSans-Bold.ttf in a folder.
    static void SetFolder(const std::filesystem::path& folder);
    static bool Available();

    static float LineHeight(int size, bool bold);
    // The width of one line of text (line breaks are not special here).
    static float Width(std::string_view text, int size, bool bold);
    // Splits at line breaks and, when `wrapWidth` > 0, between words so no
    // line is wider than it (a single word longer than that stays whole).
    static std::vector<TextLine> Layout(std::string_view text, int size, bool bold, float wrapWidth);
    // Width of the widest line, height of all lines.
    static Vector2 Measure(std::string_view text, int size, bool bold, float wrapWidth = 0.0f);

    // For the renderers: the open font for a size, or null.
    static TTF_Font* Get(int size, bool bold);
    static void Shutdown();
};

}  // namespace Engine
