#pragma once
// The local stand-in for an ad network: one rewarded video at a time, loaded
// a short real-time delay after a refresh (filled or not by the facade's
// setting), shown for a few real seconds on a screen the game builds, and
// answered exactly once: watched at its end, not watched on a close before
// it. It runs on unscaled time because the run stands at time scale 0 behind
// it. Main thread; lives on a kept "VideoManager" object made on first use.
// Failure: none; a missing screen plays the video unseen.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class UIButton;
class UILabel;
}  // namespace Engine

namespace Orvel::Ads {

// The video's full-screen panel; the game builds it and sets its references.
class LocalVideoScreen : public Engine::Component {
public:
    Engine::ObjectRef<Engine::UIButton> CloseButton;
    Engine::ObjectRef<Engine::UILabel> TimeLabel;
    std::string TypeName() const override { return "LocalVideoScreen"; }
};

class LocalVideoAd : public Engine::Component {
public:
    static constexpr float kLoadSeconds = 1.0f;
    static constexpr float kVideoSeconds = 4.0f;

    using Answer = std::function<void(bool watched)>;

    // The one stand-in, made (and kept across scenes) when missing.
    static LocalVideoAd& Get();
    // Null when none was made yet or the world was reset.
    static LocalVideoAd* Existing();

    bool ready() const { return ready_; }
    bool loading() const { return loading_; }
    bool showing() const { return static_cast<bool>(show_); }
    void Refresh(bool fill);
    // Plays the ready video; `answer` hears the result, then `closed` the close.
    // False, with nothing kept, when no video is ready.
    bool Show(Answer answer, std::function<void()> closed);
    void Close();

    void Update() override;
    std::string TypeName() const override { return "LocalVideoAd"; }

private:
    // One pending show; `answered` makes a second end (a double close, a
    // close racing the end) do nothing.
    struct PendingShow {
        Answer answer;
        std::function<void()> closed;
        bool answered = false;
    };
    void Finish(bool watched);
    void RefreshScreen();

    bool loading_ = false;
    bool fill_ = true;
    bool ready_ = false;
    float loadedFor_ = 0;
    float playedFor_ = 0;
    std::shared_ptr<PendingShow> show_;
    Engine::ObjectRef<LocalVideoScreen> screen_;
};

}  // namespace Orvel::Ads
