#pragma once
// What the player controller sees of a track item it touches: the item's
// kind, whether it acts, the magnet's pull on it, and its own reaction. The
// track items' component implements it; the controller finds it among the
// components of the touched collider's object (or its parent's, for the side
// and top parts of obstacles). Main thread only.

namespace Engine {
class GameObject;
}

class TrackItemContact {
public:
    // The item kinds the player's side of a contact tells apart (the values
    // of the track items' own kind list).
    enum Kind { Obstacle = 0, Moving_Obstacle = 1, StaticTrain = 18, Signal = 19, Building = 24 };

    virtual ~TrackItemContact() = default;

    virtual int ItemKind() const = 0;
    virtual bool IsItemActive() const = 0;
    // Being pulled toward the player by the magnet.
    virtual bool IsAbsorbing() const = 0;
    // Ends a pull where it is: the pull flag and the item's routines.
    virtual void StopAbsorbing() = 0;
    virtual void UseItem() = 0;

    // The item on this object, or null.
    static TrackItemContact* On(const Engine::GameObject* object);
};
