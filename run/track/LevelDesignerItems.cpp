// Item placement of the track generator: pattern items, coins on obstacles,
// the three extras, the objects that slot items carry, and coin trails.

#include "run/track/LevelDesigner.h"

#include "framework/util/Util.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "run/track/LevelItemTypes.h"
#include "run/track/LevelPatternFiles.h"
#include "run/track/TrackFloor.h"
#include "run/track/TrackItem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kSlots = ItemPattern::kSlotCount;

// Lane position of an extra (-1, -0.5, 0, 0.5, 1) to its column 0..4.
int ColumnOfLanePosition(float lanePos)
{
    // Doubling turns the half steps into whole numbers before rounding: -0.5 gives -1, plus 2 is
    // column 1, and 1 gives column 4. The clamp sends a position outside -1..1 to the nearest edge
    // column, so the result can index kColumnX without another check.
    const int column = static_cast<int>(std::lround(lanePos * 2.0f)) + 2;
    return std::clamp(column, 0, 4);
}

// Half positions count as the side lane: -0.5 gives -1, so an extra between two lanes is tested
// against the outer one.
int LaneOfLanePosition(float lanePos)
{
    if (lanePos < 0.0f) {
        return -1;
    }
    return lanePos > 0.0f ? 1 : 0;
}

// Extras are placed from the pattern's own lists, so AddItem uses this to pass over slots that
// name one; otherwise such a slot would bring in a second extra without the distance and chance
// test.
bool IsExtraName(std::string_view name)
{
    return name == LevelDesigner::kLevelItemName || name == LevelDesigner::kAlphabetName ||
           name == LevelDesigner::kPickupName;
}

}  // namespace

// Places the extras first, then walks the slot grid column by column. An index outside the list
// leaves p null; the extra helpers accept that and place nothing, and the grid is skipped.
void LevelDesigner::AddItem(TrackFloor& piece, std::vector<ItemPattern>& patterns, int patternIndex)
{
    ItemPattern* p = patternIndex >= 0 && patternIndex < static_cast<int>(patterns.size())
                         ? &patterns[static_cast<std::size_t>(patternIndex)]
                         : nullptr;
    if (isDesignMode) {
        AddAllDropItems(piece, p);
    } else {
        AddDropItemToPattern(piece, p);
    }
    AddAlphabetItemToPattern(piece, p);
    AddPickupToPattern(piece, p);
    if (!p) {
        return;
    }
    TrackHost& host = Host();
    const float pieceZ = piece.transform().position().z;
    const int templates = static_cast<int>(ItemTemplateList.size());
    for (int c = 0; c < ItemPattern::kColumnCount; ++c) {
        if (!piece.CanPlayerMoveToLane(kColumnLanes[static_cast<std::size_t>(c)])) {
            continue;
        }
        const ItemPattern::Slots& column = p->Column(c);
        const std::vector<Engine::Vector3>& positions = ItemPositions(c);
        for (int s = 0; s < kSlots; ++s) {
            const Engine::Vector4& slot = column[static_cast<std::size_t>(s)];
            // Slot values count from 1, so x = 4 selects entry 3 of ItemTemplateList; 0 and values
            // past the list leave the slot empty.
            const int v = static_cast<int>(slot.x);
            if (v < 1 || v > templates) {
                continue;
            }
            const LevelDesignItem t = ItemTemplateList[static_cast<std::size_t>(v - 1)];
            const std::string_view name = LevelItemTypes::GetItemTemplateName(t);
            if (!piece.CanAddItem(t) || IsExtraName(name)) {
                continue;
            }
            // The first item of the piece where a jet-pack flight lands is
            // left out, so the player never comes down onto an obstacle.
            if (host.HasRunState() && host.IsJetPackOn() && Player() &&
                pieceZ >= host.JetPackClearPosition() && !host.DidClearForJetPack()) {
                // The flag limits the omission to one item per landing. Leaving the slot here,
                // before TakeItem, means that no object is fetched and that the coins belonging to
                // the item are left out too.
                host.SetDidClearForJetPack(true);
                continue;
            }
            TrackItem* item = TakeItem(name, EnvType());
            if (!item) {
                continue;
            }
            SetItemToParent(*item, *piece.gameObject(), slot.y, positions[static_cast<std::size_t>(s)].z,
                            kColumnX[static_cast<std::size_t>(c)], slot.w);
            // The item must already be attached, because its coins become its children and find
            // their floor through its ParentFloor.
            AddCoinToItem(s, *item, c);
        }
    }
}

