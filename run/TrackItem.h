#pragma once
// What the run needs to know of a track item it meets in a cast: its kind
// and the size laid on its template. The item component of the track (one
// level up) implements it; the run finds it on a hit object with
// GetComponent<ITrackItem>(). Main thread.

namespace Engine {
class GameObject;
}

class ITrackItem {
public:
    // The kinds of track item, numbered as the item templates carry them.
    enum class ItemType {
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

    virtual ~ITrackItem() = default;
    virtual ItemType GetItemType() const = 0;
    // The item's length along the track and the height of its top.
    virtual float GetDistanceZ() const = 0;
    virtual float GetDistanceY() const = 0;

    // The item on a hit object, else on its parent; null for neither.
    static ITrackItem* On(Engine::GameObject* hitObject);
};
