/*
 * Picks the swipes that carry a winning runner past what stands ahead, from raycasts and item
 * types, without moving the character itself. A forward ray finds the nearest item and GroupOf
 * sorts it; for one that can be jumped or rolled under, LookBehind decides whether there is room
 * beyond it. Only a blocked way ahead leads on to the side rays, left first and then right. The
 * ray origin in the returned Step is filled in even when no swipe is chosen.
 */
#include "run/player/ObstacleAvoidance.h"

#include "framework/util/RandomConcerns.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/RandomStreams.h"
#include "platform/engine/Transform.h"
#include "run/track/TrackItem.h"

namespace {

using Engine::RaycastHit;
using Engine::Vector3;
using Type = TrackItem::ItemType;

enum class Group { Free, PassOver, PassUnder, Blocking };

Engine::SystemRandom& HeroChance()
{
    static Engine::SystemRandom& chance = Engine::RandomStreams::Of(Orvel::RandomConcerns::Player);
    return chance;
}

// Types without a case of their own count as Blocking, so a new kind of item is dodged sideways
// until it is listed here.
Group GroupOf(Type t)
{
    switch (t) {
    case Type::Ramp:
    case Type::Coin:
    case Type::Magnet:
    case Type::ScoreMultiply:
    case Type::JetPack:
    case Type::MysteryBox:
    case Type::Mirsel:
    case Type::HeadStart:
    case Type::ScoreBooster:
    case Type::CoinCurve:
    case Type::Mysterizer:
    case Type::Pickup:
    case Type::Collectible:
        return Group::Free;
    case Type::Obstacle:
        return Group::PassOver;
    case Type::Roll_Obstacle:
        return Group::PassUnder;
    default:
        return Group::Blocking;
    }
}

bool IsPassable(const TrackItem* item)
{
    return item && (item->itemType == Type::Obstacle || item->itemType == Type::Roll_Obstacle);
}

enum class Behind { Clear, Train, Bare };

// A look just past an obstacle: a train there leaves no room to land or
// come up; something that is no item (a wall, the floor's end) means wait.
Behind LookBehind(const Engine::Transform& obstacle, const TrackItem& item)
{
    // Half the item's height up and its DistanceZ further on, both along the world axes; only the
    // ray itself follows the obstacle's forward.
    const Vector3 from =
        obstacle.position() + Vector3{0.0f, 0.5f * item.DistanceY, item.DistanceZ};
    RaycastHit hit;
    if (!Engine::Physics::Raycast(from, obstacle.forward(), hit, ObstacleAvoidance::kBehindProbe)) {
        return Behind::Clear;
    }
    const TrackItem* behind = TrackItem::On(hit.gameObject());
    if (!behind) {
        return Behind::Bare;
    }
    const Type t = behind->itemType;
    // Only the two train types close the way. A coin or another barrier behind the obstacle still
    // counts as Clear.
    return t == Type::Moving_Obstacle || t == Type::StaticTrain ? Behind::Train : Behind::Clear;
}

}  // namespace

ObstacleAvoidance::Step ObstacleAvoidance::CheckObstacles(const Engine::Transform& avatar,
                                                          const Engine::CharacterController* controller,
                                                          bool isSwitchingLanes, int playerLane)
{
    Step step;
    const Vector3 p = avatar.position();
    const float centreY = controller ? controller->center.y : 0.0f;
    const float radius = controller ? controller->radius : 0.0f;
    // With the avatar at (0, 0, 10), a controller centre of 1.0 and a radius of 0.4, the rays
    // start at (0, 0.5, 10.4).
    step.rayOrigin = {p.x, p.y + 0.5f * centreY, p.z + radius};
    if (isSwitchingLanes) {
        return step;
    }

    bool blocked = false;
    RaycastHit hit;
    if (Engine::Physics::Raycast(step.rayOrigin, avatar.forward(), hit, kForwardProbe)) {
        Engine::GameObject* hitObject = hit.gameObject();
        if (TrackItem* item = TrackItem::On(hitObject)) {
            const Group group = GroupOf(item->itemType);
            if (group == Group::Blocking) {
                blocked = true;
            } else if (group != Group::Free) {
                // The item may sit on the hit object's parent: look from the item's own pose.
                auto* owner = dynamic_cast<Engine::Component*>(item);
                const Engine::Transform& itemTransform = owner ? owner->transform() : hitObject->transform();
                switch (LookBehind(itemTransform, *item)) {
                case Behind::Train:
                    blocked = true;
                    break;
                case Behind::Bare:
                    break;
                case Behind::Clear:
                    step.swipes.push_back(group == Group::PassOver ? Swipe::Up : Swipe::Down);
                    break;
                }
            }
        }
    }
    if (!blocked) {
        return step;
    }

    const Vector3 right = avatar.right();
    const Vector3 turned = Engine::Quaternion::AngleAxis(kSideProbeTurn, avatar.up()) * right;

    RaycastHit left;
    if (Engine::Physics::Raycast(step.rayOrigin - right, -turned, left, kSideProbe)) {
        const TrackItem* item = TrackItem::On(left.gameObject());
        // A hit on something that is no item still permits the swipe, except from the left lane,
        // where there is no lane further left.
        if (IsPassable(item) || (!item && playerLane != -1)) {
            step.swipes.push_back(Swipe::Left);
            blocked = false;
        }
    } else if (playerLane == 1 || (playerLane == 0 && HeroChance().Next(0, 5) < 2)) {
        // The left ray met nothing: lane 1 goes left at once, lane 0 only on a draw of 0 or 1.
        // Blocked stays true here, so the right ray is still tried and may add a Right that
        // overrides this Left.
        step.swipes.push_back(Swipe::Left);
    }
    if (!blocked) {
        return step;
    }

    RaycastHit rightHit;
    if (Engine::Physics::Raycast(step.rayOrigin + right, turned, rightHit, kSideProbe)) {
        const TrackItem* item = TrackItem::On(rightHit.gameObject());
        // Right needs a hit, on a passable item or on something that is no item; a ray that meets
        // nothing adds no swipe.
        if (!item || IsPassable(item)) {
            step.swipes.push_back(Swipe::Right);
        }
    }
    return step;
}