// Attaches an item to a floor piece or to another item. With an item as parent the floor comes
// from its ParentFloor, so nested items and coins are listed in the same floorObject.Items as the
// item that carries them. Position is local to the parent.
void LevelDesigner::SetItemToParent(TrackItem& child, Engine::GameObject& parent, float height, float zPos,
                                    float xPos, float speed)
{
    TrackFloor* piece = parent.GetComponent<TrackFloor>();
    if (!piece) {
        if (const TrackItem* parentItem = parent.GetComponent<TrackItem>()) {
            piece = parentItem->ParentFloor;
        }
    }
    child.transform().SetParent(&parent.transform(), false);
    child.isItemActive = true;
    child.SpeedLevel = speed;
    // One value feeds two fields: the speed as given, and its whole part as the pickup location
    // type, so 2.0 also stores 2. Callers pass the w of a slot or list entry here, or 0 for coins
    // and carried items.
    child.pickupLocationType = static_cast<int>(speed);
    child.ParentFloor = piece;
    if (piece) {
        piece->floorObject.Items.push_back(&child);
    }
    // A coin on the floor itself would sit half in the ground.
    if (height == 0.0f && piece && child.itemType == TrackItem::ItemType::Coin) {
        // Has to happen before the position is set. Since piece is also found through a parent
        // item, a coin hung at exactly 0 on an item that belongs to a floor is raised as well.
        height = 1.0f;
    }
    child.transform().SetLocalPosition({xPos, height, zPos});

    // Parent, floor and position are in place by now, so the per-type set-up runs on an item that
    // already knows where it is.
    switch (child.itemType) {
    case TrackItem::ItemType::Coin:
        child.SetRotateValues(static_cast<float>(CoinAngle));
        // CoinAngle carries over from coin to coin and from piece to piece, so neighbours in a row
        // start 25 apart instead of turning in step.
        CoinAngle += 25;
        break;
    case TrackItem::ItemType::CoinCurve:
        child.CreateCoinCurve();
        break;
    case TrackItem::ItemType::Pickup:
        child.LoadPickup();
        break;
    case TrackItem::ItemType::LevelItem:
        child.LoadLevelItem();
        break;
    default:
        break;
    }

    // In roof-top mode a ramp is moved back by 1 and tilted to the height offset of its piece's
    // pattern. Without a piece or a valid PatternIndex the offset stays 0.
    if (child.itemType == TrackItem::ItemType::Ramp && isRoofTopMode) {
        child.transform().SetLocalPosition({xPos, height, zPos - 1.0f});
        float hOff = 0.0f;
        if (piece && piece->PatternIndex >= 0 && piece->PatternIndex < static_cast<int>(ItemPatternList.size())) {
            hOff = ItemPatternList[static_cast<std::size_t>(piece->PatternIndex)].heightOffset;
        }
        // The angle is taken against a vector pointing backwards and down, so an offset of 0 gives
        // 180, and an offset equal to DistanceZ gives 135.
        const float pitch = Engine::Vector3::Angle(Engine::Vector3::forward(), {0.0f, -hOff, -child.DistanceZ});
        child.transform().SetLocalRotation(Engine::Quaternion::Euler(pitch, 0.0f, 0.0f));
    }
}

// Lays the coins that ride on an item. The z of each slot along the item's length is a coin height
// above DistanceY, with 0 or less meaning no coin. The slots come from the ItemPatternList entry
// at RandomItemPattern, and an index out of range lays nothing.
void LevelDesigner::AddCoinToItem(int startSlot, TrackItem& item, int column)
{
    if (RandomItemPattern < 0 || RandomItemPattern >= static_cast<int>(ItemPatternList.size())) {
        return;
    }
    const ItemPattern::Slots& slots = ItemPatternList[static_cast<std::size_t>(RandomItemPattern)].Column(column);
    // A started unit counts as a full slot: DistanceZ 2.3 at start slot 5 covers slots 5, 6 and 7,
    // with coins at local z 0, 1 and 2. The limit below stops an item that reaches past the end of
    // the pattern.
    const int n = static_cast<int>(std::ceil(item.DistanceZ));
    const int end = std::min(kSlots, startSlot + n);
    for (int s = startSlot; s < end; ++s) {
        const float k = slots[static_cast<std::size_t>(s)].z;
        if (k > 0.0f) {
            if (TrackItem* coin = TakeItem(kCoinName, "")) {
                SetItemToParent(*coin, *item.gameObject(), item.DistanceY + k, static_cast<float>(s - startSlot),
                                0.0f, 0.0f);
            }
        }
    }
}

