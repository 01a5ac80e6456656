#pragma once
// The in-run toast that shows a friend's avatar and the distance still to
// run to beat that friend's best: it slides in when given a score, counts
// down with each frame's distance and, on reaching zero, slides away and
// fades out once; after that it ignores further distance until it is given
// a new score. A picture that arrives for an address no longer shown, or
// after the toast was disabled, is dropped. Main thread. Failure: none; a
// missing picture leaves the placeholder.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Textures.h"

#include <string>
#include <string_view>

namespace Engine {
class TweenAlpha;
class TweenPosition;
class UILabel;
class UITexture;
}  // namespace Engine

class HighScoreScript : public Engine::Component {
public:
    // Set by the scene.
    Engine::ObjectRef<Engine::UITexture> FBImage;
    Engine::ObjectRef<Engine::UILabel> ScoreLabel;
    Engine::ObjectRef<Engine::TweenPosition> tweenPosition;
    Engine::ObjectRef<Engine::TweenAlpha> tweenAlpha;
    Engine::Vector3 startTweenFrom{200.0f, 185.0f, 0.0f};
    Engine::Vector3 startTweenTo{24.2f, 185.0f, 0.0f};
    Engine::Vector3 endTweenTo{24.2f, 0.0f, 0.0f};

    std::string AvatarURL;
    float Score = 0.0f;
    bool isShowing = false;

    // The friend's picture and the distance left to beat them.
    void SetScoreDetails(std::string_view avatarURL, float score);
    void Reset();
    void LoadFBPicture(std::string_view avatarURL);
    void OnImageLoaded(Engine::TextureRef texture);
    void ShowScoreToast(bool show);
    // The distance run this frame.
    void UpdateScoreBy(float score);

    void OnDisable() override;
    std::string TypeName() const override { return "HighScoreScript"; }

private:
    void ShowText(std::string text);
    Engine::Transform& toast() const;
};
