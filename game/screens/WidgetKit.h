#pragma once
// The few widget builders every screen assembly of the game uses: a named
// object under a parent, a sliced frame from the interface atlas, a label,
// and edges anchored to the screen. Main thread; nothing here fails (a
// missing atlas draws the frame as nothing).

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"
#include "platform/widgets/UILabel.h"

#include <string>

#include <memory>
#include <set>

namespace Engine {
class GameObject;
class UIAtlas;
class UIButton;
class UISprite;
class UIWidget;
}  // namespace Engine

namespace WidgetKit {

inline constexpr const char* kAtlas = "Toolkit";

// The front end's finished art (tools/make_ui_atlas.py draws it in full
// colour, so its sprites are shown white, untinted, and Simple, not sliced,
// except the progress bar's two which slice along x).
inline constexpr const char* kFrontAtlas = "Frontend";
namespace FrontSprite {
inline constexpr const char* kTitleLogo = "TitleLogo";            // 448 x 208
inline constexpr const char* kPlayButton = "PlayButton";          // 160 x 160, round
inline constexpr const char* kSettingsButton = "SettingsButton";  // 96 x 96 each
inline constexpr const char* kStoryButton = "StoryButton";
inline constexpr const char* kSoundOnButton = "SoundOnButton";
inline constexpr const char* kSoundOffButton = "SoundOffButton";
inline constexpr const char* kMusicOnButton = "MusicOnButton";
inline constexpr const char* kMusicOffButton = "MusicOffButton";
inline constexpr const char* kProgressTrack = "ProgressTrack";    // 64 x 32, sliced 12 at each end
inline constexpr const char* kProgressBar = "ProgressBar";
}  // namespace FrontSprite
// Pictures for UITexture: the home screen's backdrop, 540 x 960.
inline constexpr const char* kHomeBackground = "Textures/HomeBackground";

// The popups' palette: the dimmed screen behind, the frame, and the yes and
// no buttons.
inline constexpr Engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr Engine::Color kPopupFrame{0.08f, 0.1f, 0.16f, 0.95f};
inline constexpr Engine::Color kPositive{0.2f, 0.62f, 0.3f, 1.0f};
inline constexpr Engine::Color kNegative{0.7f, 0.22f, 0.2f, 1.0f};
inline constexpr Engine::Color kDimText{0.7f, 0.76f, 0.86f, 1.0f};
// Gold for amounts and countdowns; dark text for light tiles and bands.
inline constexpr Engine::Color kGold{1.0f, 0.85f, 0.2f, 1.0f};
inline constexpr Engine::Color kDarkText{0.1f, 0.08f, 0.03f, 1.0f};

// A full-screen panel's frame: the virtual screen is 720 units high and, in
// portrait, about 405 wide, so the frame keeps a margin on both; every
// tappable row is at least a thumb's width tall.
inline constexpr int kPanelW = 390;
inline constexpr int kPanelH = 690;
inline constexpr int kPanelInnerW = 350;
inline constexpr int kThumbRow = 84;

// Popups draw in panels of their own at this depth (and one above for a box
// opened over them), so they cover screens whose lists scroll in clipped
// panels; the video covers them all.
inline constexpr int kPopupPanelDepth = 50;

// A new object under `parent`, or at the top when there is none.
Engine::GameObject* Node(const std::string& name, Engine::GameObject* parent);

// A sliced sprite of the atlas, sized by its anchors or by the caller.
Engine::UISprite* Frame(const std::string& name, Engine::GameObject* parent, const char* sprite, Engine::Color color,
                        int depth);
// The same, sized and placed.
Engine::UISprite* Frame(const std::string& name, Engine::GameObject* parent, const char* sprite, Engine::Color color,
                        int w, int h, Engine::Vector3 at, int depth);

// A plain fill over the whole screen (a popup's dimming, a backdrop),
// whatever the screen's shape.
Engine::UISprite* ScreenFill(const std::string& name, Engine::GameObject* parent, Engine::Color color, int depth);

// A bold label sized by its anchors.
Engine::UILabel* Label(const std::string& name, Engine::GameObject* parent, int size, Engine::Color color, int depth,
                       Engine::UILabel::Alignment alignment = Engine::UILabel::Alignment::Center);
// A white centred label, sized and placed.
Engine::UILabel* Label(const std::string& name, Engine::GameObject* parent, int size, int w, int h, Engine::Vector3 at,
                       int depth);

// A label of one colour that shrinks its text to fit, sized and placed.
Engine::UILabel* FitLabel(const std::string& name, Engine::GameObject* parent, int size, int w, int h,
                          Engine::Vector3 at, Engine::Color color, int depth);
// A framed button with its caption (30 units) over it, sized and placed;
// the caption through `caption` when asked for.
Engine::GameObject* CaptionButton(const std::string& name, Engine::GameObject* parent, Engine::Color color, int w,
                                  int h, Engine::Vector3 at, const char* text, int depth,
                                  Engine::UILabel** caption = nullptr);

// Makes a sprite a button whose hover and pressed looks are lighter and
// darker shades of its own colour: the toolkit's default grey would wash a
// coloured button out under a resting mouse and hide its white caption.
Engine::UIButton* Clickable(Engine::UISprite* sprite);

// Pictures the game has no art for yet, by the names the data asks for:
// an atlas in which every name draws the toolkit's sprite `tile`. Null when
// the toolkit has no such sprite.
std::shared_ptr<Engine::UIAtlas> TileAtlas(const std::string& atlasName, const char* tile,
                                           const std::set<std::string>& names);

// Each edge at (relative, offset) of the screen's width or height.
void AnchorToScreen(Engine::UIWidget* w, float l, int lo, float b, int bo, float r, int ro, float t, int to);

// A tween of `seconds` added to `on`, off until the screen plays it.
template <class T>
T* Tween(Engine::GameObject* on, float seconds)
{
    T* tween = on->AddComponent<T>();
    tween->duration = seconds;
    tween->SetEnabled(false);
    return tween;
}

// A clickable coloured button of w x h at `at` with a white caption one
// depth above it; answers the button's object.
Engine::GameObject* CaptionButton(const std::string& name, Engine::GameObject* parent, Engine::Color color, int w,
                                  int h, Engine::Vector3 at, const std::string& caption, int textSize, int depth);

}  // namespace WidgetKit