namespace {

// The settings in which the extras differ. The name is both the pool template and the
// ObjectHistory key, so each name keeps its own distance.
struct ExtraKind {
    std::string_view name;
    LevelDesignItem kind;
    float minDistance;
    float probability;
};

}  // namespace

// The three extras share one rule: a slot the pattern set aside, the lane and
// kind test of the piece, and the distance-and-chance test; the chance is
// drawn whatever the lane test said, so the random stream does not depend on
// the floor templates.
static void PlaceExtra(LevelDesigner& designer, TrackFloor& piece, Engine::Vector4 choice, const ExtraKind& extra)
{
    // The choice packs lane position in x, height in y, slot in z and the speed value in w. A slot
    // out of range means there is no place, and returns before any chance is drawn.
    const int s = static_cast<int>(choice.z);
    if (s < 0 || s >= kSlots) {
        return;
    }
    const int column = ColumnOfLanePosition(choice.x);
    const float x = LevelDesigner::kColumnX[static_cast<std::size_t>(column)];
    const float z = designer.ItemPositions(column)[static_cast<std::size_t>(s)].z;
    const bool allowed = piece.CanPlayerMoveToLane(LaneOfLanePosition(choice.x)) && piece.CanAddItem(extra.kind);
    const float pieceZ = piece.transform().position().z;
    const bool chance = designer.CanSpawnItem(extra.name, pieceZ, extra.minDistance, extra.probability);
    if (!allowed || !chance) {
        return;
    }
    // Noted before the pool is asked, so the distance to the next extra of this name counts from
    // here even if the pool has no object.
    designer.ObjectHistory[std::string(extra.name)] = pieceZ;
    const std::string env = designer.EnvType();
    Engine::GameObject* obj = designer.TakeFromPool(extra.name, env);
    if (!obj) {
        return;
    }
    TrackItem* item = obj->GetComponent<TrackItem>();
    if (!item) {
        item = obj->AddComponent<TrackItem>();
    }
    item->isPooled = false;
    item->poolPath = env;
    // A height of 0 or less is replaced by 1, so an extra without a stated height still floats
    // above the floor.
    designer.SetItemToParent(*item, *piece.gameObject(), choice.y > 0.0f ? choice.y : 1.0f, z, x, choice.w);
}

// Offers one mission slot item at a chance of 0.25, raised to 0.5 when the current mission asks
// for code t, ca or co. The required gap is twice NextFloorZPosition.
void LevelDesigner::AddDropItemToPattern(TrackFloor& piece, ItemPattern* pattern)
{
    if (!pattern || pattern->LevelItemList.empty()) {
        return;
    }
    float probability = 0.25f;
    if (Host().HasGameManager() && Host().HasCurrentMission()) {
        if (const auto codes = Host().MissionItemTypes()) {
            for (const std::string& code : *codes) {
                if (code == "t" || code == "ca" || code == "co") {
                    probability = 0.5f;
                }
            }
        }
    }
    PlaceExtra(*this, piece, pattern->GetRandomPositionForLevelItem(),
               {kLevelItemName, LevelDesignItem::LevelItem, NextFloorZPosition * 2.0f, probability});
}

void LevelDesigner::AddAlphabetItemToPattern(TrackFloor& piece, ItemPattern* pattern)
{
    if (!pattern || pattern->AlphabetList.empty()) {
        return;
    }
    const Engine::Vector4 choice = pattern->GetRandomPositionForAlphabet();
    if (static_cast<int>(choice.z) == -1) {
        return;
    }
    // With a game manager present, letters appear only during a word challenge; without one this
    // gate is open and the common rule alone decides.
    if (Host().HasGameManager() && !(Host().HasCurrentMission() && Host().IsWordChallenge())) {
        return;
    }
    PlaceExtra(*this, piece, choice, {kAlphabetName, LevelDesignItem::Alphabet, NextFloorZPosition * 3.0f, 0.25f});
}

