#pragma once
// The intro story: five full-screen pictures ("Story/1" to "Story/5") faded
// in one after another, advanced by a tap on the picture (or by themselves
// with autoPlay), with a tap-to-continue hint, a go button on the last one
// and a skip button; closing records that the story was seen. It sits on the
// story panel's own object: closing deactivates the panel, and disabling it
// from anywhere cancels whatever was pending. Its pauses are real seconds:
// the story may open while the run's clock stands at 0. Main thread.
// Failure: none reported; a missing picture leaves the picture blank and the
// story goes on.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class TweenAlpha;
class UITexture;
}  // namespace Engine

class StoryManager : public Engine::Component {
public:
    static constexpr int kPictureCount = 5;
    static constexpr std::string_view kPicturePrefix = "Story/";
    // How long each picture stays once faded in, when the story plays itself.
    static constexpr float kAutoPlaySeconds = 3.0f;
    // The pause after a fade-in before the hint, and before the go button
    // under the last picture.
    static constexpr float kContinueDelaySeconds = 1.0f;
    static constexpr float kGoDelaySeconds = 0.8f;

    StoryManager();
    ~StoryManager() override;

    static inline StoryManager* instance = nullptr;

    // ---- scene references (the panel's layout sets them; each may be absent) ----
    Engine::ObjectRef<Engine::GameObject> SkipButton;
    Engine::ObjectRef<Engine::GameObject> TapToContinue;
    Engine::ObjectRef<Engine::GameObject> GoButton;
    // The picture; its object carries the tap area (a UICollider).
    Engine::ObjectRef<Engine::UITexture> StoryTexture;
    // Fades the picture in; its end must run MoveToNextScreen.
    Engine::ObjectRef<Engine::TweenAlpha> StoryAlpha;
    bool autoPlay = false;

    // The picture to load next, 1 to kPictureCount; past it the story is over.
    int storyIndex = 1;
    bool IsShowing = false;

    // "Story/" and the number.
    static std::string PictureName(int index);

    void StartStory();
    void SkipButtonTapped();
    void ContinueButtonTapped();
    void Close();
    void LoadScreen();
    void ShowStory();
    void MoveToNextScreen();
    void ShowContinue();

    // Whether the picture takes taps now.
    bool IsTapAreaOn() const;

    void Start() override;
    void OnDisable() override;
    std::string TypeName() const override { return "StoryManager"; }

private:
    void SetTapArea(bool on);
    // A delayed call of one of the steps by name, in real seconds; a new one
    // of the same name replaces it.
    void After(const std::string& step, float seconds);
    void CancelPending();

    std::map<std::string, Engine::Coroutine> pending_;
};
