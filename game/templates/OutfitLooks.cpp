/*
 * Makes the wardrobe's outfit records at run time out of simple shapes instead of loading them. A
 * constant table names, for each outfit, a choice per body part and the colours. Build walks that
 * table, hangs one record object per row under an inactive holder, has FillRecord turn the choices
 * into meshes and materials, and adds the object to the asset manager's list. The mesh functions
 * share one path: Piece places a primitive, Join melts the pieces into one mesh. DefaultMesh and
 * ShortNames serve shapes and names without Build having run. Row order matters, because it sets
 * the ids.
 */
#include "game/templates/OutfitLooks.h"

#include "economy/wardrobe/WardRobeOutfit.h"
#include "framework/assets/AssetManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/Primitives.h"

#include <map>
#include <string>

namespace OutfitLooks {
namespace {

using Engine::Color;
using Engine::Matrix4x4;
using Engine::Mesh;
using Engine::PrimitiveType;
using Engine::Quaternion;
using Engine::Vector3;
using MeshRef = std::shared_ptr<const Mesh>;

// A unit primitive moved, turned and sized into place.
Mesh Piece(PrimitiveType type, Vector3 at, Vector3 size, Vector3 turn = {})
{
    // Copies the primitive's mesh before changing it. Transforming what Get hands out, rather than
    // a copy, would bend the shape for all its other users.
    Mesh m = *Engine::Primitives::Get(type);
    m.Transform(Matrix4x4::TRS(at, Quaternion::Euler(turn), size));
    return m;
}

MeshRef Join(std::initializer_list<Mesh> pieces)
{
    // Starts from an empty mesh, so the result owns its own geometry and the pieces can be
    // temporaries that die with the call.
    auto joined = std::make_shared<Mesh>();
    for (const Mesh& p : pieces) {
        joined->Append(p);
    }
    // Has to come after the last Append, so that the bounds cover every piece. The boot's shaft,
    // for one, reaches far above its foot.
    joined->RecalculateBounds();
    return joined;
}

// Short names that keep the shape lists below readable. Note that kCone is the pyramid primitive,
// so spikes and crown points have flat sides.
constexpr PrimitiveType kBox = PrimitiveType::Cube;
constexpr PrimitiveType kBall = PrimitiveType::Sphere;
constexpr PrimitiveType kTube = PrimitiveType::Cylinder;
constexpr PrimitiveType kCone = PrimitiveType::Pyramid;

// ---------------------------------------------------------------- part shapes
// Tops fill the torso renderer's unit box; legs, shoes and hair likewise
// their own. Head gear is in head sizes: the face is the ball of diameter 1
// centred half a head above the neck.

enum class Top { Tee, Coat, Puffy, Armour, Suit, Jersey };
enum class Legs { Trousers, Shorts, Baggy };
enum class Feet { Sneaker, Boot };
enum class Hair { Keep, Short, Spiky, Ponytail, Bun, Buzz };
enum class Gear { None, Cap, Helmet, Beanie, Headband, Crown, ChefHat, PartyHat, TopHat, Headphones, SafariHat,
                  Scarf, KnightHelm, SpaceHelm };
enum class Prop { None, Ball, Torch, Camera, Guitar, Trophy, Magnifier, Ladle, Sword, Snowball, Balloon, Board };

MeshRef TopMesh(Top top)
{
    // There is no default case, so a compiler with switch warnings on can point out a new
    // enumerator that lacks a shape. Each listed case returns, which leaves the null at the end
    // for values outside the enum. The other mesh functions follow the same pattern.
    switch (top) {
    case Top::Tee: return Join({Piece(kBox, {}, {1, 1, 1})});
    // Long enough to hang over the belt, which reads as a coat from behind.
    case Top::Coat: return Join({Piece(kBox, {0, -0.14f, 0}, {1.08f, 1.3f, 1.1f}),
                                 Piece(kBox, {0, 0.45f, 0.02f}, {1.16f, 0.14f, 1.16f})});
    // The body spans -0.50 to 0.54 in height and the collar 0.42 to 0.58, so the collar shows 0.04
    // above the body and is sunk into it below, leaving no gap.
    case Top::Puffy: return Join({Piece(kBox, {0, 0.02f, 0}, {1.18f, 1.04f, 1.22f}),
                                  Piece(kBox, {0, 0.5f, 0}, {0.9f, 0.16f, 1.0f})});
    // The second box is the shoulder plates: 1.42 wide against the body's 1.06, it stands out 0.18
    // on each side and gives a broad outline from behind.
    case Top::Armour: return Join({Piece(kBox, {}, {1.06f, 1.0f, 1.08f}),
                                   Piece(kBox, {0, 0.42f, 0}, {1.42f, 0.2f, 1.1f})});
    // The strip down the chest lies on the +z side, the front. Its face is at 0.53 and the body's
    // at 0.52, so it stands just proud; at equal depth the two faces would flicker against each
    // other.
    case Top::Suit: return Join({Piece(kBox, {}, {1.04f, 1.04f, 1.04f}),
                                 Piece(kBox, {0, 0.1f, 0.5f}, {0.14f, 0.7f, 0.06f})});
    // The patch sits on the back, at -z, where the run's camera looks. It reaches -0.54 while the
    // body ends at -0.52, so it shows as a raised panel.
    case Top::Jersey: return Join({Piece(kBox, {}, {1.04f, 1.0f, 1.04f}),
                                   Piece(kBox, {0, 0.1f, -0.52f}, {0.34f, 0.4f, 0.04f})});
    }
    return nullptr;
}

MeshRef LegMesh(Legs legs)
{
    switch (legs) {
    case Legs::Trousers: return Join({Piece(kBox, {}, {1, 1, 1})});
    // Covers only the upper part of the leg's unit box: centre 0.27 and height 0.46 give 0.04 to
    // 0.50, and the lower half stays free of cloth.
    case Legs::Shorts: return Join({Piece(kBox, {0, 0.27f, 0}, {1.08f, 0.46f, 1.08f})});
    // Wider than the leg by a quarter but a little short: it runs from -0.41 to 0.51, so the wide
    // cloth ends above the bottom of the leg.
    case Legs::Baggy: return Join({Piece(kBox, {0, 0.05f, 0}, {1.25f, 0.92f, 1.25f})});
    }
    return nullptr;
}

MeshRef ShoeMesh(Feet feet)
{
    switch (feet) {
    case Feet::Sneaker: return Join({Piece(kBox, {}, {1, 1, 1})});
    // Sizes are in shoe heights, so the shaft looks large on paper: centre 1.6 and height 2.6 give
    // 0.3 to 2.9. The foot ends at 0.55, so the two overlap and stay joined. The shaft is
    // shallower and moved back by 0.12, which leaves the toe sticking out in front.
    case Feet::Boot: return Join({Piece(kBox, {}, {1.05f, 1.1f, 1.05f}),
                                  Piece(kBox, {0, 1.6f, -0.12f}, {1.0f, 2.6f, 0.7f})});
    }
    return nullptr;
}

MeshRef HairMesh(Hair hair)
{
    switch (hair) {
    // Null means the look brings no hair mesh of its own. FillRecord still sets the hair colour
    // for it.
    case Hair::Keep: return nullptr;
    case Hair::Short: return Join({Piece(kBall, {}, {1, 1, 1})});
    // A ball for the scalp with spikes sunk into it. The side spikes mirror each other: the one at
    // x 0.22 turns by -25 degrees and the one at -0.22 by 25, so both lean outwards. The last one
    // leans back by 30. Changing the sign of a position without its turn would make a spike lean
    // inwards.
    case Hair::Spiky: return Join({Piece(kBall, {}, {1, 1, 1}), Piece(kCone, {0, 0.5f, 0}, {0.3f, 0.4f, 0.3f}),
                                   Piece(kCone, {0.22f, 0.42f, -0.1f}, {0.26f, 0.34f, 0.26f}, {0, 0, -25}),
                                   Piece(kCone, {-0.22f, 0.42f, -0.1f}, {0.26f, 0.34f, 0.26f}, {0, 0, 25}),
                                   Piece(kCone, {0, 0.4f, -0.3f}, {0.26f, 0.34f, 0.26f}, {-30, 0, 0})});
    // A tail hanging from the back of the head: what the run's camera sees.
    // A dome over the brow and two locks by the cheeks read as hair from the
    // front too, where the home and the popups see her.
    case Hair::Ponytail: return Join({Piece(kBall, {}, {1, 1, 1}), Piece(kBall, {0, 0.22f, 0.06f}, {1.08f, 0.7f, 1.06f}),
                                      Piece(kBox, {0.44f, -0.12f, 0.08f}, {0.16f, 0.56f, 0.5f}),
                                      Piece(kBox, {-0.44f, -0.12f, 0.08f}, {0.16f, 0.56f, 0.5f}),
                                      Piece(kBall, {0, 0.1f, -0.52f}, {0.3f, 0.3f, 0.3f}),
                                      Piece(kBox, {0, -0.32f, -0.62f}, {0.24f, 0.78f, 0.22f}, {-12, 0, 0})});
    case Hair::Bun: return Join({Piece(kBall, {}, {1, 1, 1}), Piece(kBall, {0, 0.52f, -0.2f}, {0.44f, 0.44f, 0.44f})});
    // Slightly smaller than the full ball the other styles start from: its top is at 0.43 instead
    // of 0.5, so it lies closer to the head.
    case Hair::Buzz: return Join({Piece(kBall, {0, -0.03f, 0}, {0.96f, 0.92f, 0.96f})});
    }
    return nullptr;
}

MeshRef GearMesh(Gear gear)
{
    switch (gear) {
    case Gear::None: return nullptr;
    // The face ball runs from 0 to 1 in height here, and the dome from 0.44 to 1.04, so it covers
    // the crown and leaves the face open. The peak points to +z and is hidden from behind by the
    // dome.
    case Gear::Cap: return Join({Piece(kBall, {0, 0.74f, 0}, {1.08f, 0.6f, 1.08f}),
                                 Piece(kBox, {0, 0.62f, 0.5f}, {0.8f, 0.06f, 0.5f})});
    // The shell is 1.2 wide around a head of 1 and reaches down to 0.17, lower than the cap. The
    // thin box is a ridge running front to back over the top.
    case Gear::Helmet: return Join({Piece(kBall, {0, 0.62f, 0}, {1.2f, 0.9f, 1.2f}),
                                    Piece(kBox, {0, 0.86f, 0}, {0.14f, 0.3f, 1.24f})});
    case Gear::Beanie: return Join({Piece(kBall, {0, 0.76f, 0}, {1.12f, 0.7f, 1.12f}),
                                    Piece(kTube, {0, 0.6f, 0}, {1.14f, 0.14f, 1.14f}),
                                    Piece(kBall, {0, 1.16f, 0}, {0.34f, 0.34f, 0.34f})});
    case Gear::Headband: return Join({Piece(kTube, {0, 0.72f, 0}, {1.1f, 0.14f, 1.1f}),
                                      Piece(kBox, {0, 0.68f, -0.6f}, {0.12f, 0.36f, 0.06f}, {20, 0, 0})});
    case Gear::Crown: return Join({Piece(kTube, {0, 1.0f, 0}, {0.7f, 0.24f, 0.7f}),
                                   Piece(kCone, {0.24f, 1.2f, 0}, {0.16f, 0.22f, 0.16f}),
                                   Piece(kCone, {-0.24f, 1.2f, 0}, {0.16f, 0.22f, 0.16f}),
                                   Piece(kCone, {0, 1.2f, 0.24f}, {0.16f, 0.22f, 0.16f}),
                                   Piece(kCone, {0, 1.2f, -0.24f}, {0.16f, 0.22f, 0.16f})});
    case Gear::ChefHat: return Join({Piece(kTube, {0, 1.05f, 0}, {0.8f, 0.5f, 0.8f}),
                                     Piece(kBall, {0, 1.38f, 0}, {1.0f, 0.56f, 1.0f})});
    case Gear::PartyHat: return Join({Piece(kCone, {0, 1.22f, 0}, {0.6f, 0.8f, 0.6f}),
                                      Piece(kBall, {0, 1.66f, 0}, {0.2f, 0.2f, 0.2f})});
    case Gear::TopHat: return Join({Piece(kTube, {0, 0.96f, 0}, {1.3f, 0.06f, 1.3f}),
                                    Piece(kTube, {0, 1.3f, 0}, {0.8f, 0.66f, 0.8f})});
    // The band goes over the top of the head. The ear pieces are cylinders, which stand upright by
    // default, so they are turned 90 degrees about z to lie along x and face the ears; at 0.55
    // they sit just outside the face's radius of 0.5.
    case Gear::Headphones: return Join({Piece(kBox, {0, 1.04f, 0}, {1.16f, 0.1f, 0.16f}),
                                        Piece(kTube, {0.55f, 0.56f, 0}, {0.34f, 0.2f, 0.34f}, {0, 0, 90}),
                                        Piece(kTube, {-0.55f, 0.56f, 0}, {0.34f, 0.2f, 0.34f}, {0, 0, 90})});
    case Gear::SafariHat: return Join({Piece(kTube, {0, 0.8f, 0}, {1.6f, 0.06f, 1.6f}),
                                       Piece(kBall, {0, 0.86f, 0}, {1.02f, 0.6f, 1.02f})});
    // Round the neck, its ends blowing out behind.
    case Gear::Scarf: return Join({Piece(kTube, {0, -0.02f, 0}, {0.95f, 0.2f, 0.95f}),
                                   Piece(kBox, {0.14f, -0.3f, -0.46f}, {0.2f, 0.5f, 0.08f}, {25, 0, 0})});
    // Closes over the whole head: 0.55 plus or minus 0.58 gives -0.03 to 1.13, beyond the face at
    // both ends. The bar across the front at z 0.55 marks the visor.
    case Gear::KnightHelm: return Join({Piece(kBall, {0, 0.55f, 0}, {1.22f, 1.16f, 1.22f}),
                                        Piece(kBox, {0, 0.55f, 0.55f}, {0.8f, 0.1f, 0.1f}),
                                        Piece(kCone, {0, 1.2f, 0}, {0.2f, 0.4f, 0.2f})});
    // The largest head gear, from -0.18 to 1.18 in height, so no part of the face ball reaches
    // through it. The ring below closes it at the neck.
    case Gear::SpaceHelm: return Join({Piece(kBall, {0, 0.5f, -0.04f}, {1.36f, 1.36f, 1.3f}),
                                       Piece(kTube, {0, -0.08f, 0}, {1.1f, 0.16f, 1.1f})});
    }
    return nullptr;
}

// Held in the right hand, in plain units (the hand is at the origin).
MeshRef PropMesh(Prop prop)
{
    switch (prop) {
    case Prop::None: return nullptr;
    case Prop::Ball: return Join({Piece(kBall, {0, -0.08f, 0.1f}, {0.3f, 0.3f, 0.3f})});
    case Prop::Torch: return Join({Piece(kTube, {0, 0, 0.1f}, {0.07f, 0.4f, 0.07f}),
                                   Piece(kBall, {0, 0.24f, 0.1f}, {0.16f, 0.2f, 0.16f})});
    // The lens is a cylinder turned 90 degrees about x, so that its axis points forward along z
    // and not up.
    case Prop::Camera: return Join({Piece(kBox, {0, 0, 0.12f}, {0.26f, 0.18f, 0.12f}),
                                    Piece(kTube, {0, 0, 0.2f}, {0.1f, 0.08f, 0.1f}, {90, 0, 0})});
    case Prop::Guitar: return Join({Piece(kBox, {0, -0.1f, 0.12f}, {0.34f, 0.4f, 0.08f}),
                                    Piece(kBox, {0, 0.3f, 0.12f}, {0.07f, 0.5f, 0.05f})});
    case Prop::Trophy: return Join({Piece(kTube, {0, 0.12f, 0.1f}, {0.22f, 0.22f, 0.22f}),
                                    Piece(kTube, {0, -0.04f, 0.1f}, {0.06f, 0.14f, 0.06f}),
                                    Piece(kBox, {0, -0.12f, 0.1f}, {0.16f, 0.05f, 0.16f})});
    case Prop::Magnifier: return Join({Piece(kTube, {0, -0.06f, 0.1f}, {0.05f, 0.22f, 0.05f}),
                                       Piece(PrimitiveType::Coin, {0, 0.12f, 0.1f}, {0.2f, 0.2f, 0.2f})});
    case Prop::Ladle: return Join({Piece(kTube, {0, 0.08f, 0.1f}, {0.04f, 0.42f, 0.04f}),
                                   Piece(kBall, {0, 0.3f, 0.14f}, {0.14f, 0.1f, 0.14f})});
    // The blade starts at the guard and rises from the hand: centre 0.42 and length 0.8 give 0.02
    // to 0.82, with the crosspiece at 0.02. Like the other props it sits a little in front of the
    // hand.
    case Prop::Sword: return Join({Piece(kBox, {0, 0.42f, 0.1f}, {0.06f, 0.8f, 0.03f}),
                                   Piece(kBox, {0, 0.02f, 0.1f}, {0.24f, 0.05f, 0.06f})});
    case Prop::Snowball: return Join({Piece(kBall, {0, -0.06f, 0.1f}, {0.22f, 0.22f, 0.22f})});
    case Prop::Balloon: return Join({Piece(kTube, {0, 0.4f, 0.05f}, {0.02f, 0.8f, 0.02f}),
                                     Piece(kBall, {0, 0.95f, 0.05f}, {0.36f, 0.44f, 0.36f})});
    // A board carried upright: 0.7 tall, 0.22 deep and only 0.06 thick, so its flat sides face
    // left and right.
    case Prop::Board: return Join({Piece(kBox, {0, 0, 0.12f}, {0.06f, 0.7f, 0.22f})});
    }
    return nullptr;
}

// ---------------------------------------------------------------- the roster's looks

struct LookDesign {
    // Names the record's object and tells the dog's looks from the others. The views point at
    // string literals, so they stay valid for the whole run and ShortNames can hand them out.
    std::string_view shortName;
    // The table fills these fields by position. Each part has its own enum type, so swapping two
    // of them in a row does not compile.
    Top top;
    Legs legs;
    Feet feet;
    Hair hair;
    Gear gear;
    Prop prop;
    // From here on the fields share one type, so two colours swapped in a table row still compile
    // and only show as wrong paint. Keep the order cloth, pants, hair, gear, prop.
    Color cloth;  // the top and whatever has no cloth of its own
    Color pants;  // legs and shoes; alpha 0: none (they wear the main cloth)
    Color hairColour;
    Color gearColour;  // a dress's gear wears the pants instead
    Color propColour;
};

// Sets alpha to 1, so a colour written this way counts as present. A row without pants has to
// spell out {0, 0, 0, 0} instead.
constexpr Color C(float r, float g, float b) { return {r, g, b, 1.0f}; }

// Kodran's looks keep his brown hair unless said; each changes the top's
// colour and shape and his head gear, since the run's camera sees his back
// and the top of his head.
const LookDesign kLooks[] = {
    {"KD", Top::Tee, Legs::Trousers, Feet::Sneaker, Hair::Short, Gear::Cap, Prop::None,
     C(0.93f, 0.33f, 0.16f), C(0.20f, 0.30f, 0.62f), C(0.36f, 0.22f, 0.12f), C(0.80f, 0.10f, 0.10f), C(1, 1, 1)},
    {"BK", Top::Tee, Legs::Shorts, Feet::Sneaker, Hair::Short, Gear::Headband, Prop::Ball,
     C(0.16f, 0.80f, 0.78f), C(0.98f, 0.55f, 0.75f), C(0.36f, 0.22f, 0.12f), C(0.98f, 0.90f, 0.20f),
     C(0.98f, 0.95f, 0.40f)},
    {"DT", Top::Coat, Legs::Trousers, Feet::Boot, Hair::Short, Gear::TopHat, Prop::Magnifier,
     C(0.72f, 0.58f, 0.36f), C(0.28f, 0.24f, 0.20f), C(0.20f, 0.14f, 0.10f), C(0.22f, 0.18f, 0.14f),
     C(0.70f, 0.85f, 0.95f)},
    {"FB", Top::Jersey, Legs::Shorts, Feet::Boot, Hair::Buzz, Gear::None, Prop::Ball,
     C(0.10f, 0.62f, 0.22f), C(0.96f, 0.96f, 0.96f), C(0.36f, 0.22f, 0.12f), C(1, 1, 1), C(0.98f, 0.98f, 0.98f)},
    {"EX", Top::Coat, Legs::Baggy, Feet::Boot, Hair::Short, Gear::SafariHat, Prop::Camera,
     C(0.62f, 0.66f, 0.38f), C(0.46f, 0.36f, 0.24f), C(0.36f, 0.22f, 0.12f), C(0.86f, 0.78f, 0.56f),
     C(0.12f, 0.12f, 0.14f)},
    {"WN", Top::Puffy, Legs::Trousers, Feet::Boot, Hair::Short, Gear::Beanie, Prop::Snowball,
     C(0.20f, 0.46f, 0.95f), C(0.12f, 0.14f, 0.30f), C(0.36f, 0.22f, 0.12f), C(0.96f, 0.96f, 0.98f),
     C(0.94f, 0.97f, 1.0f)},
    {"JG", Top::Tee, Legs::Shorts, Feet::Boot, Hair::Spiky, Gear::Headband, Prop::None,
     C(0.32f, 0.50f, 0.16f), C(0.50f, 0.36f, 0.18f), C(0.10f, 0.08f, 0.06f), C(0.90f, 0.12f, 0.12f), C(1, 1, 1)},
    {"PT", Top::Suit, Legs::Trousers, Feet::Sneaker, Hair::Spiky, Gear::PartyHat, Prop::Balloon,
     C(0.70f, 0.22f, 0.86f), C(0.18f, 0.10f, 0.30f), C(0.98f, 0.82f, 0.20f), C(0.98f, 0.78f, 0.10f),
     C(0.95f, 0.20f, 0.30f)},
    {"MU", Top::Tee, Legs::Baggy, Feet::Sneaker, Hair::Spiky, Gear::Headphones, Prop::Guitar,
     C(0.12f, 0.12f, 0.14f), C(0.30f, 0.32f, 0.40f), C(0.90f, 0.20f, 0.40f), C(0.96f, 0.20f, 0.20f),
     C(0.80f, 0.40f, 0.12f)},
    {"CH", Top::Armour, Legs::Trousers, Feet::Boot, Hair::Short, Gear::Crown, Prop::Trophy,
     C(0.96f, 0.78f, 0.12f), C(0.70f, 0.08f, 0.10f), C(0.36f, 0.22f, 0.12f), C(1.0f, 0.86f, 0.20f),
     C(1.0f, 0.84f, 0.16f)},
    {"MR", Top::Tee, Legs::Trousers, Feet::Sneaker, Hair::Ponytail, Gear::None, Prop::None,
     C(0.20f, 0.70f, 0.40f), C(0.22f, 0.22f, 0.30f), C(0.85f, 0.38f, 0.12f), C(1, 1, 1), C(1, 1, 1)},
    {"MS", Top::Jersey, Legs::Shorts, Feet::Sneaker, Hair::Ponytail, Gear::Helmet, Prop::Board,
     C(0.98f, 0.50f, 0.70f), C(0.16f, 0.20f, 0.36f), C(0.85f, 0.38f, 0.12f), C(0.30f, 0.86f, 0.96f),
     C(0.98f, 0.86f, 0.20f)},
    {"MA", Top::Puffy, Legs::Baggy, Feet::Boot, Hair::Keep, Gear::SpaceHelm, Prop::None,
     C(0.92f, 0.92f, 0.94f), C(0.86f, 0.86f, 0.90f), C(0.85f, 0.38f, 0.12f), C(0.70f, 0.84f, 0.98f), C(1, 1, 1)},
    {"TB", Top::Tee, Legs::Trousers, Feet::Sneaker, Hair::Buzz, Gear::Cap, Prop::None,
     C(0.96f, 0.76f, 0.16f), C(0.30f, 0.22f, 0.16f), C(0.14f, 0.10f, 0.08f), C(0.16f, 0.36f, 0.80f), C(1, 1, 1)},
    {"TC", Top::Coat, Legs::Trousers, Feet::Sneaker, Hair::Buzz, Gear::ChefHat, Prop::Ladle,
     C(0.97f, 0.97f, 0.97f), C(0.20f, 0.20f, 0.22f), C(0.14f, 0.10f, 0.08f), C(0.99f, 0.99f, 0.99f),
     C(0.70f, 0.72f, 0.76f)},
    {"TK", Top::Armour, Legs::Trousers, Feet::Boot, Hair::Keep, Gear::KnightHelm, Prop::Sword,
     C(0.66f, 0.70f, 0.76f), C(0.40f, 0.42f, 0.48f), C(0.14f, 0.10f, 0.08f), C(0.58f, 0.62f, 0.68f),
     C(0.86f, 0.88f, 0.92f)},
    {"ZF", Top::Tee, Legs::Trousers, Feet::Sneaker, Hair::Spiky, Gear::None, Prop::None,
     C(0.55f, 0.20f, 0.70f), C(0.14f, 0.14f, 0.16f), C(0.10f, 0.10f, 0.12f), C(1, 1, 1), C(1, 1, 1)},
    {"ZN", Top::Suit, Legs::Baggy, Feet::Sneaker, Hair::Keep, Gear::Headband, Prop::Sword,
     C(0.10f, 0.10f, 0.12f), C(0.12f, 0.12f, 0.14f), C(0.10f, 0.10f, 0.12f), C(0.86f, 0.10f, 0.10f),
     C(0.80f, 0.82f, 0.86f)},
    {"GK", Top::Tee, Legs::Trousers, Feet::Sneaker, Hair::Keep, Gear::Cap, Prop::None,
     C(0.16f, 0.17f, 0.22f), C(0.10f, 0.10f, 0.13f), C(0.12f, 0.10f, 0.09f), C(0.06f, 0.06f, 0.08f), C(1, 1, 1)},
    {"GS", Top::Suit, Legs::Trousers, Feet::Boot, Hair::Keep, Gear::TopHat, Prop::None,
     C(0.14f, 0.16f, 0.34f), C(0.08f, 0.08f, 0.12f), C(0.12f, 0.10f, 0.09f), C(0.06f, 0.06f, 0.08f), C(1, 1, 1)},
    // The dog's coat is his one body renderer; gear sits on his head.
    {"RK", Top::Tee, Legs::Trousers, Feet::Sneaker, Hair::Keep, Gear::None, Prop::None,
     C(0.62f, 0.40f, 0.20f), {0, 0, 0, 0}, C(0.34f, 0.21f, 0.11f), C(1, 1, 1), C(1, 1, 1)},
    {"RS", Top::Tee, Legs::Trousers, Feet::Sneaker, Hair::Keep, Gear::Scarf, Prop::None,
     C(0.94f, 0.92f, 0.86f), {0, 0, 0, 0}, C(0.14f, 0.12f, 0.10f), C(0.86f, 0.14f, 0.14f), C(1, 1, 1)},
};

// Decides by exact short name, not by anything in the row. A further look for the dog must be
// added here too, or FillRecord gives it the human top, legs and shoes.
bool IsDog(std::string_view shortName) { return shortName == "RK" || shortName == "RS"; }

// Turns one table row into a record. It expects a newly added record: parts that a row leaves out
// are not reset but stay as the record was created.
void FillRecord(WardRobeOutfit& look, const LookDesign& design, int number)
{
    // Both ids get the same number, the row's place in the table counted from 1: KD is 1, BK is 2.
    look.wardRobeId = number;
    look.outfitAnimId = number;
    look.OutfitMaterial.color = design.cloth;
    look.HairMaterial = OutfitMaterialLook{design.hairColour, {}};
    // Alpha serves as the "has pants" mark. KD's blue has alpha 1 and is stored; RK's zeros skip
    // this, and PantMaterial keeps its initial state.
    if (design.pants.a > 0.0f) {
        look.PantMaterial = OutfitMaterialLook{design.pants, {}};
    }
    look.PropMaterial = OutfitMaterialLook{design.propColour, {}};
    // The dog keeps his own body shape: only the coat and his gear change.
    if (!IsDog(design.shortName)) {
        // For RK and RS these three are skipped, so the Tee, Trousers and Sneaker in their rows
        // are only there to fill the fields and have no effect.
        look.TopMesh = TopMesh(design.top);
        look.PantMesh = LegMesh(design.legs);
        look.ShoesMesh = ShoeMesh(design.feet);
    }
    // These run for the dog as well. RK's choices are Keep, None and None, so all three become
    // null, while RS gets the scarf mesh.
    look.HairMesh = HairMesh(design.hair);
    look.AccessoriesMesh = GearMesh(design.gear);
    look.PropMesh = PropMesh(design.prop);
}

}  // namespace

std::shared_ptr<const Engine::Mesh> DefaultMesh(Shape shape)
{
    // Built in full on the first call and kept for the whole run, so repeated calls share the same
    // meshes. The records do not use this cache: FillRecord builds fresh meshes for each of them.
    static const std::map<Shape, MeshRef> meshes{
        {Shape::Tee, TopMesh(Top::Tee)},          {Shape::Trousers, LegMesh(Legs::Trousers)},
        {Shape::Sneaker, ShoeMesh(Feet::Sneaker)}, {Shape::ShortHair, HairMesh(Hair::Short)}, {Shape::Ponytail, HairMesh(Hair::Ponytail)},
        {Shape::Cap, GearMesh(Gear::Cap)},
    };
    // Throws std::out_of_range for a shape without an entry above, so a new Shape needs its line
    // in the map.
    return meshes.at(shape);
}

const std::vector<std::string_view>& ShortNames()
{
    // Filled once from the table, on the first call, and never changed afterwards, so the returned
    // reference stays valid. Names come in table order: the name at index 0 belongs to the record
    // with id 1.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const LookDesign& design : kLooks) {
            all.push_back(design.shortName);
        }
        return all;
    }();
    return names;
}

