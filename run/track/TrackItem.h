#pragma once
// What the track generator knows of a track item: the placement state it
// writes, the template values it reads, and the hooks it calls when it places
// or parks an item. The item behaviours (contact rules, meshes, effects)
// derive from this and override the hooks. Main thread only.
//
// Invariant: `isPooled` is true exactly while the object sits in a pool's
// queue. The generator sets it when it gives an item back and clears it when
// it takes one out, and refuses (and logs) a second give-back, so a clearing
// that overlaps another can never queue one object twice.

#include "platform/engine/Component.h"

#include <cstdint>
#include <string>

class TrackFloor;

class TrackItem : public Engine::Component {
public:
    // The kinds of track item, by the values the item templates carry.
    enum class ItemType : std::int32_t {
        Obstacle = 0,
        Moving_Obstacle = 1,
        Ramp = 2,
        Coin = 3,
        Magnet = 4,
        Sprint = 5,
        DoubleJump = 6,
        ScoreMultiply = 7,
        Roll_Obstacle = 8,
        JetPack = 9,
        MysteryBox = 10,
        DailyMissionItem = 11,
        Mirsel = 12,
        Board = 13,
        HeadStart = 14,
        ScoreBooster = 15,
        CoinCurve = 16,
        Mysterizer = 17,
        StaticTrain = 18,
        Signal = 19,
        Pickup = 20,
        Collectible = 21,
        Null = 22,
        TutorialEntry = 23,
        Building = 24,
        StaticEnemy = 25,
        JumpPad = 26,
        LevelItem = 27,
        FoodItem = 28,
        DropItem = 29,
    };

    // The kinds that stop a runner who meets them; a building does only on
    // some floor pieces, so it is not counted.
    static constexpr bool Blocks(ItemType kind)
    {
        switch (kind) {
        case ItemType::Obstacle:
        case ItemType::Moving_Obstacle:
        case ItemType::Roll_Obstacle:
        case ItemType::StaticTrain:
        case ItemType::Signal:
        case ItemType::StaticEnemy:
        case ItemType::DropItem:
            return true;
        default:
            return false;
        }
    }

    // Set on the template.
    ItemType itemType = ItemType::Null;
    float DistanceZ = 1.0f;
    float DistanceY = 0.0f;
    std::int32_t StartMoveSpeed = 15;

    // Written by the generator on placement.
    bool isItemActive = false;
    TrackFloor* ParentFloor = nullptr;
    float SpeedLevel = 0.0f;
    std::int32_t pickupLocationType = 1;
    float MoveSpeed = 0.0f;
    std::string dropItemType;
    bool useAbsorb = false;
    bool isPooled = false;
    // The environment it was taken under: it goes back there, even when the
    // run has moved to another place since.
    std::string poolPath;

    // Hooks of placement. The defaults are what a bare item needs: a coin
    // curve lays its arc, a mission slot its drop item; the rest do nothing
    // until an item behaviour gives them a look.
    virtual void SetRotateValues(float from);
    virtual void StopAnimation();
    virtual void CreateCoinCurve();
    virtual void LoadPickup();
    virtual void LoadLevelItem();

    std::string TypeName() const override { return "TrackItem"; }

    // The item on a hit object, else on its parent (solid parts of trains and
    // cars are children of the item); null for neither.
    static TrackItem* On(Engine::GameObject* hitObject);
};
