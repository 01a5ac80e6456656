/*
 * Turns marked-up text into coloured lines that fit the widget's box, and draws them. Parse strips
 * the tags and records a colour for each byte left, Layout has Fonts break the plain text and maps
 * the colours back onto the lines, and ProcessText applies the overflow mode and caches the
 * result. Setters and box changes only mark the cache dirty; Update, Draw and the size queries
 * call ProcessText, which rebuilds it when needed. Layout works in UI units, while Draw measures
 * again at the on-screen font size.
 */
#include "platform/widgets/UILabel.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Fonts.h"
#include "platform/render/Renderer2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// A colour tag at text[i] ("[rrggbb]" or "[rrggbbaa]"): its length, or 0.
std::size_t ColourTag(std::string_view text, std::size_t i, Color& out)
{
    for (std::size_t digits : {6u, 8u}) {
        // For "[ff0000]" the closing bracket is looked for at i + 7 and the returned length is 8.
        // The caller must pass an i inside the text.
        if (text[i] != '[' || i + digits + 1 >= text.size() || text[i + digits + 1] != ']') {
            continue;
        }
        if (auto c = Color::ParseHex(std::string_view(text).substr(i + 1, digits))) {
            out = *c;
            return digits + 2;
        }
    }
    return 0;
}

// Tags that change nothing we draw but must not show.
std::size_t StyleTag(std::string_view text, std::size_t i)
{
    static constexpr std::string_view kTags[] = {"[b]", "[/b]", "[i]", "[/i]", "[u]", "[/u]", "[s]", "[/s]",
                                                 "[sub]", "[/sub]", "[sup]", "[/sup]", "[c]", "[/c]", "[/url]"};
    for (std::string_view tag : kTags) {
        if (text.substr(i, tag.size()) == tag) {
            return tag.size();
        }
    }
    return 0;
}

// The three members run in parallel: index k in each describes the same byte of plain, so they
// must grow together.
struct Glyphs {
    std::string plain;
    std::vector<Color> colors;  // one per byte of plain
    std::vector<bool> tagged;   // coloured by markup rather than by the label
};

Glyphs Parse(std::string_view text, Color base, bool encoding)
{
    Glyphs g;
    // The base colour stays at the bottom: "[-]" pops only above it, so back() is valid even with
    // surplus closing tags. In "[ff0000]a[-]b", a is red and tagged, b has the base colour and is
    // untagged.
    std::vector<Color> stack{base};
    for (std::size_t i = 0; i < text.size();) {
        if (encoding && text[i] == '[') {
            Color c;
            if (std::size_t n = ColourTag(text, i, c)) {
                stack.push_back(c);
                i += n;
                continue;
            }
            if (text.substr(i, 3) == "[-]") {
                if (stack.size() > 1) {
                    stack.pop_back();
                }
                i += 3;
                continue;
            }
            if (std::size_t n = StyleTag(text, i)) {
                i += n;
                continue;
            }
        }
        g.plain.push_back(text[i]);
        g.colors.push_back(stack.back());
        g.tagged.push_back(stack.size() > 1);
        ++i;
    }
    return g;
}

}  // namespace

void UILabel::SetText(std::string_view text)
{
    if (text == text_) {
        return;
    }
    text_ = std::string(text);
    MarkAsChanged();
    // In these modes the text sets the box, so the layout runs now and the dimensions are up to
    // date when SetText returns. The other modes wait until the layout is needed.
    if (overflow_ == Overflow::ResizeFreely || overflow_ == Overflow::ResizeHeight) {
        ProcessText();
    }
}

void UILabel::SetFontSize(int size)
{
    size = std::clamp(size, Fonts::kMinSize, Fonts::kMaxSize);
    if (size != fontSize_) {
        fontSize_ = size;
        MarkAsChanged();
    }
}

void UILabel::SetOverflow(Overflow o)
{
    overflow_ = o;
    MarkAsChanged();
}

void UILabel::MarkAsChanged()
{
    UIWidget::MarkAsChanged();
    dirty_ = true;
}

