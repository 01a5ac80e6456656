#pragma once
// A text widget. The text may carry inline colours ("[ff0000]red[-]", with
// an optional two more digits of alpha); "[-]" returns to the colour before.
// Overflow decides what happens when the text does not fit: shrink the font
// (never below kMinShrinkSize), clamp (drop the lines that do not fit),
// or resize the widget. Layout is in UI units and works headless; drawing
// scales it to the screen. Without a font the text measures as nothing.

#include "platform/widgets/UIWidget.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class UILabel : public UIWidget {
public:
    enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
    enum class Alignment { Automatic, Left, Center, Right };
    static constexpr int kMinShrinkSize = 6;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    bool bold = false;
    Alignment alignment = Alignment::Automatic;
    Overflow overflow() const { return overflow_; }
    void SetOverflow(Overflow o);
    bool supportEncoding = true;  // read colour markup
    int maxLineCount = 0;         // 0: any
    int spacingY = 0;             // extra units between lines

    // The text as drawn (markup read, lines broken) and its size.
    std::vector<std::string> processedLines() const;
    Vector2 printedSize() const;
    // The font size after shrinking to fit.
    int finalFontSize() const;

    // Text without colour markup.
    static std::string StripSymbols(std::string_view text);

    void MakePixelPerfect() override;
    void MarkAsChanged() override;
    void Draw(Renderer2D& renderer) override;
    bool drawsSomething() const override { return !text_.empty(); }
    void Update() override;
    std::string TypeName() const override { return "UILabel"; }

    // One run of text in one colour.
    struct Span {
        std::string text;
        Color color;
        bool tagged = false;
    };
    struct Line {
        std::vector<Span> spans;
        float width = 0.0f;
    };
    // Laid out at a font size, broken to a width (0: no breaking).
    std::vector<Line> Layout(int size, float wrapWidth) const;

protected:
    void OnDimensionsChanged() override;

private:
    void ProcessText() const;
    bool wraps() const { return overflow_ != Overflow::ResizeFreely; }

    std::string text_;
    int fontSize_ = 24;
    Overflow overflow_ = Overflow::ShrinkContent;

    // Layout cache, rebuilt when text, size or box change.
    mutable bool dirty_ = true;
    mutable int finalSize_ = 24;
    mutable std::vector<Line> lines_;
    mutable Vector2 printed_;
};

}  // namespace Engine
