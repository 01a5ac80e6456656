/*
 * Carries a track item from placement through contact to its return to the pool. UseItem picks a
 * handler by item type; the handler changes the run, the profile or the player, plays effect and
 * sound and, where the item is used up, calls HideItem. That leads to ResetAbsorbedItem, which
 * takes the item off its floor and hands it to the generator. A coin pulled by a magnet goes
 * another way: GetAbsorbed sets useAbsorb, which holds back UseItem's coin case and HideItem, then
 * pays and returns the coin itself. The motions are coroutines that move the item or its mesh a
 * little each frame.
 */
#include "world/ItemScript.h"

#include "world/RotateScript.h"

#include "framework/assets/AssetManager.h"
#include "framework/messaging/Messages.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "profile/Collectible.h"
#include "profile/GameElement.h"
#include "profile/GameStats.h"
#include "profile/Pickup.h"
#include "profile/PlayerProfile.h"
#include "run/chase/EvaderController.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"
#include "run/track/LevelDesigner.h"
#include "run/track/LevelItemTypes.h"
#include "run/chase/PlayerAnimation.h"
#include "run/player/PlayerControllerScript.h"
#include "run/player/PlayerHost.h"
#include "run/RunLinks.h"
#include "run/track/TrackFloor.h"
#include "world/EffectPoolScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using K = TrackItem::ItemType;
using Result = GameAttribute::Result;

constexpr std::string_view kGetAbsorbed = "GetAbsorbed";
constexpr std::string_view kMoveToPosition = "MoveToPosition";
constexpr std::string_view kThrowOff = "ThrowCharacterOutOfScreen";
constexpr std::string_view kMoveStraight = "MoveStraight";
constexpr float kThrowArrival = 0.1f;
constexpr float kDropMarkSeconds = 1.0f;

ItemScript::PickupChooser& Chooser()
{
    // A function-local static exists from its first use, whatever the order in which other files
    // initialise their statics. All items share this one chooser.
    static ItemScript::PickupChooser chooser;
    return chooser;
}

std::string CurrentOutfitShortName()
{
    // No outfit, or an outfit without a ShortName, gives an empty string, which HitObstacle still
    // passes on to the sound call.
    const auto outfit = PlayerProfile::CurrentOutfit();
    return outfit ? outfit->GetString("ShortName").value_or("") : "";
}

}  // namespace

ItemScript::ItemScript()
{
    // StartCoroutine and StopCoroutine are given these names further down, so a motion started by
    // name has to be registered here. Each lambda makes a new coroutine when it is called.
    RegisterRoutine(std::string(kGetAbsorbed), [this] { return GetAbsorbed(); });
    RegisterRoutine(std::string(kThrowOff), [this] { return ThrowCharacterOutOfScreen(); });
    RegisterRoutine(std::string(kMoveToPosition), [this] { return MoveToPosition(); });
    RegisterRoutine(std::string(kMoveStraight), [this] { return MoveStraight(); });
}

// ---------------------------------------------------------------- helpers

GameStats* ItemScript::RunStats()
{
    GameManager* manager = GameManager::instance;
    return manager ? manager->PlayerGameStats.get() : nullptr;
}

Engine::Transform* ItemScript::PlayerTransform()
{
    PlayerControllerScript* player = PlayerControllerScript::instance;
    return player ? &player->transform() : nullptr;
}

bool ItemScript::ShowCoins()
{
    const GameManager* manager = GameManager::instance;
    return manager && manager->ShowCoins();
}

void ItemScript::PlayPowerSound()
{
    if (IRunSound* sound = RunLinks::sound.get()) {
        sound->PlaySound("Power");
    }
}

void ItemScript::PlayCollectSound()
{
    IRunSound* sound = RunLinks::sound.get();
    // An item with no sound name is collected silently.
    if (sound && !SoundFileName.empty()) {
        sound->PlaySound(SoundFileName);
    }
}

float ItemScript::UpgradeDurationOr(std::string_view pickupId, float fallback)
{
    // Zero or less counts as no upgrade, and the item's own duration stands. The callers store the
    // result in EffectDuration, so it stays on the item until something sets it again.
    const float seconds = PlayerControllerScript::UpgradeDuration(pickupId);
    return seconds > 0.0f ? seconds : fallback;
}

