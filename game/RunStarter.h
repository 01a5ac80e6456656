#pragma once
// Plays the current mission when the player asks for it (the home's play
// button) or, with the test-only autoplay, as soon as the home can take it:
// once the track's first layout and the avatar are there, the mission's
// opening cutscene loads (first run of a mission that has one), or the
// cutscene's end is announced at once, and the in-run interface starts the
// run from that end. Replays are the interface's. Autoplay skips the
// tutorial, whose hints wait for swipes. Main thread; a request made before
// the run world exists, or while a run is on, waits or is dropped as below.

#include "platform/engine/Component.h"

#include <optional>

class RunStarter : public Engine::Component {
public:
    static inline RunStarter* instance = nullptr;

    // Set at launch by --autoplay (tests and benchmarks only): every starter
    // made from then on presses play for the player, as below.
    static inline bool autoplay = false;
    // Set at launch by --level: the level the autoplay picks on the map
    // instead of the next one to play.
    static inline std::optional<int> level;

    // Play is pressed once for the player as soon as the run world is ready:
    // the home's play button when there is a home, else the request itself.
    bool pressPlayWhenReady = false;

    // The home's play button. Safe to call before the run world is ready (the
    // request is kept and played once the track and avatar are there) and
    // harmless while a run is already on (the request is dropped).
    static void PlayRequested();

    // The mission has been asked to play.
    bool played = false;

    // A play request is waiting for the track and avatar.
    bool requested = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "RunStarter"; }

private:
    void PlayMission();

    // From a play until the run it started is back on the menu (the home
    // route): taps in between, on a home still fading out or during the
    // opening cutscene, start nothing.
    bool underWay_ = false;
    bool runSeen_ = false;
    bool pressed_ = false;
};