// Wrapping, shrinking and clamping depend on the box, so a new size makes the cached lines stale.
void UILabel::OnDimensionsChanged() { dirty_ = true; }

std::string UILabel::StripSymbols(std::string_view text) { return Parse(text, Color::white(), true).plain; }

std::vector<UILabel::Line> UILabel::Layout(int size, float wrapWidth) const
{
    // White is a placeholder for untagged text; Draw puts the label's own colour there.
    const Glyphs g = Parse(text_, Color::white(), supportEncoding);
    std::vector<Line> out;
    const auto lines = Fonts::Layout(g.plain, size, bold, wrapWidth);
    // Find each laid-out line in the plain text to recover its colours.
    std::size_t cursor = 0;
    for (const TextLine& tl : lines) {
        Line line;
        line.width = tl.width;
        // Searching from the cursor gives repeated text its own occurrence: the second "go" in
        // "go\ngo" is not matched to the first. If the line is not found as it stands, the colours
        // are taken from the cursor on.
        std::size_t at = tl.text.empty() ? cursor : g.plain.find(tl.text, cursor);
        if (at == std::string::npos) {
            at = cursor;
        }
        for (std::size_t k = 0; k < tl.text.size(); ++k) {
            const bool inRange = at + k < g.colors.size();
            const Color c = inRange ? g.colors[at + k] : Color::white();
            const bool tagged = inRange && g.tagged[at + k];
            // The tagged flag splits spans too, since text marked white and untagged text share a
            // colour here but are drawn differently.
            if (line.spans.empty() || !(line.spans.back().color == c) || line.spans.back().tagged != tagged) {
                line.spans.push_back({{}, c, tagged});
            }
            line.spans.back().text.push_back(tl.text[k]);
        }
        cursor = std::min(g.plain.size(), at + tl.text.size());
        // Skip the break that ended this line.
        while (cursor < g.plain.size() && (g.plain[cursor] == ' ' || g.plain[cursor] == '\n')) {
            ++cursor;
            // Stops after one newline, so that a blank line still has its own break to consume.
            if (g.plain[cursor - 1] == '\n') {
                break;
            }
        }
        out.push_back(std::move(line));
    }
    return out;
}