int ItemScript::JetPackCoinDistance(float playerSpeed, float duration)
{
    // The distance covered during the flight, less the lead time. At speed 20 with 10 seconds of
    // flight, a lead of 2 seconds would give 20 * 8 = 160. The cast drops any fraction, and a
    // flight no longer than the lead gives zero or less.
    return static_cast<int>(playerSpeed * (duration - kJetPackCoinLead));
}

// ---------------------------------------------------------------- life cycle

void ItemScript::Start()
{
    Quantity = 1;
    if (!playerAnimation) {
        playerAnimation = GetComponentInChildren<PlayerAnimation>(true);
    }
    // The first OnEnable comes before Start and skips subscribing, so Start does it; later enables
    // find this flag set and subscribe themselves.
    started_ = true;
    Spin();
    SubscribeTopics();
    if (PlayerAnimation* animation = playerAnimation.get()) {
        animation->StopIdle();
        animation->ShowWait();
    }
    ShowCoinMesh();
}

void ItemScript::OnEnable()
{
    ApplyVisibilityRule();
    if (started_) {
        SubscribeTopics();
    }
}

// Only an item in play listens: an idle copy in the pool holds no
// subscription, so a switch that destroys idle copies leaves none behind and
// the broker never reaches a copy that is dying or gone.
void ItemScript::OnDisable() { UnsubscribeTopics(); }

// The subscribed lambdas capture this, so no subscription may outlive the item.
void ItemScript::OnDestroy() { UnsubscribeTopics(); }

void ItemScript::SubscribeTopics()
{
    // The Active checks keep a repeated call from subscribing twice. Moving obstacles listen for a
    // resumed level and mission letters for a collected letter; other types hold no subscription.
    if (itemType == K::Moving_Obstacle && !resumeLevel_.Active()) {
        resumeLevel_ = Orvel::MessageBroker::Subscribe(Orvel::Messages::ResumeLevel,
                                                       [this](std::string_view, const Orvel::MessageParameters*) {
                                                           OnResumeLevel();
                                                       });
    } else if (itemType == K::DailyMissionItem && !letterCollected_.Active()) {
        letterCollected_ = Orvel::MessageBroker::Subscribe(
            Orvel::Messages::DailyMissionLetterCollected,
            [this](std::string_view, const Orvel::MessageParameters*) { OnLetterCollected(); });
    }
}

void ItemScript::UnsubscribeTopics()
{
    resumeLevel_.Reset();
    letterCollected_.Reset();
}

void ItemScript::OnResumeLevel()
{
    const PlayerControllerScript* player = PlayerControllerScript::instance;
    if (!isItemActive || !player) {
        return;
    }
    // Clears the obstacles near the spot where the player carries on. The difference is signed, so
    // everything behind that spot goes too: an obstacle at z 40 with the player at 100 gives -60.
    if (transform().position().z - player->LastPlayerPosition.z <= kResumeClearance) {
        ResetAbsorbedItem();
    }
}

void ItemScript::OnLetterCollected()
{
    if (!isItemActive) {
        return;
    }
    const GameManager* manager = GameManager::instance;
    // Letters still in play move on to the next one to collect. Without a manager the name is
    // empty, and SetDailyMissionItem then retires the item.
    SetDailyMissionItem(manager ? manager->NextAlphabet() : std::string());
}

// ---------------------------------------------------------------- contacts

