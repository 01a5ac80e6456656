#pragma once
// Loads a mission's opening or closing cutscene (object templates named
// "CutScene/CutScene_<type>" and "CutScene/CutScene_<type>_<Win|Lose>"),
// places it under `timeLineParent`, shows the cutscene HUD, and announces
// the end of each cutscene once as "//timeline/end" with `tt`; it also plays
// the home screen's timelines. At most one cutscene is loaded. `instance` is
// set on the first frame. Main thread. Failure: a missing template ends the
// cutscene at once (the topic is published), so the run or result follows.

#include "run/cutscene/TimeLineType.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/TimelineAsset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TimeEndChecker;

class TimeLineController : public Engine::Component {
public:
    static constexpr std::string_view kPathPrefix = "CutScene/";
    static constexpr float kNearStartZ = -80.0f;
    static constexpr float kFarStartZ = -2000.0f;

    ~TimeLineController() override;

    static inline TimeLineController* instance = nullptr;

    std::vector<Engine::ObjectRef<Engine::PlayableDirector>> playableDirectors;
    std::vector<std::shared_ptr<const Engine::TimelineAsset>> timelines;
    Engine::ObjectRef<Engine::GameObject> timeLineParent;
    Engine::ObjectRef<Engine::GameObject> loadedTimeLine;
    TimeLineType currentType = TimeLineType::Start;

    // The template names of a mission type's cutscenes.
    static std::string StartName(std::string_view missionType);
    static std::string EndName(std::string_view missionType, bool isWin);

    void LoadCutScene(std::string_view missionType);
    void LoadEndCutScene(std::string_view missionType, bool isWin, bool isOutside);
    // The common loader; false (and the end published) when there is no
    // such template.
    bool LoadCutScene(std::string_view templateName, TimeLineType type);
    // Skip: the end of the loaded cutscene, then unload it.
    void StopTimeLine();
    void UnloadTimeLine();
    void Play();
    void PlayFromTimelines(int index);

    // From a cutscene's end checker as its timeline switches it off.
    void ReportEnd(const TimeEndChecker& checker);
    static void PublishEnd(TimeLineType type);

    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "TimeLineController"; }

private:
    // One end per loaded cutscene, whether it ends, is skipped or both.
    void EndLoaded(TimeLineType type);
    bool endReported_ = false;
};
