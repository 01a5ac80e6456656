/*
 * Lays out mission buttons, marks the next mission with an icon, and turns a tap into the start of
 * a run. Showing the map runs Layout, which unlocks the buttons and binds their taps. A tap then
 * passes through HandleMapElementClicked, the icon's tween, MapIconMoved and the WaitStart routine
 * to StartGame. MapMission carries the choice along that path, and allowTouch blocks further taps
 * until the map is enabled again.
 */
#include "ui/frontend/map/GameMap.h"

#include "ui/frontend/map/GameMapElement.h"
#include "ui/run/RunUIManager.h"

#include "framework/messaging/Messages.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UISprite.h"
#include "profile/PlayerProfile.h"
#include "run/RunLinks.h"
#include "run/RunServices.h"
#include "run/controller/GameManager.h"

// ---------------------------------------------------------------- life cycle

void GameMap::Awake()
{
    // Registered by name so that OnEnable and MapIconMoved can stop a wait that is already
    // running.
    RegisterRoutine("WaitStart", [this] { return WaitStart(); });
}

void GameMap::Start()
{
    if (Engine::GameObject* close = CloseButton.get()) {
        Engine::ObjectRef<GameMap> self(this);
        Engine::UIEventListener::Get(close)->onClick = [self](Engine::GameObject*) {
            if (self) {
                self->CloseButtonTapped();
            }
        };
    }
    // The callback uses a bare this, so the subscription is kept in a member and must not outlive
    // the map.
    mapUpdate_ = Orvel::MessageBroker::Subscribe(Orvel::Messages::MapUpdated,
                                                 [this](std::string_view, const Orvel::MessageParameters*) {
                                                     UpdatePosition();
                                                 });
}

void GameMap::OnEnable()
{
    // A start still waiting from an earlier showing must not fire into this one.
    StopCoroutine("WaitStart");
    Layout();
    allowTouch = true;
    MapMission = nullptr;
}

void GameMap::OnDisable()
{
    // The tween's callback belongs to one showing. An id of 0 means none is registered.
    if (Engine::TweenPosition* tween = MapIconTween.get(); tween && iconFinish_ != 0) {
        Engine::EventDelegate::Remove(tween->onFinished, iconFinish_);
    }
    iconFinish_ = 0;
}

std::vector<std::shared_ptr<IRunMission>> GameMap::ActiveMissions() const
{
    // The map's own source comes first, then the run's active set; with neither, the list is empty
    // and no button is touched.
    if (missions) {
        return missions();
    }
    if (const auto& active = RunServices::Get().activeMissionSet) {
        return active();
    }
    return {};
}

// ---------------------------------------------------------------- layout

void GameMap::Bind(GameMapElement& element)
{
    // Layout and UpdatePosition both call this, so a handler that is already set is kept.
    if (element.OnMapElementClicked) {
        return;
    }
    Engine::ObjectRef<GameMap> self(this);
    element.OnMapElementClicked = [self](GameMapElement& tapped) {
        if (self) {
            self->HandleMapElementClicked(tapped);
        }
    };
}

void GameMap::Layout()
{
    const std::vector<std::shared_ptr<IRunMission>> all = ActiveMissions();
    const GameMapElement* current = nullptr;
    std::shared_ptr<IRunMission> currentMission;
    const std::size_t n = std::min(all.size(), mapElements.size());
    for (std::size_t i = 0; i < n; ++i) {
        GameMapElement* element = mapElements[i].get();
        if (!element || !all[i]) {
            continue;
        }
        // A mission opens when it is the first, when the one before it is done, or when it is done
        // itself. With the first of three done, the looks are completed, unlocked, locked, and the
        // icon goes to the second.
        const bool previousDone = i > 0 && all[i - 1] &&
                                  (all[i - 1]->IsComplete() || PlayerProfile::IsMissionCompleted(all[i - 1]->Id()));
        // Must be set before SetMapMission, which picks the sprite from it.
        element->IsUnlocked = i == 0 || previousDone || PlayerProfile::IsMissionCompleted(all[i]->Id());
        element->SetMapMission(all[i]);
        // Without this a map that never hears of a layout change would take no tap.
        Bind(*element);
        if (!current && element->IsUnlocked && !element->IsCompleted()) {
            current = element;
            currentMission = all[i];
        }
    }
    // When every reachable mission is done, current stays null: the icon keeps its place and the
    // interface is not asked to show a mission.
    if (current) {
        PlaceIconOn(*current, false);
    }
    if (IRunInterface* ui = RunLinks::ui.get(); ui && currentMission) {
        ui->ShowCurrentMission();
    }
}