void ItemScript::UseItem()
{
    GameAttribute* run = GameAttribute::instance;
    // Contacts count only while the run is being played; before or after it, a touch changes
    // nothing.
    if (!run || !run->isPlaying) {
        return;
    }
    GameStats* stats = RunStats();
    // Adds one to the given statistic. Without statistics nothing is counted, but the item still
    // takes effect.
    const auto count = [stats](void (GameStats::*update)(int)) {
        if (stats) {
            (stats->*update)(1);
        }
    };
    const PlayerControllerScript* player = PlayerControllerScript::instance;
    const bool rolling = player && player->isRolling;
    switch (itemType) {
    case K::Obstacle:
    case K::StaticTrain:
    case K::Signal:
        HitObstacle(false, true);
        break;
    case K::Moving_Obstacle:
        run->IsHitByMovingObstacle = true;
        HitObstacle(false);
        break;
    case K::Coin:
        // A coin being pulled is paid at the end of GetAbsorbed; paying it on contact as well
        // would count it twice.
        if (!useAbsorb) {
            UseCoin(PlayerTransform());
        }
        break;
    case K::Magnet:
        count(&GameStats::UpdatePowersCollectedBy);
        count(&GameStats::UpdateMagnetsCollectedBy);
        HitMagnet();
        break;
    case K::Sprint:
        count(&GameStats::UpdatePowersCollectedBy);
        HitSprintPower();
        break;
    case K::DoubleJump:
        count(&GameStats::UpdatePowersCollectedBy);
        HitDoubleJumpPower();
        break;
    case K::ScoreMultiply:
        count(&GameStats::Update2xMultiplierCollectedBy);
        count(&GameStats::UpdatePowersCollectedBy);
        HitCoinMultiplyPower();
        break;
    case K::Roll_Obstacle:
        // A rolling player passes underneath: the pass is counted and reported to the tutorial as
        // a downward swipe, and the obstacle stays in place.
        if (rolling) {
            count(&GameStats::UpdateRollUnderObstaclesBy);
            PlayerHost::Current().UpdateTutorialOnInput(
                static_cast<int>(PlayerControllerScript::SwipeDirection::Down));
        } else {
            HitObstacle(false, true);
        }
        break;
    case K::JetPack:
        count(&GameStats::UpdatePowersCollectedBy);
        count(&GameStats::UpdateJetPacksCollectedBy);
        HitJetPack();
        break;
    case K::MysteryBox:
        count(&GameStats::UpdateMysteryBoxCollectedBy);
        UseBox();
        break;
    case K::DailyMissionItem:
        UseDailyMissionItem();
        break;
    case K::Mirsel:
        UseMirsel();
        break;
    case K::Board:
        count(&GameStats::UpdateFrisbeesCollecteddBy);
        UseBoard();
        break;
    case K::HeadStart:
        count(&GameStats::UpdatePowersCollectedBy);
        HitHeadStartPower();
        break;
    case K::ScoreBooster:
        count(&GameStats::UpdatePowersCollectedBy);
        HitScoreBooster();
        break;
    case K::Collectible:
        UseCollectible();
        break;
    case K::Building:
        // On a floor with a gap the building is the far edge the player ran into, so the edge flag
        // is set and the camera is told of a building hit. On a floor without one it acts as an
        // ordinary obstacle that leads to a catch.
        if (ParentFloor && ParentFloor->gap != 0.0f) {
            run->HitBuildingEdge = true;
            HitObstacle(true);
        } else {
            HitObstacle(false, true);
        }
        break;
    case K::StaticEnemy:
        // Rolling into the enemy throws it off the screen and costs the player nothing; any other
        // contact makes it attack and counts as an obstacle hit.
        if (rolling) {
            if (PlayerAnimation* animation = playerAnimation.get()) {
                animation->Defeat();
            }
            StartCoroutine(kThrowOff);
        } else {
            if (PlayerAnimation* animation = playerAnimation.get()) {
                animation->Attack();
            }
            HitObstacle(false, true);
        }
        break;
    case K::FoodItem:
        UseFoodItem(PlayerTransform());
        break;
    case K::DropItem:
        UseDropItem(PlayerTransform());
        break;
    // Touching these does nothing. They are listed instead of covered by a default, so a compiler
    // that warns about unhandled enum values can point out a newly added type.
    case K::Ramp:
    case K::CoinCurve:
    case K::Mysterizer:
    case K::Pickup:
    case K::Null:
    case K::TutorialEntry:
    case K::JumpPad:
    case K::LevelItem:
        break;
    }
}

void ItemScript::HitObstacle(bool hitBuilding, bool catches)
{
    GameAttribute* run = GameAttribute::instance;
    // Contacts during a jet pack flight, or once the run has a result, cost nothing and leave no
    // flag behind.
    if (!run || run->isJetPackOn || run->GameResult != Result::Null) {
        return;
    }
    // Set only for a hit that is evaluated: a catch left over from a touch
    // that was not would end the run at the next side bump.
    if (catches) {
        run->ShouldCatch = true;
    }
    // A sprint clears the obstacle away and spares the run's life, but the character's life is
    // reduced either way.
    if (run->isSprintOn) {
        HideItem();
    } else {
        run->ReduceLifeBy(ReduceLifeAmount);
    }
    run->ReduceCharacterLifeBy(ReduceLifeAmount);
    if (GameManager* manager = GameManager::instance) {
        manager->ShakeCamera(hitBuilding);
    }
    PlayItemHitEffect();
    if (IRunSound* sound = RunLinks::sound.get()) {
        sound->PlaySound("hit");
        sound->PlayCharacterSpecificSoundFor("hit", CurrentOutfitShortName());
    }
}