void UILabel::ProcessText() const
{
    if (!dirty_) {
        return;
    }
    dirty_ = false;
    // Queries are const, yet the two resize modes must change the widget's dimensions.
    auto* self = const_cast<UILabel*>(this);
    const float boxW = static_cast<float>(width());
    const float boxH = static_cast<float>(height());
    auto measure = [&](const std::vector<Line>& lines, int size) {
        float w = 0.0f;
        for (const Line& l : lines) {
            w = std::max(w, l.width);
        }
        const float lh = Fonts::LineHeight(size, bold) + static_cast<float>(spacingY);
        // Spacing lies between lines, not after the last: three lines of height 20 with spacing 4
        // take 3 * 24 - 4 = 68.
        const float h = lines.empty() ? 0.0f : lh * static_cast<float>(lines.size()) - static_cast<float>(spacingY);
        return Vector2{w, h};
    };
    auto limitLines = [&](std::vector<Line>& lines) {
        if (maxLineCount > 0 && static_cast<int>(lines.size()) > maxLineCount) {
            lines.resize(static_cast<std::size_t>(maxLineCount));
        }
    };

    int size = fontSize_;
    std::vector<Line> lines;
    switch (overflow_) {
    case Overflow::ResizeFreely: {
        lines = Layout(size, 0.0f);
        limitLines(lines);
        const Vector2 s = measure(lines, size);
        // Rounded up, so that the whole-number box is never smaller than the text.
        self->SetDimensions(static_cast<int>(std::ceil(s.x)), static_cast<int>(std::ceil(s.y)));
        break;
    }
    case Overflow::ResizeHeight: {
        lines = Layout(size, boxW);
        limitLines(lines);
        const Vector2 s = measure(lines, size);
        self->SetDimensions(width(), static_cast<int>(std::ceil(s.y)));
        break;
    }
    case Overflow::ShrinkContent: {
        int laidOut = 0;
        Vector2 took;  // what the last layout measured
        // Besides answering, each call overwrites lines, laidOut and took with the size just
        // tried. Too many lines count as not fitting, so the font shrinks before any line is
        // dropped.
        const auto fits = [&](int at) {
            lines = Layout(at, boxW);
            laidOut = at;
            took = measure(lines, at);
            const bool tooMany = maxLineCount > 0 && static_cast<int>(lines.size()) > maxLineCount;
            return took.x <= boxW && took.y <= boxH && !tooMany;
        };
        // The largest size that fits, else the smallest. A smaller size never
        // takes more room, and a text's room grows about in step with its size:
        // the search starts at the size that would just fit what the set size
        // takes, steps from there by 1, 2, 4... sizes, and halves the last gap.
        // Each size measured can cost a font resized, so few are measured.
        if (!fits(size) && size > kMinShrinkSize) {
            int lo = kMinShrinkSize;  // fits, or the floor
            int hi = size;            // does not fit
            // The tighter direction decides. If size 40 takes 200 x 60 in a 100 x 50 box, room is
            // min(0.5, 0.83) = 0.5 and the search starts at size 20.
            const float room = std::min(took.x > 0.0f ? boxW / took.x : 1.0f, took.y > 0.0f ? boxH / took.y : 1.0f);
            const float want = static_cast<float>(size) * (room >= 0.0f ? room : 0.0f);
            // This test also keeps the clamp below valid, as its bounds lo + 1 and hi - 1 would
            // cross with a smaller gap.
            if (hi - lo < 2) {
                // No size between the floor and the set size.
            } else if (const int guess = static_cast<int>(std::clamp(want, lo + 1.0f, hi - 1.0f)); fits(guess)) {
                lo = guess;
                // Climbs from the last size that fitted: from 20 it tries 21, 23, 27. If 27 fails,
                // lo is 23 and hi is 27.
                for (int step = 1; lo + step < hi; step *= 2) {
                    if (!fits(lo + step)) {
                        hi = lo + step;
                        break;
                    }
                    lo += step;
                }
            } else {
                hi = guess;
                // Steps down from the guess itself: from 20 it tries 19, 18, 16. If none fits, lo
                // stays at the floor.
                for (int step = 1; guess - step > kMinShrinkSize; step *= 2) {
                    if (fits(guess - step)) {
                        lo = guess - step;
                        break;
                    }
                    hi = guess - step;
                }
            }
            // Throughout, lo fits or is the floor and hi does not fit, so when they are neighbours
            // lo is the answer.
            while (hi - lo > 1) {
                const int mid = lo + (hi - lo) / 2;
                (fits(mid) ? lo : hi) = mid;
            }
            size = lo;
            // The last size tried may have been one that failed, or the floor may never have been
            // tried; lines must belong to the chosen size.
            if (laidOut != size) {
                lines = Layout(size, boxW);
            }
        }
        // At the floor size there can still be too many lines, and only then are some cut.
        limitLines(lines);
        break;
    }
    case Overflow::ClampContent: {
        lines = Layout(size, boxW);
        limitLines(lines);
        const float lh = Fonts::LineHeight(size, bold) + static_cast<float>(spacingY);
        // The last line needs no spacing, so one spacing is added to the box: height 44 with 20
        // high lines and spacing 4 gives 48.01 / 24, so two fit. The 0.01 absorbs rounding error.
        const int fit = lh > 0.0f ? static_cast<int>((boxH + static_cast<float>(spacingY) + 0.01f) / lh) : 0;
        if (static_cast<int>(lines.size()) > fit) {
            lines.resize(static_cast<std::size_t>(std::max(0, fit)));
        }
        break;
    }
    }
    dirty_ = false;  // resizing above marks it again
    finalSize_ = size;
    printed_ = measure(lines, size);
    lines_ = std::move(lines);
}