// Creates the record objects and returns their holder. Each call makes a new holder and adds to
// the manager's list without emptying it, so a second call with the same manager lists every look
// twice.
Engine::GameObject* Build()
{
    // Uses the manager that already exists, so the looks join its list; only without one does this
    // create an object to carry a new one.
    AssetManager* assets = AssetManager::instance;
    if (!assets) {
        assets = Engine::GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    }
    // Look records are data, never drawn: the holder stays inactive.
    Engine::GameObject* holder = Engine::GameObject::Create("WardRobeOutfits");
    // Done before the first record is created, so no record ever hangs under an active holder.
    holder->SetActive(false);
    // Counts from 1 and goes up with each row. Inserting a row in the middle of the table shifts
    // the ids of all rows after it; adding at the end leaves them alone.
    int number = 1;
    for (const LookDesign& design : kLooks) {
        Engine::GameObject* object =
            Engine::GameObject::Create("Outfit_" + std::string(design.shortName), &holder->transform());
        // The record is filled before its object enters the list below, so whoever reads the list
        // finds complete looks.
        FillRecord(*object->AddComponent<WardRobeOutfit>(), design, number++);
        if (assets) {
            assets->AllWardRobeOutfits.emplace_back(object);
        }
    }
    return holder;
}

}  // namespace OutfitLooks