void ItemScript::UseCoin(Engine::Transform* target)
{
    GameAttribute* run = GameAttribute::instance;
    // canBePicked is false while the coin mesh is hidden, so a coin the player cannot see is not
    // paid. A null target is fine: the effect then goes to the player.
    if (!canBePicked || !run) {
        return;
    }
    run->IncrementCoinCountBy(ScoreAddAmount);
    PlayCollectSound();
    PlayItemHitEffect(target);
    HideItem();
}

void ItemScript::UseFoodItem(Engine::Transform* target)
{
    GameAttribute* run = GameAttribute::instance;
    if (!canBePicked || !run) {
        return;
    }
    // Food counts towards items, not coins, and the cast drops any fraction of ScoreAddAmount.
    run->IncrementItemCountBy(static_cast<int>(ScoreAddAmount));
    PlayCollectSound();
    PlayItemHitEffect(target);
    HideItem();
}

void ItemScript::UseDropItem(Engine::Transform* target)
{
    GameAttribute* run = GameAttribute::instance;
    if (!canBePicked || !run) {
        return;
    }
    run->IncrementItemCountBy(static_cast<int>(ScoreAddAmount));
    // A drop item counts as collected and hurts the player as well. During a sprint this call
    // already hides the item; the TNT's HideItem below is then a second one, which
    // ResetAbsorbedItem ignores once isPooled is set.
    HitObstacle(false, true);
    // Only the TNT goes off; cones and cacti stay where they were hit.
    if (dropItemType == ItemDropType::TNT) {
        PlayItemHitEffect(target);
        HideItem();
    }
}

void ItemScript::HitMagnet()
{
    EffectDuration = UpgradeDurationOr(PickupType::Magnet, EffectDuration);
    if (PlayerControllerScript* player = PlayerControllerScript::instance) {
        player->StartMagnet(EffectDuration);
    }
    PlayItemHitEffect();
    PlayPowerSound();
    HideItem();
}

void ItemScript::HitSprintPower()
{
    Engine::Debug::Log("Sprint started");
    if (PlayerControllerScript* player = PlayerControllerScript::instance) {
        // Sprint and double jump use EffectDuration as it stands; magnet, multiplier and jet pack
        // first look for an upgraded duration.
        player->StartSprint(EffectDuration, EffectValue);
    }
    PlayItemHitEffect();
    PlayPowerSound();
    HideItem();
}

void ItemScript::HitDoubleJumpPower()
{
    if (PlayerControllerScript* player = PlayerControllerScript::instance) {
        player->StartDoubleJump(EffectDuration);
    }
    PlayItemHitEffect();
    PlayPowerSound();
    HideItem();
}

void ItemScript::HitCoinMultiplyPower()
{
    EffectDuration = UpgradeDurationOr(PickupType::ScoreMultiply, EffectDuration);
    if (GameAttribute* run = GameAttribute::instance) {
        run->isScoreMultiplyOn = true;
    }
    if (PlayerControllerScript* player = PlayerControllerScript::instance) {
        player->StartScoreMultiply(EffectDuration, EffectValue);
    }
    PlayItemHitEffect();
    PlayPowerSound();
    HideItem();
}

void ItemScript::HitJetPack()
{
    EffectDuration = UpgradeDurationOr(PickupType::JetPack, EffectDuration);
    const GameAttribute* run = GameAttribute::instance;
    if (LevelDesigner* designer = LevelDesigner::instance; designer && run) {
        // The coins are laid from this item's floor, so this has to happen before HideItem gives
        // the item back. The length uses the duration just updated above, so a longer flight gets
        // a longer row.
        designer->AddCoinPattern(ParentFloor, JetPackCoinDistance(run->PlayerSpeed, EffectDuration));
    }
    PlayerControllerScript* player = PlayerControllerScript::instance;
    if (player) {
        player->StartJetPack(EffectDuration);
    }
    PlayItemHitEffect();
    PlayPowerSound();
    if (player) {
        player->StartJetPackCounter();
    }
    HideItem();
}

void ItemScript::HitHeadStartPower()
{
    // Adds to the player's profile instead of starting anything in the run; score boosters, boxes,
    // boards, Mirsels and collectibles below work the same way.
    PlayerProfile::UpdateHeadStarts(1);
    PlayItemHitEffect();
    PlayPowerSound();
    HideItem();
}

