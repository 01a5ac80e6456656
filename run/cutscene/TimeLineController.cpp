/*
 * Loads one cutscene at a time, places it, shows its HUD and publishes a TimeLineEnd message when
 * it finishes, is skipped or can't be found. A loaded cutscene ends either through a
 * TimeEndChecker calling ReportEnd or through StopTimeLine; both pass through EndLoaded, whose
 * endReported_ flag lets one message out per load. Whoever receives that message may load or
 * unload a cutscene inside the call, so StopTimeLine looks at loadedTimeLine again after
 * reporting. Unloading disarms the checkers first and therefore publishes nothing.
 */
#include "run/cutscene/TimeLineController.h"

#include "run/RunLinks.h"
#include "run/RunServices.h"
#include "run/cutscene/TimeEndChecker.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"

#include <algorithm>

namespace {

bool EndsWith(std::string_view text, std::string_view suffix)
{
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

void DisarmAll(Engine::GameObject& cutscene)
{
    for (TimeEndChecker* checker : cutscene.GetComponentsInChildren<TimeEndChecker>(true)) {
        checker->Disarm();
    }
}

}  // namespace

TimeLineController::~TimeLineController()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void TimeLineController::Start() { instance = this; }

void TimeLineController::OnDestroy()
{
    // If the cutscene is switched off after this, its disarmed checkers report no end.
    if (Engine::GameObject* loaded = loadedTimeLine.get()) {
        DisarmAll(*loaded);
    }
    if (instance == this) {
        instance = nullptr;
    }
}

std::string TimeLineController::StartName(std::string_view missionType)
{
    return "CutScene_" + std::string(missionType);
}

std::string TimeLineController::EndName(std::string_view missionType, bool isWin)
{
    // Mission type "A" gives "CutScene_A_Win" or "CutScene_A_Lose".
    return "CutScene_" + std::string(missionType) + (isWin ? "_Win" : "_Lose");
}

void TimeLineController::PublishEnd(TimeLineType type)
{
    Orvel::MessageBroker::Publish(Orvel::Messages::TimeLineEnd, Engine::Json{{"tt", static_cast<int>(type)}});
}

void TimeLineController::LoadCutScene(std::string_view missionType)
{
    currentType = TimeLineType::Start;
    LoadCutScene(StartName(missionType), TimeLineType::Start);
}

void TimeLineController::LoadEndCutScene(std::string_view missionType, bool isWin, bool isOutside)
{
    currentType = TimeLineType::End;
    UnloadTimeLine();
    if (!LoadCutScene(EndName(missionType, isWin), TimeLineType::End)) {
        return;
    }
    Engine::GameObject* loaded = loadedTimeLine.get();
    if (!loaded) {
        return;  // its end already came and it was unloaded
    }
    // End names finish in _Win or _Lose, so a suffix test like the one for start cutscenes can't
    // find the type; the mission type itself decides the distance here.
    loaded->transform().SetLocalPosition({0.0f, 0.0f, missionType == "A" ? kNearStartZ : kFarStartZ});
    loaded->transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, isOutside ? 0.0f : -90.0f, 0.0f));
    if (IRunInterface* ui = RunLinks::ui.get()) {
        ui->ShowTimeLineHUD(true, static_cast<int>(TimeLineType::End));
    }
}

bool TimeLineController::LoadCutScene(std::string_view templateName, TimeLineType type)
{
    const std::string path = std::string(kPathPrefix) + std::string(templateName);
    // Only one cutscene at a time; a stale one would keep playing unseen.
    UnloadTimeLine();
    Engine::GameObject* spawned = nullptr;
    if (Engine::Templates::Has(path)) {
        const auto& spawn = RunServices::Get().spawnTemplate;
        spawned = spawn ? spawn(path) : Engine::Instantiate(path);
    }
    if (!spawned) {
        Engine::Debug::LogWarning("[TimeLineController] no cutscene " + path);
        // A missing cutscene counts as ended at once, so listeners waiting for the end still hear
        // of it.
        PublishEnd(type);
        return false;
    }
    loadedTimeLine = spawned;
    // Reset for each load, otherwise the previous cutscene's end would silence this one's.
    endReported_ = false;
    if (IRunSound* sound = RunLinks::sound.get()) {
        sound->StopMenuMusic();
    }
    Engine::GameObject* parent = timeLineParent.get();
    spawned->transform().SetParent(parent ? &parent->transform() : nullptr, false);
    if (type == TimeLineType::Start) {
        // "CutScene_A" is placed at kNearStartZ, "CutScene_B" at kFarStartZ.
        spawned->transform().SetLocalPosition(
            {0.0f, 0.0f, EndsWith(templateName, "_A") ? kNearStartZ : kFarStartZ});
    }
    spawned->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (IRunInterface* ui = RunLinks::ui.get()) {
        ui->ShowTimeLineHUD(true, static_cast<int>(type));
    }
    return true;
}

void TimeLineController::EndLoaded(TimeLineType type)
{
    if (endReported_) {
        return;
    }
    endReported_ = true;
    PublishEnd(type);
}

void TimeLineController::ReportEnd(const TimeEndChecker& checker)
{
    Engine::GameObject* loaded = loadedTimeLine.get();
    // Several checkers in the loaded cutscene give one message; a checker elsewhere skips that
    // guard and publishes on its own.
    if (loaded && checker.gameObject()->transform().IsChildOf(loaded->transform())) {
        EndLoaded(checker.timeLineType);
        return;
    }
    PublishEnd(checker.timeLineType);
}

void TimeLineController::StopTimeLine()
{
    Engine::GameObject* loaded = loadedTimeLine.get();
    if (!loaded) {
        return;
    }
    // The answer to the end may unload (or replace) the cutscene in the call.
    DisarmAll(*loaded);
    // Uses currentType, since no checker takes part in a skip; nothing goes out if the end was
    // already reported.
    EndLoaded(currentType);
    // A different cutscene loaded by a listener meanwhile is left running.
    if (loadedTimeLine.get() == loaded) {
        UnloadTimeLine();
    }
}

void TimeLineController::UnloadTimeLine()
{
    Engine::GameObject* loaded = loadedTimeLine.get();
    // Cleared before the object is touched, so a nested call finds nothing to unload twice.
    loadedTimeLine = nullptr;
    if (!loaded) {
        return;
    }
    // Must precede SetActive, whose switch-off runs the checkers' OnDisable.
    DisarmAll(*loaded);
    loaded->SetActive(false);
    if (const auto& recycle = RunServices::Get().recycleObject) {
        recycle(*loaded);
        return;
    }
    Engine::Destroy(loaded);
}

void TimeLineController::Play()
{
    for (const auto& d : playableDirectors) {
        if (Engine::PlayableDirector* director = d.get()) {
            director->Play();
        }
    }
}

void TimeLineController::PlayFromTimelines(int index)
{
    if (timelines.empty() || playableDirectors.empty()) {
        return;
    }
    Engine::PlayableDirector* director = playableDirectors.front().get();
    if (!director) {
        return;
    }
    const std::size_t last = timelines.size() - 1;
    // With three timelines, -2 plays the first and 7 the last; negatives are caught before the
    // cast, which would turn them into huge values.
    const std::size_t at = index < 0 ? 0 : std::min(static_cast<std::size_t>(index), last);
    director->Play(timelines[at]);
}
