/*
 * Answers questions about one TrackItem straight from that item and keeps no state of its own, so
 * its answers follow any change made elsewhere. UseItem does the real work: it switches on the
 * item's type and either charges the run for a hit and leaves the item standing, or credits the
 * pickup, clears isItemActive and switches this object off.
 */
#include "game/ItemContact.h"

#include "platform/engine/GameObject.h"
#include "profile/PlayerProfile.h"
#include "run/GameAttribute.h"
#include "run/GameManager.h"
#include "run/TrackItem.h"
#include "world/SoundClips.h"
#include "world/SoundManager.h"

namespace {

// Sound is optional: without a SoundManager the clip is dropped and the item is still handled.
void Play(std::string_view clip)
{
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(clip);
    }
}

}  // namespace

// With no item linked the answer is Null, so a caller gets a valid kind either way.
int ItemContact::ItemKind() const
{
    const TrackItem* t = item.get();
    return t ? static_cast<int>(t->itemType) : static_cast<int>(TrackItem::ItemType::Null);
}

bool ItemContact::IsItemActive() const
{
    const TrackItem* t = item.get();
    return t && t->isItemActive;
}

bool ItemContact::IsAbsorbing() const
{
    const TrackItem* t = item.get();
    return t && t->useAbsorb;
}

void ItemContact::StopAbsorbing()
{
    if (TrackItem* t = item.get()) {
        t->useAbsorb = false;
        // Ends whatever coroutines the item runs, not just one tied to absorbing; isItemActive is
        // untouched, so the item can still be used.
        t->StopAllCoroutines();
    }
}

void ItemContact::UseItem()
{
    TrackItem* t = item.get();
    GameAttribute* run = GameAttribute::instance;
    // Checked before anything changes: without a run record the item stays active instead of
    // vanishing uncounted.
    if (!t || !run) {
        return;
    }
    using Kind = TrackItem::ItemType;
    switch (t->itemType) {
    case Kind::Obstacle:
    case Kind::Moving_Obstacle:
    case Kind::Roll_Obstacle:
    case Kind::StaticTrain:
    case Kind::Signal:
    case Kind::Building:
        // A run into an obstacle's front: the chase catches the player.
        run->ShouldCatch = true;
        run->ReduceLifeBy(1);
        run->ReduceCharacterLifeBy(1);
        if (GameManager* manager = GameManager::instance) {
            manager->ShakeCamera(true);
        }
        if (SoundManager* sound = SoundManager::instance) {
            sound->PlaySound(SoundClips::Hit);
            // A player with no outfit, or an outfit without a ShortName, passes an empty name; the
            // call is still made.
            const auto outfit = PlayerProfile::CurrentOutfit();
            sound->PlayCharacterSpecificSound(SoundClips::Hit,
                                              outfit ? outfit->GetString("ShortName").value_or("") : "");
        }
        // Leaves before the shared tail, so the obstacle stays active and on the track.
        return;
    case Kind::Coin:
        run->IncrementCoinCountBy(1);
        Play(SoundClips::Coin);
        break;
    case Kind::Ramp:
    case Kind::CoinCurve:
    case Kind::Mysterizer:
    case Kind::Pickup:
    case Kind::Null:
    case Kind::TutorialEntry:
    case Kind::JumpPad:
    case Kind::LevelItem:
    case Kind::FoodItem:  // food and drops name their own sound, which these bare items lack
    case Kind::DropItem:
        break;
    // A type added without a case of its own lands here, sounds like a power-up and is taken.
    default:
        // Power-ups and rewards.
        Play(SoundClips::Power);
        break;
    }
    // Taken: the generator gives the object back to its pool with its floor.
    t->isItemActive = false;
    gameObject()->SetActive(false);
}
