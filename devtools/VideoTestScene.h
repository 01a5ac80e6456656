#pragma once
// The ad tester panel of a developer build: each time its object is shown it
// goes through every ad network in turn, initialising it, asking it for an
// ad, waiting for the fill and showing it, and writes each network's state
// on its status label. Reached only from the settings screen's credits in a
// developer build. Main thread. Failure: a network that does not fill within
// kFetchSeconds is marked failed and the next one is tried; nothing throws.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class UILabel;
}

class VideoTestScene : public Engine::Component {
public:
    // How long a network may take to fill before it counts as failed
    // (real seconds: the tester runs over a paused game too).
    static constexpr float kFetchSeconds = 10.0f;

    enum class State { Waiting, Fetching, NoFill, Showing, Watched, Skipped };

    // One ad network as the tester drives it.
    struct Network {
        std::string name;
        std::function<void()> initialise;
        std::function<void()> fetch;
        std::function<bool()> isReady;
        // Shows the ad; the answer is whether it was watched to the end.
        std::function<void(std::function<void(bool)>)> show;
        State state = State::Waiting;
    };

    VideoTestScene();

    // The networks, in test order; the game's ad facade's by default.
    std::vector<Network> networks;
    Engine::ObjectRef<Engine::UILabel> StatusLabel;

    static const char* StateName(State state);
    // One line per network: "name: state".
    std::string StatusText() const;
    bool isRunning() const { return running_; }

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "VideoTestScene"; }

private:
    Engine::Routine RunAll();
    void Refresh();

    bool running_ = false;
    Engine::Coroutine routine_;
};