void ItemScript::HitScoreBooster()
{
    PlayerProfile::UpdateScoreBoosts(1);
    PlayItemHitEffect();
    PlayPowerSound();
    HideItem();
}

void ItemScript::UseBox()
{
    PlayerProfile::UpdateMysteryBoxes(1);
    PlayPowerSound();
    PlayItemHitEffect();
    HideItem();
}

void ItemScript::UseBoard()
{
    // Boards and Mirsels add Quantity, while boxes and collectibles add exactly one.
    PlayerProfile::UpdateBoards(Quantity);
    PlayPowerSound();
    PlayItemHitEffect();
    HideItem();
}

void ItemScript::UseMirsel()
{
    PlayerProfile::UpdateMirsels(Quantity);
    PlayPowerSound();
    PlayItemHitEffect();
    HideItem();
}

void ItemScript::UseCollectible()
{
    PlayerProfile::UpdateCollectible(CollectibleId, 1);
    PlayPowerSound();
    PlayItemHitEffect();
    HideItem();
}

void ItemScript::UseDailyMissionItem()
{
    // Cleared before the manager is told: should that call send out the letter-collected message,
    // OnLetterCollected skips this item instead of giving it the next letter.
    isItemActive = false;
    if (GameManager* manager = GameManager::instance) {
        manager->HandleCollectLetter(DailyMissionAlphabet);
    }
    PlayPowerSound();
    PlayItemHitEffect();
    HideItem();
}

void ItemScript::PlayItemHitEffect() { PlayItemHitEffect(PlayerTransform()); }

void ItemScript::PlayItemHitEffect(Engine::Transform* target)
{
    EffectPoolScript* pool = EffectPoolScript::Instance;
    // An empty template name marks an item without a hit effect. The name is only tested here; the
    // copy itself is chosen by item type.
    if (ItemHitEffectTemplate.empty() || !pool) {
        return;
    }
    Engine::GameObject* effect = itemType == K::Coin ? pool->GetCoinEffect() : pool->GetPowerupEffect();
    if (!effect) {
        return;
    }
    if (!target) {
        target = PlayerTransform();
    }
    effect->transform().SetParent(target, false);
    // Position and scale are set on every use, because a reused copy still has those of its last
    // showing. A pulled coin shows its effect right at the target, without the offset.
    effect->transform().SetLocalPosition(useAbsorb ? Engine::Vector3::zero() : kEffectOffset);
    effect->transform().SetLocalScale(Engine::Vector3::one());
    // Activated last, so the copy is already in place on its target when its OnEnable runs.
    effect->SetActive(true);
}

void ItemScript::HideItem()
{
    // UseCoin also runs from inside GetAbsorbed, which still has to finish its own work; that
    // routine returns the coin by calling ResetAbsorbedItem directly.
    if (useAbsorb) {
        return;
    }
    ResetAbsorbedItem();
}

void ItemScript::ResetAbsorbedItem()
{
    // Returning a copy twice could let the pool hand it out for two places at once.
    if (isPooled) {
        return;
    }
    if (ParentFloor) {
        // An entry left in the list would go on pointing at a copy that may by then stand on
        // another floor piece.
        std::erase(ParentFloor->floorObject.Items, static_cast<TrackItem*>(this));
    }
    if (LevelDesigner* designer = LevelDesigner::instance) {
        designer->ReturnItemWithType(*this);
    } else {
        // Without a generator there is no pool: the item simply leaves the track.
        isItemActive = false;
        gameObject()->SetActive(false);
    }
}

void ItemScript::StopAbsorbing()
{
    // A stopped GetAbsorbed never reaches the line that clears pulling_, and it does not clear
    // useAbsorb at all, so both are cleared here. StopAllCoroutines ends drop flights and straight
    // runs too, not just the pull.
    useAbsorb = false;
    pulling_ = false;
    StopAllCoroutines();
}

// ---------------------------------------------------------------- look

void ItemScript::ShowCoinMesh()
{
    Engine::GameObject* mesh = CoinMesh.get();
    if (!mesh) {
        return;
    }
    const GameAttribute* run = GameAttribute::instance;
    // Coins 2 or more units above the flight height show whatever ShowCoins says: with a
    // JetPackHeight of 20 the limit is a local y of 22. For lower coins ShowCoins decides, and a
    // refusal leaves the mesh as it was.
    const bool high = run && transform().localPosition().y >= run->JetPackHeight + 2.0f;
    if (!high && !ShowCoins()) {
        return;
    }
    canBePicked = true;
    mesh->SetActive(true);
    mesh->transform().SetLocalPosition(Engine::Vector3::zero());
}