void GameMap::PlaceIconOn(const GameMapElement& element, bool animate)
{
    Engine::UISprite* icon = MapIcon.get();
    if (!icon) {
        return;
    }
    // The icon stands on the button, its foot on the button's centre.
    const Engine::Vector3 at =
        element.transform().localPosition() + Engine::Vector3{0.0f, icon->height() * 0.5f, 0.0f};
    Engine::TweenPosition* tween = MapIconTween.get();
    if (!animate || !tween) {
        icon->transform().SetLocalPosition(at);
        return;
    }
    // Starting from the icon's present place keeps it from jumping when the tween is rewound.
    tween->from = icon->transform().localPosition();
    tween->to = at;
    tween->worldSpace = false;
    tween->duration = kIconSeconds;
    tween->ResetToBeginning();
    tween->SetEnabled(true);
    tween->PlayForward();
}

void GameMap::UpdatePosition()
{
    const float f = Map ? Map->transform().localScale().x / kDesignScale : 1.0f;
    const std::size_t n = std::min(ActiveMissions().size(), mapElements.size());
    for (std::size_t i = 0; i < n; ++i) {
        GameMapElement* element = mapElements[i].get();
        if (!element) {
            continue;
        }
        const Engine::Vector3 origin = element->ElemOrigin();
        // Works from the remembered origin, not the current position, so repeated updates do not
        // add up. At a map scale of 0.35 the factor is 0.35 / 0.7 = 0.5, and an origin of (100,
        // 40) becomes (50, 20).
        element->transform().SetLocalPosition({f * origin.x, f * origin.y, origin.z});
        Bind(*element);
    }
}

// ---------------------------------------------------------------- a tap

void GameMap::HandleMapElementClicked(GameMapElement& element)
{
    if (!allowTouch) {
        return;
    }
    // A tap on a locked button clears the choice but leaves touch on, so another button can still
    // be tapped.
    if (!element.IsCompleted() && !element.IsUnlocked) {
        MapMission = nullptr;
        return;
    }
    // Stored before the icon moves, because MapIconMoved starts nothing without it.
    MapMission = element.MapMission();
    allowTouch = false;
    Engine::TweenPosition* tween = MapIconTween.get();
    // Without an icon or a tween no finish event would come, so the next step is called directly.
    if (!MapIcon || !tween) {
        PlaceIconOn(element, false);
        MapIconMoved();
        return;
    }
    // Drops the earlier callback so that one landing does not call MapIconMoved twice.
    if (iconFinish_ != 0) {
        Engine::EventDelegate::Remove(tween->onFinished, iconFinish_);
    }
    Engine::ObjectRef<GameMap> self(this);
    iconFinish_ = tween->AddOnFinished([self] {
        if (self) {
            self->MapIconMoved();
        }
    });
    PlaceIconOn(element, true);
}

void GameMap::MapIconMoved()
{
    if (MapMission) {
        // Restarting the wait keeps a second finish event from queuing a second start.
        StopCoroutine("WaitStart");
        StartCoroutine("WaitStart");
    }
}

Engine::Routine GameMap::WaitStart()
{
    co_await Engine::WaitForSeconds{kStartDelay};
    StartGame();
}

void GameMap::StartGame()
{
    if (!MapMission) {
        return;
    }
    if (GameManager* manager = GameManager::instance) {
        // The manager gets the mission before the interface starts the run below.
        manager->CurrentMission = MapMission;
        manager->UpdateEnemy();
    }
    if (PlayerProfile::IsMissionCompleted(MapMission->Id())) {
        // A replay of a finished level starts from fresh statistics.
        if (const auto& reset = RunServices::Get().resetMissionStatsForMap) {
            reset();
        }
    }
    if (RunUIManager* ui = RunUIManager::instance) {
        ui->StartGame();
    }
}

void GameMap::CloseButtonTapped()
{
    if (IRunInterface* ui = RunLinks::ui.get()) {
        ui->HideCurrentMission();
    }
    if (RunUIManager* ui = RunUIManager::instance) {
        ui->ReloadMainMenuButtons();
    }
    gameObject()->SetActive(false);
}
