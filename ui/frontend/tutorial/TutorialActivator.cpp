#include "ui/frontend/tutorial/TutorialActivator.h"

#include "ui/frontend/tutorial/FTUEHandler.h"
#include "ui/frontend/tutorial/FTUEStepManager.h"

#include "framework/util/TagStrings.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "profile/PlayerProfile.h"
#include "world/ItemScript.h"

#include <cmath>

int TutorialActivator::StepFor(float speedLevel) { return static_cast<int>(std::ceil(speedLevel)); }

void TutorialActivator::OnTriggerEnter(Engine::Collider& other)
{
    if (!other.CompareTag(Orvel::TagStrings::ITEM_TAG)) {
        return;
    }
    const ItemScript* item = other.gameObject()->GetComponent<ItemScript>();
    // Pooled copies wake at the generator's start, where the runner stands:
    // only an item laid on the track counts.
    if (!item || !item->isActiveAndEnabled() || !item->isItemActive ||
        item->itemType != TrackItem::ItemType::TutorialEntry) {
        return;
    }
    FTUEHandler* handler = FTUEHandler::Instance;
    if (!handler) {
        return;
    }
    FTUEStepManager::Instance()->StartFromSequence(StepFor(item->SpeedLevel));
    // A number past the last step has just ended the tutorial, and one with
    // no step has nothing to wait for: stopping the game there would stop it
    // for good.
    if (!PlayerProfile::ShouldShowTutorial() ||
        !FTUEStepManager::GetFTUEStepSequence(FTUEStepManager::CurrentStepIndex())) {
        return;
    }
    Engine::Time::timeScale = 0.0f;
    handler->ShowTutorial();
    handler->isShowingTutorial = true;
}