void LevelDesigner::AddPickupToPattern(TrackFloor& piece, ItemPattern* pattern)
{
    if (!pattern || pattern->PickupList.empty()) {
        return;
    }
    PlaceExtra(*this, piece, pattern->GetRandomPositionForPickup(),
               {kPickupName, LevelDesignItem::Pickup, NextFloorZPosition * 5.0f, 0.3f});
}

// The design-mode counterpart of AddDropItemToPattern: it goes through the whole list with no
// distance or chance test and leaves ObjectHistory alone.
void LevelDesigner::AddAllDropItems(TrackFloor& piece, ItemPattern* pattern)
{
    if (!pattern) {
        return;
    }
    for (const Engine::Vector4& entry : pattern->LevelItemList) {
        const int s = static_cast<int>(entry.z);
        // A slot of -1 ends the list, while other values out of range skip just their own entry.
        if (s == -1) {
            break;
        }
        if (s < 0 || s >= kSlots) {
            continue;
        }
        const int column = ColumnOfLanePosition(entry.x);
        if (!piece.CanPlayerMoveToLane(LaneOfLanePosition(entry.x)) || !piece.CanAddItem(LevelDesignItem::LevelItem)) {
            continue;
        }
        TrackItem* slotItem = TakeItem(kLevelItemName, EnvType());
        if (!slotItem) {
            continue;
        }
        SetItemToParent(*slotItem, *piece.gameObject(), entry.y > 0.0f ? entry.y : 1.0f,
                        ItemPositions(column)[static_cast<std::size_t>(s)].z, kColumnX[static_cast<std::size_t>(column)],
                        entry.w);
        // The slot item has to be attached first, since the carried item takes its floor from it.
        if (TrackItem* cheese = TakeItem(LevelItemTypes::GetItemForLevelItem("CheeseItem"), EnvType())) {
            SetItemToParent(*cheese, *slotItem->gameObject(), 0.0f, 0.0f, 0.0f, 0.0f);
        }
    }
}

// The gap must be strictly larger than minDistance: with the last one at 300 and a minimum of 200,
// a piece at 500 is refused. A name not yet in the history counts as placed at 0, which keeps the
// start of the track free. A random number is drawn only once the gap is wide enough.
bool LevelDesigner::CanSpawnItem(std::string_view itemTypeName, float distance, float minDistance, float probability)
{
    const auto it = ObjectHistory.find(itemTypeName);
    const float last = it == ObjectHistory.end() ? 0.0f : it->second;
    if (distance - last <= minDistance) {
        return false;
    }
    // A probability of 0 or less switches the chance test off, so distance alone decides; it does
    // not mean that the item never spawns.
    if (probability <= 0.0f) {
        return true;
    }
    return GetRandomNumber(0.0f, 1.0f) < probability;
}

void LevelDesigner::AddPickupTo(std::string_view templateName, TrackItem& parentItem, std::string_view /*elementId*/,
                                int /*quantity*/, std::string_view envPath)
{
    // Only whether envPath is empty matters; the environment used is the current EnvType().
    const std::string env = envPath.empty() ? std::string() : EnvType();
    if (TrackItem* reward = TakeItem(templateName, env)) {
        SetItemToParent(*reward, *parentItem.gameObject(), 0.0f, 0.0f, 0.0f, 0.0f);
    }
}

// Hangs one randomly chosen drop item on the parent and returns its code. A null or empty list, or
// one holding just "coin", places nothing and returns an empty string. The code is returned even
// when TakeItem finds no object, so it tells what was chosen, not what was placed.
std::string LevelDesigner::AddDropItemTo(const std::vector<std::string>* itemTypes, TrackItem& parentItem,
                                         std::string_view /*elementId*/, int /*quantity*/, std::string_view envPath)
{
    if (!itemTypes || itemTypes->empty() || (itemTypes->size() == 1 && (*itemTypes)[0] == "coin")) {
        return {};
    }
    const int index = Engine::Random::Range(0, static_cast<int>(itemTypes->size()));
    const std::string code = (*itemTypes)[static_cast<std::size_t>(index)];
    const std::string env = envPath.empty() ? std::string() : EnvType();
    if (TrackItem* drop = TakeItem(LevelItemTypes::GetItemForLevelItem(code), env)) {
        // Cones and cacti stand on the ground, not on the slot's plate.
        const float height = (code == "ca" || code == "co") ? -1.0f : 0.0f;
        SetItemToParent(*drop, *parentItem.gameObject(), height, 0.0f, 0.0f, 0.0f);
    }
    return code;
}