void ItemScript::HideCoinMesh()
{
    // Without a coin mesh canBePicked is left alone, so hiding does not make such an item
    // impossible to collect.
    if (Engine::GameObject* mesh = CoinMesh.get()) {
        canBePicked = false;
        mesh->SetActive(false);
    }
}

void ItemScript::ApplyVisibilityRule()
{
    if (!GameManager::instance) {
        return;
    }
    const GameAttribute* run = GameAttribute::instance;
    // A jet pack flight only opens the way to ShowCoinMesh, which still applies its own height
    // test; a low coin is not shown by the flight alone.
    if (ShowCoins() || (run && run->isJetPackOn)) {
        ShowCoinMesh();
    } else {
        HideCoinMesh();
    }
}

RotateScript* ItemScript::Spin()
{
    // An empty animation name means the item does not spin, and callers have to expect null.
    if (ItemAnimation.empty()) {
        return nullptr;
    }
    // Placed before its first frame, a fresh copy looks its spin up here.
    if (!rotateObject) {
        rotateObject = GetComponentInChildren<RotateScript>(true);
    }
    return rotateObject.get();
}

void ItemScript::SetRotateValues(float from)
{
    if (RotateScript* spin = Spin()) {
        spin->SetRotateValues(from);
    }
    const LevelDesigner* designer = LevelDesigner::instance;
    // Below the height limit ShowCoins alone decides the look. Higher items, and all items in
    // design mode, keep the look they have.
    if (transform().localPosition().y < kSpinHeightLimit && !(designer && designer->isDesignMode)) {
        if (ShowCoins()) {
            ShowCoinMesh();
        } else {
            HideCoinMesh();
        }
    }
}

void ItemScript::StopAnimation()
{
    // Leaves before HideCoinMesh, so an item without an animation keeps its mesh as it was.
    if (ItemAnimation.empty()) {
        return;
    }
    if (RotateScript* spin = Spin()) {
        spin->ResetAnimation();
    }
    HideCoinMesh();
}

void ItemScript::PlayStartAnimation()
{
    if (RotateScript* spin = Spin()) {
        spin->PlayRotateAnimation(ItemAnimation);
    }
    ApplyVisibilityRule();
    // An idle copy holds no subscription and may have missed collected letters, so the letter is
    // read afresh when the item comes into play.
    if (itemType == K::DailyMissionItem) {
        const GameManager* manager = GameManager::instance;
        SetDailyMissionItem(manager ? manager->NextAlphabet() : std::string());
    }
}

void ItemScript::SetDailyMissionItem(const std::string& alphabet)
{
    // An empty name means there is no letter to show, so the item leaves the track.
    if (alphabet.empty()) {
        isItemActive = false;
        HideItem();
        return;
    }
    // Stored before the mesh is looked up, so the item hands in the right letter even when no mesh
    // is found for it.
    DailyMissionAlphabet = alphabet;
    Engine::GameObject* slot = AlphabetMesh.get();
    const AssetManager* assets = AssetManager::instance;
    if (!slot || !assets) {
        return;
    }
    // The leading :: is needed because the member AlphabetMesh hides the type of the same name
    // inside the class.
    const ::AlphabetMesh* letter = assets->GetAlphabetMeshFor(alphabet);
    if (!letter) {
        return;
    }
    auto* filter = slot->GetComponent<Engine::MeshFilter>();
    if (!filter) {
        filter = slot->AddComponent<Engine::MeshFilter>();
    }
    filter->SetMesh(letter->alphabetMeshObject);
    auto* renderer = slot->GetComponent<Engine::MeshRenderer>();
    if (!renderer) {
        renderer = slot->AddComponent<Engine::MeshRenderer>();
    }
    renderer->color = assets->AlphabetMaterial;
}

void ItemScript::LoadAlphabet()
{
    if (itemType == K::DailyMissionItem) {
        const GameManager* manager = GameManager::instance;
        SetDailyMissionItem(manager ? manager->NextAlphabet() : std::string());
    }
}

// ---------------------------------------------------------------- slots

void ItemScript::SetPickupChooser(PickupChooser chooser) { Chooser() = std::move(chooser); }

std::string_view ItemScript::PickupDifficulty(std::int32_t locationType)
{
    // Only 2 and 3 raise the difficulty; every other value, 0 and negatives included, is easy.
    switch (locationType) {
    case 2:
        return "medium";
    case 3:
        return "hard";
    default:
        return "easy";
    }
}

