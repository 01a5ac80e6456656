#pragma once
// The behaviour of a track item: what touching it does by its kind (hits,
// coins, food and drop items, power-ups, rewards, letters), the visibility of
// its collectable mesh, its hit effect, and the routines that move it across
// frames (magnet pull, drop flight, throw-off, straight motion). It is the
// generator's item state and the player's view of a contact in one. Items are
// pooled, so every field outlives a placement unless a routine resets it.
// Main thread only. Nothing fails: a missing run part, mesh, effect or player
// skips the step that needs it.

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "run/chase/EnemyType.h"
#include "run/track/ItemDropType.h"
#include "run/track/TrackItem.h"
#include "run/player/TrackItemContact.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class GameElement;
class GameStats;
class PlayerAnimation;
class RotateScript;

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

class ItemScript : public TrackItem, public TrackItemContact {
public:
    // The jetpack's coins stop this long before the flight does.
    static constexpr float kJetPackCoinLead = 2.0f;
    static constexpr float kPullSeconds = 1.0f;
    static constexpr float kSmoothTime = 0.2f;
    // A moving obstacle this close ahead of a revived player is taken away.
    static constexpr float kResumeClearance = 70.0f;
    static constexpr float kDropPickableHeight = 17.0f;
    static constexpr float kSpinHeightLimit = 10.0f;
    static inline const Engine::Vector3 kEffectOffset{0.0f, 3.0f, 0.0f};

    // ---- template values
    float ScoreAddAmount = 1.0f;
    std::int32_t ReduceLifeAmount = 1;
    float EffectValue = 0.0f;
    float EffectDuration = 0.0f;
    // A clip name; when set the item spins (by its spin component, if any).
    std::string ItemAnimation;
    // A template name; when set a contact shows a pooled hit effect.
    std::string ItemHitEffectTemplate;
    std::string SoundFileName;
    std::string CollectibleId;
    Engine::ObjectRef<Engine::GameObject> CoinMesh;
    Engine::ObjectRef<Engine::GameObject> AlphabetMesh;

    // ---- run time
    std::string DailyMissionAlphabet;
    std::int32_t Quantity = 1;
    Engine::ObjectRef<PlayerAnimation> playerAnimation;
    // The spin among the children, when the item spins.
    Engine::ObjectRef<RotateScript> rotateObject;
    Engine::Vector3 moveVelocity;
    bool isDropped = false;
    Engine::Vector3 bending{0.0f, 1.0f, 0.0f};
    float timeToTravel = 0.5f;
    bool canBePicked = false;

    // ---- contacts
    void UseItem() override;
    // `catches`: a head-on hit that ends the run at once when it is evaluated.
    void HitObstacle(bool hitBuilding, bool catches = false);
    void UseCoin(Engine::Transform* target);
    void UseFoodItem(Engine::Transform* target);
    void UseDropItem(Engine::Transform* target);
    void HitMagnet();
    void HitSprintPower();
    void HitDoubleJumpPower();
    void HitCoinMultiplyPower();
    void HitJetPack();
    void HitHeadStartPower();
    void HitScoreBooster();
    void UseBox();
    void UseBoard();
    void UseMirsel();
    void UseCollectible();
    void UseDailyMissionItem();
    void PlayItemHitEffect();
    void PlayItemHitEffect(Engine::Transform* target);
    void HideItem();
    // Off its floor piece and back to the pool, pull or no pull.
    void ResetAbsorbedItem();

    // ---- look
    void ShowCoinMesh();
    void HideCoinMesh();
    void PlayStartAnimation();
    void StopAnimation() override;
    void SetRotateValues(float from) override;
    void SetDailyMissionItem(const std::string& alphabet);
    void LoadAlphabet();

    // ---- slots
    // The reward a pickup slot of a difficulty ("easy", "medium", "hard")
    // receives; null leaves the slot empty. Set by whoever draws rewards;
    // until then pickup slots stay empty.
    using PickupChooser = std::function<std::shared_ptr<GameElement>(std::string_view difficulty)>;
    static void SetPickupChooser(PickupChooser chooser);
    static std::string_view PickupDifficulty(std::int32_t locationType);
    // The item template that shows a reward element.
    static std::string PickupTemplateFor(const GameElement& element);
    void LoadPickup() override;

    // ---- motion
    void GetAbsorbedToTarget(Engine::GameObject* target);
    bool IsBeingPulled() const { return pulling_; }
    void StartDrop();
    void StartMovingItem();
    // Marks the item dropped after one second of game time; the scene starts
    // it (the target is where it falls from, which the mark does not need).
    Engine::Routine GetDroppedFrom(Engine::GameObject* target);

    // The distance the jetpack's coins cover: the flight less its lead, at
    // the current speed, whole units only.
    static int JetPackCoinDistance(float playerSpeed, float duration);
    // The duration of a power-up's bought level; `fallback` when the
    // upgrade configuration knows none.
    static float UpgradeDurationOr(std::string_view pickupId, float fallback);

    // ---- what the player controller sees
    int ItemKind() const override { return static_cast<int>(itemType); }
    bool IsItemActive() const override { return isItemActive; }
    bool IsAbsorbing() const override { return useAbsorb; }
    void StopAbsorbing() override;

    ItemScript();
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "ItemScript"; }

private:
    static GameStats* RunStats();
    static Engine::Transform* PlayerTransform();
    static bool ShowCoins();
    void PlayPowerSound();
    void PlayCollectSound();
    void ApplyVisibilityRule();
    void OnResumeLevel();
    void OnLetterCollected();
    RotateScript* Spin();
    void SubscribeTopics();
    void UnsubscribeTopics();

    Engine::Routine GetAbsorbed();
    Engine::Routine MoveToPosition();
    Engine::Routine ThrowCharacterOutOfScreen();
    Engine::Routine MoveStraight();

    bool started_ = false;
    bool pulling_ = false;
    float pullTime_ = 0.0f;
    Engine::ObjectRef<Engine::GameObject> pullTarget_;
    Orvel::Subscription resumeLevel_;
    Orvel::Subscription letterCollected_;
};