// Lays coins along the player's jump arc: z / vs is the time to reach z, put into vy * t - g * t *
// t / 2. With vs 10, vy 10 and g 20, the coin at z 5 hangs at 5 - 2.5 = 2.5, the top of the arc.
void LevelDesigner::AddCoinItemToCurve(float startZ, float intervalLength, TrackItem& item, int numCoins)
{
    if (numCoins <= 0) {
        return;
    }
    TrackHost& host = Host();
    const float vs = host.PlayerSpeed();
    const float vy = host.PlayerVerticalSpeed();
    const float g = host.Gravity();
    // The height divides by the forward speed, so a standing player gets no arc.
    if (vs == 0.0f) {
        return;
    }
    const int half = numCoins / 2;
    for (int k = 1; k <= numCoins; ++k) {
        const float z = startZ + static_cast<float>(k) * intervalLength;
        const float height = z * vy / vs - g * z * z / (2.0f * vs * vs);
        if (TrackItem* coin = TakeItem(kCoinName, "")) {
            // The arc is shifted back by half the coins to lie around the item, while the height
            // keeps the unshifted z. Five coins from 0 at interval 1 land at local z -1 to 3.
            SetItemToParent(*coin, *item.gameObject(), height, z - intervalLength * static_cast<float>(half), 0.0f,
                            0.0f);
        }
    }
}

// Starts a jet-pack trail at the point twice PlayerSpeed ahead of the player. The first active
// piece whose far edge reaches that point is kept in coinFloor, so the search relies on
// ActiveFloorList running from near to far.
void LevelDesigner::AddCoinPattern(TrackFloor* /*piece*/, int distance)
{
    const Engine::Transform* player = Player();
    if (!player) {
        return;
    }
    const float finalZ = player->localPosition().z + Host().PlayerSpeed() * 2.0f;
    coinFloor = nullptr;
    for (TrackFloor* p : ActiveFloorList) {
        if (p->transform().position().z + NextFloorZPosition * 0.5f >= finalZ) {
            coinFloor = p;
            break;
        }
    }
    if (!coinFloor) {
        return;
    }
    // Pieces are measured from their centre, so the slot is the distance from the near edge: with
    // a length of 100, a centre at 250 and finalZ 230, it is 230 - 200 = 30.
    int slot = static_cast<int>(std::fabs(finalZ - (coinFloor->transform().position().z - NextFloorZPosition * 0.5f)));
    if (slot >= kSlots) {
        slot = 0;
    }
    AddJetPackCoins(slot, distance, *coinFloor);
}

std::vector<ItemPattern> LevelDesigner::ReadCoinPatterns()
{
    const std::string name = LevelPatternFiles::ResourceName(kCoinPatternFile);
    auto read = Orvel::Util::DeSerializeJsonDocFromResource(name);
    std::vector<ItemPattern> patterns;
    if (read.document) {
        const Orvel::Core::DocRef items =
            Orvel::Core::DocRef::Make(std::move(*read.document)).ObjectAt(kCoinPatternFile).ObjectAt("items");
        for (std::size_t k = 0; k < items.Size(); ++k) {
            Orvel::Core::DocRef pattern = items.ObjectAt(std::to_string(k));
            if (!pattern) {
                break;  // numbered from 0 without gaps, as in the level files
            }
            patterns.push_back(ItemPattern::deserialize(std::move(pattern), 0));
        }
    }
    // Covers an unreadable file as well as one without items. The empty list is harmless later, as
    // both jet-pack coin methods return at once on it.
    if (patterns.empty()) {
        Engine::Debug::LogError(std::string(kTag) + " no coin patterns in " + name + ": a jet-pack lays no coins");
    }
    return patterns;
}

// The row selects what to lay and the slot where to lay it; they differ once a trail starts in
// mid-piece. Neither is checked, so callers must keep both within 0 to kSlots - 1.
void LevelDesigner::LayCoinRow(const ItemPattern& pattern, int row, TrackFloor& piece, int slot, float height)
{
    for (int c = 0; c < ItemPattern::kColumnCount; ++c) {
        if (pattern.Column(c)[static_cast<std::size_t>(row)].x > 0.0f) {
            if (TrackItem* coin = TakeItem(kCoinName, "")) {
                SetItemToParent(*coin, *piece.gameObject(), height, ItemPositions(c)[static_cast<std::size_t>(slot)].z,
                                kColumnX[static_cast<std::size_t>(c)], 0.0f);
            }
        }
    }
}