std::string ItemScript::PickupTemplateFor(const GameElement& element)
{
    using L = LevelItemTypes;
    const std::string type = element.Type().value_or("");
    const std::string id = element.Id().value_or("");
    if (type == "upgrade") {
        // An upgrade's kind sits on the parent of its level. If the level, the parent or the kind
        // is missing, kind stays empty and the jet pack is used, the same fallback as for an
        // unknown type.
        const auto level = PickupManager::GetPickupLevelForId(id);
        const auto owner = level ? level->parent() : nullptr;
        const std::string kind = owner ? owner->PickupType().value_or("") : "";
        if (kind == PickupTypes::Magnet) {
            return std::string(L::Magnet);
        }
        if (kind == PickupTypes::Multiplier) {
            return std::string(L::DoubleScore);
        }
        return std::string(L::JetPack);
    }
    if (type == "frisbee") {
        return std::string(L::Frisbee);
    }
    if (type == "mysterybox") {
        return std::string(L::MysteryBox);
    }
    if (type == "headstart") {
        return std::string(L::HeadStart);
    }
    if (type == "scoreboost") {
        return std::string(L::ScoreBooster);
    }
    if (type == "collectible") {
        const auto collectible = CollectibleManager::GetCollectible(id);
        const std::string image = collectible ? collectible->Image().value_or("") : "";
        // A collectible without a picture would ask the pool for no template at all.
        return image.empty() ? std::string(L::JetPack) : image;
    }
    return std::string(L::JetPack);
}

void ItemScript::LoadPickup()
{
    LevelDesigner* designer = LevelDesigner::instance;
    const PickupChooser& choose = Chooser();
    // A missing generator, chooser or reward leaves the slot as it is. Otherwise the location type
    // gives the difficulty, the chooser picks a reward for it, and the generator is asked to add
    // the matching template.
    if (!designer || !choose) {
        return;
    }
    const std::shared_ptr<GameElement> reward = choose(PickupDifficulty(pickupLocationType));
    if (!reward) {
        return;
    }
    designer->AddPickupTo(PickupTemplateFor(*reward), *this, reward->Id().value_or(""), Quantity, "");
}

// ---------------------------------------------------------------- motion

void ItemScript::GetAbsorbedToTarget(Engine::GameObject* target)
{
    // One pull at a time: a second start would count and pay the coin twice.
    StopCoroutine(kGetAbsorbed);
    // A routine registered by name takes no arguments, so the target travels in this field, and
    // GetAbsorbed makes its own copy when it starts.
    pullTarget_ = target;
    StartCoroutine(kGetAbsorbed);
}

Engine::Routine ItemScript::GetAbsorbed()
{
    const Engine::ObjectRef<Engine::GameObject> target = pullTarget_;
    useAbsorb = true;
    pulling_ = true;
    pullTime_ = 0.0f;
    if (GameStats* stats = RunStats()) {
        stats->UpdateCoinsEarnedWithMagnetBy(1);
    }
    // The pull ends when the time is up, when the target is gone, or when the coin is level with
    // or behind the target in z. The coin is offered to UseCoin in all three cases.
    while (pullTime_ < kPullSeconds) {
        Engine::GameObject* to = target.get();
        if (!to) {
            break;
        }
        pullTime_ += Engine::Time::deltaTime;
        const Engine::Vector3 goal = to->transform().position();
        const Engine::Vector3 at = Engine::Vector3::SmoothDamp(transform().position(), goal, moveVelocity, kSmoothTime,
                                                                Engine::Time::deltaTime);
        transform().SetPosition(at);
        if (at.z > goal.z) {
            co_await Engine::NextFrame{};
        } else {
            break;
        }
    }
    pulling_ = false;
    Engine::GameObject* to = target.get();
    UseCoin(to ? &to->transform() : nullptr);
    // Also needed when UseCoin returns early; otherwise a coin that cannot be picked would stay
    // where the pull left it.
    ResetAbsorbedItem();
}

void ItemScript::StartDrop()
{
    if (!EvaderController::instance) {
        return;
    }
    // A second touch restarts the flight, so two routines never move the same mesh.
    StopCoroutine(kMoveToPosition);
    StartCoroutine(kMoveToPosition);
}