std::vector<std::string> UILabel::processedLines() const
{
    ProcessText();
    std::vector<std::string> out;
    for (const Line& l : lines_) {
        std::string s;
        for (const Span& sp : l.spans) {
            s += sp.text;
        }
        out.push_back(std::move(s));
    }
    return out;
}

Vector2 UILabel::printedSize() const
{
    ProcessText();
    return printed_;
}

int UILabel::finalFontSize() const
{
    ProcessText();
    return finalSize_;
}

void UILabel::MakePixelPerfect()
{
    ProcessText();
    // ResizeFreely has already fitted the box in ProcessText; the other modes take the printed
    // size here.
    if (overflow_ != Overflow::ResizeFreely) {
        SetDimensions(static_cast<int>(std::ceil(printed_.x)), static_cast<int>(std::ceil(printed_.y)));
    }
    UIWidget::MakePixelPerfect();
}

void UILabel::Update()
{
    UIWidget::Update();
    ProcessText();
}

void UILabel::Draw(Renderer2D& renderer)
{
    ProcessText();
    if (lines_.empty()) {
        return;
    }
    const Rect box = worldRect();
    // Laid out in UI units; the screen size of a unit comes from the scale.
    const float scale = std::abs(transform().lossyScale().y);
    // Text is drawn at its real pixel size rather than stretched: size 24 at scale 1.5 becomes 36.
    // The limits are those of Fonts.
    const int px = std::clamp(static_cast<int>(std::lround(static_cast<float>(finalSize_) * scale)), Fonts::kMinSize,
                              Fonts::kMaxSize);
    const float lineH = Fonts::LineHeight(px, bold) + static_cast<float>(spacingY) * scale;
    const float blockH = lineH * static_cast<float>(lines_.size()) - static_cast<float>(spacingY) * scale;
    const Vector2 po = pivotOffset();
    float top = box.yMax();
    // The pivot also sets the vertical alignment. A 40 high block in a 100 high box with a middle
    // pivot starts 30 below the top, and with a bottom pivot its last line ends on the lower edge.
    if (po.y == 0.5f) {
        top = box.yMax() - (box.height - blockH) * 0.5f;
    } else if (po.y == 0.0f) {
        top = box.yMin() + blockH;
    }
    Alignment align = alignment;
    if (align == Alignment::Automatic) {
        align = po.x == 0.0f ? Alignment::Left : (po.x == 1.0f ? Alignment::Right : Alignment::Center);
    }
    const float alphaMul = finalAlpha();
    const Color tint = color();
    TextStyle style;
    style.size = px;
    style.bold = bold;
    // Spans are placed one by one from the left; centre and right alignment are worked out below
    // for the whole line.
    style.alignment = TextAlignment::Left;
    style.anchor = TextAnchor::Top;
    for (const Line& line : lines_) {
        float lineW = 0.0f;
        std::vector<float> widths;
        for (const Span& sp : line.spans) {
            // Measured again because the cached width belongs to the layout size, not to px.
            widths.push_back(Fonts::Width(sp.text, px, bold));
            lineW += widths.back();
        }
        float x = box.xMin();
        if (align == Alignment::Center) {
            x = box.xMin() + (box.width - lineW) * 0.5f;
        } else if (align == Alignment::Right) {
            x = box.xMax() - lineW;
        }
        for (std::size_t i = 0; i < line.spans.size(); ++i) {
            const Span& sp = line.spans[i];
            // Markup picks the colour; the label's own colour fills the rest.
            const Color c = sp.tagged ? sp.color : tint;
            style.color = c.WithAlpha((sp.tagged ? sp.color.a : 1.0f) * alphaMul);
            // The 2 extra units widen only this span's rectangle; x moves on by the measured
            // width, so no gaps appear between colours.
            renderer.DrawText(sp.text, Rect{x, top - lineH, widths[i] + 2.0f, lineH}, style);
            x += widths[i];
        }
        top -= lineH;
    }
}

}  // namespace Engine
