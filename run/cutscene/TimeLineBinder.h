#pragma once
// Plays one character timeline at a time (the mission screen's idle, the
// evader's hit, the result screen's pose) on its director, binding the
// asset's tracks by name to the current characters: the player's and the
// evader's animators, the player's weapon, the evader's bag, a prop and the
// sound manager. `instance` is set on its first frame. Main thread.
// Failure: a missing asset plays nothing; unknown tracks stay unbound.

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/TimelineAsset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TimeLineBinder : public Engine::Component {
public:
    ~TimeLineBinder() override;

    static inline TimeLineBinder* instance = nullptr;

    Engine::ObjectRef<Engine::PlayableDirector> director;
    // Character timelines; empty: every shipped timeline counts.
    std::vector<std::shared_ptr<const Engine::TimelineAsset>> timelineAssets;
    bool useShippedTimelines = true;
    bool isPlaying = false;
    float playDuration = 0;

    // Plays the first asset named "<charShortName>_<type>..."; a call while
    // one plays is ignored until StopTimeLine.
    void PlayTimeLine(std::string_view charShortName, std::string_view type, Engine::Animator* player,
                      Engine::Animator* enemy, Engine::Animator* prop, bool shouldLoop);
    void PlayTimeLine(const std::shared_ptr<const Engine::TimelineAsset>& asset, Engine::Animator* player,
                      Engine::Animator* enemy, Engine::Animator* prop, bool shouldLoop);
    void StopTimeLine();

    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "TimeLineBinder"; }
};
