/*
 * Keeps one map button's look in step with its mission and passes its taps on to whoever set
 * OnMapElementClicked. SetMapMission stores the mission and calls Refresh, which chooses the
 * sprite from IsCompleted and IsUnlocked, so IsUnlocked has to be set first; changing it later
 * needs another Refresh.
 */
#include "ui/frontend/map/GameMapElement.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UISprite.h"
#include "profile/PlayerProfile.h"

std::string_view GameMapElement::GetSpriteForMapElem(bool isDone, bool isUnlocked)
{
    // Done wins over the lock: a completed mission shows as completed even when isUnlocked is
    // false.
    if (isDone) {
        return "completed";
    }
    return isUnlocked ? "unlocked" : "locked";
}

void GameMapElement::Start()
{
    Engine::ObjectRef<GameMapElement> self(this);
    Engine::UIEventListener::Get(gameObject())->onClick = [self](Engine::GameObject*) {
        if (self) {
            self->MapElementClicked();
        }
    };
    origin_ = transform().localPosition();
}

void GameMapElement::MapElementClicked()
{
    if (OnMapElementClicked) {
        OnMapElementClicked(*this);
    }
}

bool GameMapElement::IsCompleted() const
{
    return mission_ && (mission_->IsComplete() || PlayerProfile::IsMissionCompleted(mission_->Id()));
}

void GameMapElement::SetMapMission(std::shared_ptr<IRunMission> mission)
{
    mission_ = std::move(mission);
    Refresh();
}

void GameMapElement::Refresh()
{
    // A button refreshed before its first frame has no origin yet.
    if (origin_.x == 0.0f) {
        origin_ = transform().localPosition();
    }
    const std::string look(GetSpriteForMapElem(IsCompleted(), IsUnlocked));
    if (Engine::UIButton* button = GetComponent<Engine::UIButton>()) {
        // All four button states get the same sprite, otherwise hovering or pressing would swap
        // the look away from the mission's state.
        button->normalSprite = look;
        button->hoverSprite = look;
        button->pressedSprite = look;
        button->disabledSprite = look;
    }
    if (Engine::UISprite* sprite = elemSprite.get()) {
        sprite->SetSpriteName(look);
    }
}
