/*
 * Turns a name, a parent and a few numbers into ready widgets for the screen assemblies. Each
 * builder makes an object through Node, adds one component and sets it up; the larger ones stack
 * on the smaller, so a caption button is a placed Frame made Clickable with a Label as its child.
 * Frame and Label come in two forms: the unsized one leaves the size to the caller's anchors, the
 * other takes a size and a local position. Nothing is kept between calls.
 */
#include "game/screens/WidgetKit.h"

#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "platform/widgets/UIAtlas.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UIWidget.h"

namespace WidgetKit {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;

GameObject* Node(const std::string& name, GameObject* parent)
{
    return GameObject::Create(name, parent ? &parent->transform() : nullptr);
}

// Call this after the sprite has its final colour: the shades are worked out once from the colour
// it has now, and a later SetColor does not change them.
Engine::UIButton* Clickable(UISprite* sprite)
{
    GameObject* object = sprite->gameObject();
    object->AddComponent<Engine::UICollider>();
    auto* button = object->AddComponent<Engine::UIButton>();
    const Color c = sprite->color();
    // Moves each channel part of the way to a target and keeps the alpha. For a green of 0.62,
    // hover gives 0.62 + 0.38 * 0.18 = 0.688 and pressed gives 0.62 * 0.75 = 0.465.
    const auto shade = [&](float towards, float amount) {
        return Color{c.r + (towards - c.r) * amount, c.g + (towards - c.g) * amount, c.b + (towards - c.b) * amount,
                     c.a};
    };
    button->hover = shade(1.0f, 0.18f);
    button->pressed = shade(0.0f, 0.25f);
    return button;
}

UISprite* Frame(const std::string& name, GameObject* parent, const char* sprite, Color color, int depth)
{
    auto* s = Node(name, parent)->AddComponent<UISprite>();
    s->SetAtlas(kAtlas);
    s->SetSpriteName(sprite);
    s->type = UISprite::Type::Sliced;
    s->SetColor(color);
    s->SetDepth(depth);
    return s;
}

UISprite* Frame(const std::string& name, GameObject* parent, const char* sprite, Color color, int w, int h,
                Engine::Vector3 at, int depth)
{
    UISprite* s = Frame(name, parent, sprite, color, depth);
    s->transform().SetLocalPosition(at);
    s->SetDimensions(w, h);
    return s;
}

UISprite* ScreenFill(const std::string& name, GameObject* parent, Color color, int depth)
{
    // Anchored rather than sized past the screen: the software fill leaves
    // a band uncovered where a rectangle reaches far beyond the window.
    UISprite* s = Frame(name, parent, "WhiteSquare", color, depth);
    AnchorToScreen(s, 0.0f, 0, 0.0f, 0, 1.0f, 0, 1.0f, 0);
    return s;
}

// Sets bold, which the placed overload below leaves alone, and gives the label no size, so the
// caller has to anchor or size it.
UILabel* Label(const std::string& name, GameObject* parent, int size, Color color, int depth,
               UILabel::Alignment alignment)
{
    auto* label = Node(name, parent)->AddComponent<UILabel>();
    label->SetFontSize(size);
    label->bold = true;
    label->SetColor(color);
    label->SetDepth(depth);
    label->alignment = alignment;
    return label;
}

UILabel* Label(const std::string& name, GameObject* parent, int size, int w, int h, Engine::Vector3 at, int depth)
{
    auto* label = Node(name, parent)->AddComponent<UILabel>();
    label->transform().SetLocalPosition(at);
    label->SetFontSize(size);
    label->SetDimensions(w, h);
    label->SetColor(Color::white());
    label->SetDepth(depth);
    label->alignment = UILabel::Alignment::Center;
    return label;
}

Engine::UILabel* FitLabel(const std::string& name, GameObject* parent, int size, int w, int h, Engine::Vector3 at,
                          Color color, int depth)
{
    // The font size is an upper limit: text too long for the w x h box is drawn smaller, and the
    // box keeps its size.
    Engine::UILabel* l = Label(name, parent, size, w, h, at, depth);
    l->SetColor(color);
    l->SetOverflow(Engine::UILabel::Overflow::ShrinkContent);
    return l;
}

GameObject* CaptionButton(const std::string& name, GameObject* parent, Color color, int w, int h, Engine::Vector3 at,
                          const char* text, int depth, Engine::UILabel** caption)
{
    UISprite* s = Frame(name, parent, "Button", color, w, h, at, depth);
    Clickable(s);
    // The caption is a child of the frame, so it moves and hides with it. It keeps 8 units clear
    // on each side: a 200 x 72 button has a 184 x 56 caption.
    Engine::UILabel* l = Label(name + "Label", s->gameObject(), 30, w - 16, h - 16, {}, depth + 1);
    l->SetText(text);
    if (caption) {
        *caption = l;
    }
    return s->gameObject();
}

// Gives every name the same rectangle of the toolkit's texture, so no new picture is made. An
// empty set of names still yields an atlas, one with no sprites.
std::shared_ptr<Engine::UIAtlas> TileAtlas(const std::string& atlasName, const char* tile,
                                           const std::set<std::string>& names)
{
    const auto toolkit = Engine::UIAtlas::Load(kAtlas);
    // Covers both a toolkit atlas that did not load and one without the tile; callers have to
    // expect null.
    const Engine::UISpriteData* art = toolkit ? toolkit->GetSprite(tile) : nullptr;
    if (!art) {
        return nullptr;
    }
    Engine::Json sprites = Engine::Json::array();
    for (const auto& name : names) {
        // The border is a plain list, so its order (left, bottom, right, top) carries the meaning.
        sprites.push_back({{"name", name},
                           {"x", art->x},
                           {"y", art->y},
                           {"width", art->width},
                           {"height", art->height},
                           {"border", {art->borderLeft, art->borderBottom, art->borderRight, art->borderTop}}});
    }
    return Engine::UIAtlas::FromJson(atlasName, Engine::Json{{"sprites", sprites}}.dump(), toolkit->texture());
}

// The arguments run left, bottom, right, top. Offsets count rightwards and upwards, so insets from
// the right and top edges are negative: a top of (1, -16) on a screen 720 high lies at 704.
void AnchorToScreen(Engine::UIWidget* w, float l, int lo, float b, int bo, float r, int ro, float t, int to)
{
    w->leftAnchor.SetToScreen(l, lo, true);
    w->bottomAnchor.SetToScreen(b, bo, true);
    w->rightAnchor.SetToScreen(r, ro, true);
    w->topAnchor.SetToScreen(t, to, true);
}

// Differs from the other CaptionButton in taking a text size before the depth. The caption label
// is not handed back, so use the other one when the text has to change later.
GameObject* CaptionButton(const std::string& name, GameObject* parent, Color color, int w, int h,
                          Engine::Vector3 at, const std::string& caption, int textSize, int depth)
{
    UISprite* frame = Frame(name, parent, "Button", color, w, h, at, depth);
    Clickable(frame);
    Label(name + "Caption", frame->gameObject(), textSize, w - 12, h - 8, {}, depth + 1)->SetText(caption);
    return frame->gameObject();
}

}  // namespace WidgetKit