// Lays distance rows of coins, one per slot, moving on to the next active piece and the next
// pattern as each runs out. If the track ends first, the progress is saved for
// AddRemainingJetPackCoins.
void LevelDesigner::AddJetPackCoins(int startSlot, int distance, TrackFloor& piece)
{
    const int patterns = static_cast<int>(CoinPatternList.size());
    int f = IndexOf(&piece);
    if (patterns == 0 || f < 0) {
        return;
    }
    const float height = Host().JetPackHeight() + 2.0f;
    int s = std::clamp(startSlot, 0, kSlots - 1);
    int j = 0;
    // The first row goes down even for a distance of 0: a jet-pack always
    // leaves a coin behind it.
    while (true) {
        if (CoinPatternIndex < 0 || CoinPatternIndex >= patterns) {
            CoinPatternIndex = 0;
        }
        const ItemPattern& pattern = CoinPatternList[static_cast<std::size_t>(CoinPatternIndex)];
        bool done = false;
        for (int r = 0; r < kSlots; ++r) {
            LayCoinRow(pattern, r, *ActiveFloorList[static_cast<std::size_t>(f)], s, height);
            s += 1;
            if (s >= kSlots) {
                s = 0;
                f += 1;
                if (f >= static_cast<int>(ActiveFloorList.size())) {
                    // Out of laid track: the rest waits for the next piece,
                    // which relays this row first.
                    currentDistance = distance - j;
                    // The row just laid is not yet counted in j, so it stays in the remainder:
                    // with distance 10 and j = 2, three rows are down and 8 are saved. This test
                    // comes before the distance test, so a trail ending on the very last slot
                    // still leaves 1.
                    ShouldAddCoins = true;
                    lastCoinIndex = r;
                    coinFloor = ActiveFloorList.back();
                    return;
                }
            }
            j += 1;
            if (j >= distance) {
                done = true;
                break;
            }
        }
        // Also advances when the trail ends in mid-pattern, so the next trail opens with another
        // pattern. The return above skips this, because the resumed trail needs the same pattern.
        CoinPatternIndex = (CoinPatternIndex + 1) % patterns;
        if (done) {
            break;
        }
    }
    ShouldAddCoins = false;
}

// Continues a saved trail on a single piece, from row lastCoinIndex of the current pattern. A
// distance below 1 or an empty pattern list leaves the saved state untouched.
void LevelDesigner::AddRemainingJetPackCoins(TrackFloor& piece, int startSlot, int distance)
{
    const int patterns = static_cast<int>(CoinPatternList.size());
    if (distance < 1 || patterns == 0) {
        return;
    }
    const float height = Host().JetPackHeight() + 2.0f;
    int r = std::clamp(lastCoinIndex, 0, kSlots - 1);
    int s = std::clamp(startSlot, 0, kSlots - 1);
    int j = 0;
    while (true) {
        if (CoinPatternIndex < 0 || CoinPatternIndex >= patterns) {
            CoinPatternIndex = 0;
        }
        LayCoinRow(CoinPatternList[static_cast<std::size_t>(CoinPatternIndex)], r, piece, s, height);
        s += 1;
        if (s >= kSlots) {
            // Saves in the same way as AddJetPackCoins: with distance 8 and five slots left, five
            // rows go down, j is 4 and 4 rows remain, the repeated one included.
            currentDistance = distance - j;
            lastCoinIndex = r;
            ShouldAddCoins = true;
            return;
        }
        r += 1;
        if (r >= kSlots) {
            r = 0;
            CoinPatternIndex = (CoinPatternIndex + 1) % patterns;
        }
        j += 1;
        if (j >= distance) {
            ShouldAddCoins = false;
            return;
        }
    }
}

// Scales a draw linearly into the range: 0.25 between 2 and 6 gives 3. Both overloads draw from
// RandomSource(), so adding or reordering calls changes the layout that follows.
float LevelDesigner::GetRandomNumber(float minimum, float maximum)
{
    return minimum + (maximum - minimum) * static_cast<float>(RandomSource().NextDouble());
}

int LevelDesigner::GetRandomNumber(int minimum, int maximum) { return RandomSource().Next(minimum, maximum); }