Engine::Routine ItemScript::MoveToPosition()
{
    const float start = Engine::Time::time;
    // An item this high can be picked at once. That also keeps the loop below from running, so its
    // mesh goes straight to its place.
    if (transform().position().y >= kDropPickableHeight) {
        canBePicked = true;
    }
    Engine::GameObject* mesh = CoinMesh.get();
    const EvaderController* evader = EvaderController::instance;
    if (mesh && evader) {
        const Engine::GameObject* bag = evader->Bag.get();
        const Engine::Vector3 from = bag ? bag->transform().position() : evader->transform().position();
        // Only the mesh starts at the bag and flies; the item itself stays at its place on the
        // track, which makes local zero the landing point.
        mesh->transform().SetLocalPosition(mesh->transform().InverseTransformPoint(from));
        mesh->SetActive(true);
        // With a timeToTravel of 0 the loop is not entered, so the division by it is never
        // reached. Losing the mesh, or the item going out of play, ends the flight early.
        while (Engine::Time::time < start + timeToTravel && isItemActive && !canBePicked && CoinMesh) {
            const float s = (Engine::Time::time - start) / timeToTravel;
            // The arc is 0 at s 0, 1 at s 0.5 and 0 again at s 1, so the bending is strongest half
            // way. Each frame blends from where the mesh is now, not from the bag, so it closes in
            // faster than s alone suggests.
            const float arc = std::sin(std::numbers::pi_v<float> * std::clamp(s, 0.0f, 1.0f));
            Engine::Vector3 p = Engine::Vector3::Lerp(mesh->transform().localPosition(), Engine::Vector3::zero(), s);
            p.y += bending.y * arc;
            p.z += bending.z * arc;
            mesh->transform().SetLocalPosition(p);
            co_await Engine::NextFrame{};
        }
    } else if (mesh) {
        mesh->SetActive(true);
    }
    // Fetched again because the mesh may have been destroyed while the flight waited between
    // frames.
    if (Engine::GameObject* shown = CoinMesh.get()) {
        shown->transform().SetLocalPosition(Engine::Vector3::zero());
    }
    canBePicked = true;
}

Engine::Routine ItemScript::ThrowCharacterOutOfScreen()
{
    const Engine::Vector3 at = transform().position();
    const Engine::Transform* player = PlayerTransform();
    const float baseZ = player ? player->position().z : at.z;
    // The throw crosses the track: x -3 goes to 9, and x 3 goes to -9. It ends 10 units higher and
    // 30 ahead of where the player was at the start, as the goal is not updated.
    const Engine::Vector3 goal{at.x < 0.0f ? at.x + 12.0f : at.x - 12.0f, at.y + 10.0f, baseZ + 30.0f};
    while (true) {
        const Engine::Vector3 now = Engine::Vector3::SmoothDamp(transform().position(), goal, moveVelocity,
                                                                 kSmoothTime, Engine::Time::deltaTime);
        transform().SetPosition(now);
        // SmoothDamp slows down as it nears the goal, so being within 0.1 units counts as arrived.
        if (Engine::Vector3::Distance(now, goal) <= kThrowArrival) {
            ResetAbsorbedItem();
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

void ItemScript::StartMovingItem()
{
    // A level of 0 is treated as not set, since it would leave the item standing. A StartMoveSpeed
    // of 10 at level 1.5 gives 15.
    if (SpeedLevel == 0.0f) {
        SpeedLevel = 1.0f;
    }
    MoveSpeed = static_cast<float>(StartMoveSpeed) * SpeedLevel;
    StartCoroutine(kMoveStraight);
}

Engine::Routine ItemScript::GetDroppedFrom(Engine::GameObject* /*target*/)
{
    float elapsed = 0.0f;
    // Sets isDropped after about one second of summed frame time; the target is not used.
    while (elapsed < kDropMarkSeconds) {
        elapsed += Engine::Time::deltaTime;
        co_await Engine::NextFrame{};
    }
    isDropped = true;
}

Engine::Routine ItemScript::MoveStraight()
{
    while (isItemActive) {
        const GameAttribute* run = GameAttribute::instance;
        // Tested inside the loop, so a pause only holds the item still and it moves on afterwards;
        // the routine ends by itself only when isItemActive goes false.
        if (run && run->isPlaying && !run->isPaused) {
            transform().Translate(Engine::Vector3{0.0f, 0.0f, -1.0f} * MoveSpeed * Engine::Time::deltaTime);
        }
        co_await Engine::NextFrame{};
    }
}
