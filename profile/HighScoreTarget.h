#pragma once
// Which friend's score the player chases during an endless run. The friends
// come from the server sorted by ascending score and are offered one after
// another, each once per fetch; without friends the player's own best
// distance is the target while the run is still below it. The run controller
// keeps one, asks for the next target when the player starts moving and
// hands it each frame's distance, which the toast counts down. Main thread.
// Failure: a failed fetch keeps the friends already known.

#include "profile/HighScoreServices.h"

#include "platform/engine/Object.h"

#include <memory>
#include <optional>
#include <vector>

class HighScoreScript;

class HighScoreTarget {
public:
    HighScoreTarget() = default;
    HighScoreTarget(const HighScoreTarget&) = delete;
    HighScoreTarget& operator=(const HighScoreTarget&) = delete;

    // The score-to-beat panel of the in-run interface.
    Engine::ObjectRef<HighScoreScript> HighScorePanel;

    const HighScoreServices::FriendList& Challengers() const { return challengers_; }
    int challengerIndex() const { return challengerIndex_; }
    const std::optional<FriendScore>& CurrentHighScoreItem() const { return current_; }

    // A successful answer replaces the friends and starts again from the first.
    void FetchChallengers();
    // Fetches again and forgets the current target.
    void ResetHighScoreItem();
    std::optional<FriendScore> GetNextHighScoreToBeat();
    void UpdateCurrentHighScoreItem();

    // When the player starts moving: the next target, shown in endless runs
    // with the distance still to run (its score less the whole metres run).
    void SetNextHighScore();
    // After a revive: the current target again, or the next one when none.
    void ShowCurrentHighScore();
    // Each frame's distance, counted down on the panel while a target is set.
    void UpdateScoreBy(float distance);

private:
    static float RunDistance();
    void ShowOnPanel(const FriendScore& target);

    HighScoreServices::FriendList challengers_;
    int challengerIndex_ = 0;
    std::optional<FriendScore> current_;
    // Answers of fetches still out check it before touching this holder.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
