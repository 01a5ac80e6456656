/*
 * Turns floor groups and item patterns into laid pieces and takes them back again. LayFloorSlot
 * takes a piece copy, draws the next pattern, places the piece at LastFloorPosition and fills it.
 * The reuse marker paces the supply: when CheckFloor finds its flag up, it moves the marker on
 * and, after the first load, starts the laying of two more slots. Reset pieces are emptied over
 * several frames by a coroutine. Laying a piece can replace both pattern lists, so no reference
 * into them may be held across it. A restart clears first, then loads, then starts the setup.
 */
#include "run/track/LevelDesigner.h"

#include "framework/messaging/MessageBroker.h"
#include "run/RunLinks.h"
#include "run/RunServices.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "run/track/FloorReuseChecker.h"
#include "run/track/LevelItemTypes.h"
#include "run/track/TrackFloor.h"
#include "run/track/TrackItem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

LevelDesigner* LevelDesigner::instance = nullptr;

namespace {

constexpr int kSlots = ItemPattern::kSlotCount;

void Warn(const std::string& text) { Engine::Debug::LogWarning(std::string(LevelDesigner::kTag) + " " + text); }

float ZOf(const TrackFloor* piece) { return piece->transform().position().z; }

}  // namespace

// The slot tables are built here and not in Awake, so ItemPositions has its data before the engine
// wakes the component.
LevelDesigner::LevelDesigner()
{
    ItemTemplateList = LevelItemTypes::DefaultItemTemplateList();
    InitializeCollections();
}

LevelDesigner::~LevelDesigner()
{
    // Another generator may hold the pointer, and destroying this one must not clear it. OnDestroy
    // makes the same test, so whichever runs second finds nothing left to do.
    if (instance == this) {
        instance = nullptr;
    }
}

Engine::SystemRandom& LevelDesigner::RandomSource()
{
    // Built at the first draw and then shared by all callers, so one draw more or less anywhere
    // shifts the results of the draws that follow.
    static Engine::SystemRandom random;
    return random;
}

void LevelDesigner::InitializeCollections()
{
    // The five tables are filled together, so the left one answers for all of them and a repeated
    // call changes nothing.
    if (!LeftItemPositionList.empty()) {
        return;
    }
    std::array<std::vector<Engine::Vector3>*, 5> columns = {&LeftItemPositionList, &SubLeftItemPositionList,
                                                           &MiddleItemPositionList, &SubRightItemPositionList,
                                                           &RightItemPositionList};
    for (std::size_t c = 0; c < columns.size(); ++c) {
        columns[c]->clear();
        for (int k = 0; k < kSlots; ++k) {
            // With 70-unit pieces slot 0 lies at -35, on the rear edge, and slot 69 at 34, one
            // unit short of the front edge. The positions are local to a piece, with y left at 0.
            columns[c]->push_back({kColumnX[c], 0.0f, -NextFloorZPosition * 0.5f + static_cast<float>(k)});
        }
    }
}

const std::vector<Engine::Vector3>& LevelDesigner::ItemPositions(int column) const
{
    switch (column) {
    case 1:
        return SubLeftItemPositionList;
    case 2:
        return MiddleItemPositionList;
    case 3:
        return SubRightItemPositionList;
    case 4:
        return RightItemPositionList;
    // Column 0 lands here, and so does a number outside 0..4, so the returned reference is valid
    // for any argument.
    default:
        return LeftItemPositionList;
    }
}

void LevelDesigner::Awake()
{
    // A duplicate stops before it loads anything and leaves the running generator in charge.
    if (instance && instance != this) {
        return;
    }
    instance = this;
    if (!gameObject()->transform().parent()) {
        Engine::DontDestroyOnLoad(gameObject());
    }
    // Idle copies and laid pieces hang under the generator, so they live as
    // long as it does and a scene change cannot pull them from under it.
    if (CoinPatternList.empty()) {
        CoinPatternList = ReadCoinPatterns();
    }

    // Design mode reads just the one file being worked on, whatever the tutorial state or the
    // player's progress.
    if (isDesignMode) {
        patternFiles.Parse(PatternFileToUpdate);
        LoadLevels(PatternFileToUpdate);
        return;
    }
    patternFiles.LoadAll();
    if (Host().ShouldShowTutorial()) {
        LoadLevels(LevelPatternFiles::kTutorialFile);
    } else if (Host().LevelComplete() > 30) {
        // The number has to match the file loaded below, because LoadNextLevel counts on from it.
        currentLevelNumber = 1;
        LoadLevels(LevelPatternFiles::ItemPatternFileName(1));
    } else {
        LoadLevels(LevelPatternFiles::ItemPatternFileName(0));
    }
}

void LevelDesigner::Start()
{
    StartCoroutine(SetupInitialGameLayout());
    isLoadingComplete = false;
    isPatternDone = false;
    isDesignMode = false;
}

void LevelDesigner::WarmPool(std::string_view name, int count)
{
    // Under the environment's keys, where the generator will ask: copies
    // under bare names would only sit in the pool.
    const std::string path = EnvType();
    // The copies are all held until the end. Returning each one at once would let the pool hand
    // the same copy out again, and a count of 5 could leave a single idle object.
    std::vector<Engine::GameObject*> made;
    made.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int n = 0; n < count; ++n) {
        Engine::GameObject* obj = TakeFromPool(name, path);
        if (!obj) {
            break;  // an unknown template (logged by the engine) or no pool
        }
        made.push_back(obj);
    }
    // Back the way a laid item goes back, so it leaves the pool as one would.
    for (Engine::GameObject* obj : made) {
        if (TrackItem* item = obj->GetComponent<TrackItem>()) {
            // The return methods refuse an object marked as pooled and hand it back under
            // poolPath, so both fields are set as they are for a laid copy.
            item->isPooled = false;
            item->poolPath = path;
            ReturnItemWithType(*item);
        } else if (TrackFloor* piece = obj->GetComponent<TrackFloor>()) {
            piece->isPooled = false;
            piece->poolPath = path;
            ReturnFloorToPool(*piece);
        } else {
            GiveToPool(*obj, path);
        }
    }
}

void LevelDesigner::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void LevelDesigner::LoadLevels(std::string_view fileName)
{
    ShouldRefreshLevels = false;
    // Both lists are emptied before the read, so a failed load leaves no patterns of the previous
    // file behind. The pattern and floor cursors are not touched here; callers that need them
    // moved do so themselves.
    ItemPatternList.clear();
    FloorPatternList.clear();
    auto patterns = patternFiles.LoadLevels(fileName);
    if (!patterns) {
        return;  // logged by the reader; the track lays bare until a file loads
    }
    ItemPatternList = std::move(patterns->ItemPatternList);
    FloorPatternList = std::move(patterns->FloorPatternList);
}

// --- layout

Engine::Routine LevelDesigner::SetupInitialGameLayout()
{
    // Copied once, because Start clears isDesignMode right after it starts this routine and the
    // later test must agree with the first one.
    const bool design = isDesignMode;
    if (design) {
        StartCoroutine(AddAllFloors());
    } else if (!isFirstTimeLoad) {
        // The first load sets up only the marker. Once a first setup has run to its end
        // isFirstTimeLoad is false, and the setup that Reset starts then lays a whole group here.
        StartCoroutine(AddFloor());
    }
    if (design) {
        co_await Engine::NextFrame{};
        co_return;
    }
    Engine::GameObject* marker = Engine::Instantiate(FloorReuseCheckerTemplate);
    if (!marker) {
        marker = Engine::GameObject::Create(FloorReuseCheckerTemplate);
    }
    marker->transform().SetPosition(StartPosition);
    FloorReuseCheckerObject = marker;
    floorReuseCheckerScript = marker->GetComponent<FloorReuseChecker>();
    if (!floorReuseCheckerScript) {
        floorReuseCheckerScript = marker->AddComponent<FloorReuseChecker>();
    }
    marker->transform().SetPosition({0.0f, 0.0f, NextFloorZPosition * 2.0f});
    co_await Engine::WaitForSeconds{0.1f};

    LoadingPercent = 100.0f;
    co_await Engine::WaitForSeconds{0.1f};

    isLoadingComplete = true;
    // Runs while isFirstTimeLoad still has its old value: on the first load a flag already raised
    // only moves the marker on and lays no pieces.
    CheckFloor();
    isFirstTimeLoad = false;
    co_await Engine::NextFrame{};
}

void LevelDesigner::LayFloorSlot(int value, bool fillItems, bool fillWithoutResultTest)
{
    // Slot values count from 1: 3 takes FloorTemplateList[2]. A value of 0 or less is an empty
    // slot, which draws no pattern and leaves LastFloorPosition where it is.
    if (value < 1 || value > static_cast<int>(FloorTemplateList.size())) {
        return;
    }
    const std::string env = EnvType();
    Engine::GameObject* obj = TakeOrWarn(FloorTemplateList[static_cast<std::size_t>(value - 1)], env);
    if (!obj) {
        if (pool_) {
            Warn("no floor piece \"" + FloorTemplateList[static_cast<std::size_t>(value - 1)] + "\"");
        }
        return;
    }
    TrackFloor* piece = obj->GetComponent<TrackFloor>();
    if (!piece) {
        piece = obj->AddComponent<TrackFloor>();
    }
    piece->isPooled = false;
    piece->poolPath = env;
    // A piece gets one reset handler for the time it is laid; ReturnFloorToPool removes it. A
    // second subscription would start ClearFloor twice for one reset.
    if (!resetSubscriptions_.contains(piece)) {
        resetSubscriptions_[piece] = piece->SubscribeFloorReset([this](TrackFloor& p) { HandleFloorReset(p); });
    }

    // The previous pattern's gap must be read before the next index is drawn: the draw overwrites
    // RandomItemPattern and may replace ItemPatternList with the next file's, where the old index
    // means another pattern.
    const bool hasPrevious = RandomItemPattern >= 0 && RandomItemPattern < static_cast<int>(ItemPatternList.size());
    Gap = hasPrevious ? ItemPatternList[static_cast<std::size_t>(RandomItemPattern)].gap : 0.0f;
    RandomItemPattern = GetNextItemPatternIndex();
    SetFloor(*piece);

    if (fillItems && (fillWithoutResultTest || !Host().SkipPatternItems())) {
        AddItem(*piece, ItemPatternList, RandomItemPattern);
    }
    // Coins still owed from a jet-pack trail continue from slot 0 of the new piece. The flag is
    // lowered before the call, so a request raised during it stays up for the piece after.
    if (Host().IsJetPackOn() && currentDistance >= 1 && ShouldAddCoins) {
        ShouldAddCoins = false;
        AddRemainingJetPackCoins(*piece, 0, currentDistance);
    }
}

void LevelDesigner::SetFloor(TrackFloor& piece)
{
    // An index outside the list, as after a failed load, gives a bare piece with no height offset
    // and no gap instead of an invalid read.
    const ItemPattern* p = RandomItemPattern >= 0 && RandomItemPattern < static_cast<int>(ItemPatternList.size())
                               ? &ItemPatternList[static_cast<std::size_t>(RandomItemPattern)]
                               : nullptr;
    const float h = p ? p->heightOffset : 0.0f;
    Engine::Transform& t = piece.transform();
    if (t.parent() != &transform()) {
        t.SetParent(&transform(), false);
    }
    // The height offset is applied to this piece only; LastFloorPosition.y stays as it was, so
    // offsets do not add up along the track.
    t.SetPosition({LastFloorPosition.x, LastFloorPosition.y + h, LastFloorPosition.z});
    piece.isFloorActive = true;
    piece.PatternIndex = RandomItemPattern;
    piece.hOffset = h;
    piece.gap = Gap;
    // Moves on to the centre of the next piece. With a gap of 5, a piece laid at z 140 puts the
    // next one at 215. The piece's own gap field holds the space in front of it, taken from the
    // pattern before.
    LastFloorPosition.z += NextFloorZPosition + (p ? p->gap : 0.0f);
    // Pieces are appended as they are laid, and the lookups that stop at the first match depend on
    // this order.
    ActiveFloorList.push_back(&piece);
}

Engine::Routine LevelDesigner::AddFloor()
{
    if (FloorPatternList.empty()) {
        Warn("no floor groups to lay");
        co_return;
    }
    if (currentFloorPatternIndex >= static_cast<int>(FloorPatternList.size())) {
        currentFloorPatternIndex = 0;
    }
    // A copy, because the loop waits between pieces and LayFloorSlot may load another file, which
    // would destroy a referenced group halfway through.
    const FloorPattern group = FloorPatternList[static_cast<std::size_t>(currentFloorPatternIndex)];
    // A piece a frame after the first, so a run's start does not lay the
    // whole group and its items in one frame; the group is down long before
    // the loading waits end.
    bool first = true;
    for (int value : group.FloorSlot) {
        if (!first && value >= 1) {
            co_await Engine::NextFrame{};
        }
        // Leading empty slots do not use up the free first turn: for slots 0, 2, 3 the piece 2 is
        // laid at once and 3 a frame later.
        first = first && value < 1;
        LayFloorSlot(value, true, false);
    }
    currentFloorPatternIndex += 1;
    // The size is read again because the list may have been replaced while the group was laid; a
    // cursor past the new end starts over.
    if (currentFloorPatternIndex >= static_cast<int>(FloorPatternList.size())) {
        currentFloorPatternIndex = 0;
    }
    co_await Engine::NextFrame{};
}

Engine::Routine LevelDesigner::AddNextFloor()
{
    // Two slots a call match the marker's step of two piece lengths. The emptiness test is
    // repeated because laying the first slot can load a file that yields no groups.
    for (int n = 0; n < 2 && !FloorPatternList.empty(); ++n) {
        if (currentFloorPatternIndex >= static_cast<int>(FloorPatternList.size())) {
            currentFloorPatternIndex = 0;
        }
        const int value =
            FloorPatternList[static_cast<std::size_t>(currentFloorPatternIndex)]
                .FloorSlot[static_cast<std::size_t>(currentFloorIndex)];
        LayFloorSlot(value, true, false);
        // The slot cursor moves on for empty slots too, so a 0 counts as one of the two. After the
        // last slot the cursor passes to the next group.
        currentFloorIndex += 1;
        if (currentFloorIndex >= FloorPattern::kSlotCount) {
            currentFloorIndex = 0;
            currentFloorPatternIndex += 1;
        }
    }
    co_await Engine::NextFrame{};
}

Engine::Routine LevelDesigner::AddAllFloors()
{
    // Lays the patterns of the file in one go and ends when GetNextItemPatternIndex wraps its
    // cursor and raises isPatternDone.
    while (RandomItemPattern < static_cast<int>(ItemPatternList.size()) && !isPatternDone &&
           !FloorPatternList.empty()) {
        if (currentFloorPatternIndex >= static_cast<int>(FloorPatternList.size())) {
            currentFloorPatternIndex = 0;
        }
        const int value = FloorPatternList[static_cast<std::size_t>(currentFloorPatternIndex)]
                              .FloorSlot[static_cast<std::size_t>(currentFloorIndex)];
        // The wait is inside the template loop, so a slot takes as many frames as there are
        // templates: with four templates, four frames, whether or not a piece was laid.
        for (std::size_t t = 0; t < FloorTemplateList.size(); ++t) {
            if (static_cast<int>(t) + 1 == value) {
                LayFloorSlot(value, true, true);
            }
            co_await Engine::NextFrame{};
        }
        currentFloorIndex += 1;
        if (currentFloorIndex >= FloorPattern::kSlotCount) {
            currentFloorIndex = 0;
            currentFloorPatternIndex += 1;
        }
    }
    co_await Engine::NextFrame{};
}

void LevelDesigner::CheckFloor()
{
    // The flag stays up until it is looked at here, from the end of the setup and after each floor
    // reset; with no marker there is nothing to do.
    if (!floorReuseCheckerScript || !floorReuseCheckerScript->ReuseFloor) {
        return;
    }
    Engine::Transform& marker = floorReuseCheckerScript->transform();
    Engine::Vector3 p = marker.position();
    // The step is relative to the marker's own position: from z 140 it goes to 280. The flag is
    // lowered after the move, so one raise brings one pair of slots.
    p.z += NextFloorZPosition * 2.0f;
    marker.SetPosition(p);
    floorReuseCheckerScript->ReuseFloor = false;
    if (!isFirstTimeLoad) {
        StartCoroutine(AddNextFloor());
    }
}

// --- the pattern sequence

int LevelDesigner::GetNextItemPatternIndex()
{
    if (ShouldRefreshLevels && !isDesignMode) {
        LoadNextLevel();
    }
    // Counted after the possible load above, since that replaces the list. With an empty list the
    // scan finds nothing and the result is 0, which is why callers check the index against the
    // size before using it.
    const int count = static_cast<int>(ItemPatternList.size());
    const int before = currentPatternIndex;
    int result = 0;
    for (int s = std::max(before, 0); s < count; ++s) {
        if (ItemPatternList[static_cast<std::size_t>(s)].ShouldInclude) {
            result = s;
            break;
        }
    }
    // The cursor steps by one, not past the excluded patterns the scan
    // skipped: an included pattern after k excluded ones is laid k + 1 times
    // running. The shipped files are tuned with that repeat in them.
    currentPatternIndex = before + 1;
    // With ten patterns the draw at cursor 9 still returns from this file; the cursor then wraps
    // to 0 and the next draw loads the following file first.
    if (currentPatternIndex > count - 1) {
        ShouldRefreshLevels = true;
        currentPatternIndex = 0;
        isPatternDone = true;
    }
    return result;
}

void LevelDesigner::LoadNextLevel()
{
    currentLevelNumber += 1;
    // Past the last item-pattern file, or still in the tutorial: back to the
    // first file (a used-up tutorial is followed by the first file, never
    // by itself).
    if (currentLevelNumber >= patternFiles.levels - 1 || Host().ShouldShowTutorial()) {
        currentLevelNumber = 0;
    }
    // LoadLevels lowers the flag again, so one used-up file moves the track on by one file and not
    // by one per piece.
    if (ShouldRefreshLevels) {
        LoadLevels(LevelPatternFiles::ItemPatternFileName(currentLevelNumber));
    }
}

// --- reset and clearing

void LevelDesigner::Reset()
{
    // Must come before the setup is started, because ClearScene ends by stopping all coroutines
    // and would stop the new setup too.
    ClearScene();
    LoadLevels(Host().ShouldShowTutorial() ? LevelPatternFiles::kTutorialFile
                                           : std::string_view(LevelPatternFiles::ItemPatternFileName(0)));
    StartCoroutine(SetupInitialGameLayout());
}

void LevelDesigner::ReleaseReuseMarker()
{
    if (!FloorReuseCheckerObject) {
        return;
    }
    FloorReuseCheckerObject->transform().SetPosition({0.0f, 0.0f, NextFloorZPosition * 4.0f});
    if (floorReuseCheckerScript) {
        floorReuseCheckerScript->ReuseFloor = false;
    }
    Engine::Destroy(FloorReuseCheckerObject);
    // Both pointers are dropped together: CheckFloor looks only at the script pointer and would
    // otherwise reach into the destroyed marker.
    FloorReuseCheckerObject = nullptr;
    floorReuseCheckerScript = nullptr;
}

void LevelDesigner::ClearScene()
{
    ObjectHistory.clear();
    ReleaseReuseMarker();
    CoinAngle = 0;
    ShouldRefreshLevels = false;
    currentLevelNumber = 0;

    // A copy to walk over, because ReturnFloorToPool erases each piece from ActiveFloorList.
    const auto pieces = ActiveFloorList;
    for (TrackFloor* piece : pieces) {
        piece->isFloorActive = false;
        ClearFloorData(*piece, true, true);
        ReturnFloorToPool(*piece);
    }
    ActiveFloorList.clear();
    RandomItemPattern = 0;

    // The start index is drawn from the pattern count of the file loaded at
    // this moment, which in Reset is still the previous run's file. A start
    // past the new file's end only makes the first piece take pattern 0 and
    // the next one move on to the next file, so it stays.
    const int c = static_cast<int>(ItemPatternList.size());
    TrackHost& host = Host();
    // The start moves deeper into the file with the level: the first pattern at level 1, the first
    // half up to level 10, the whole list above that. With 21 patterns, half is 10 after
    // truncation.
    if (!host.HasGameManager() || host.Level() == 1) {
        currentPatternIndex = 0;
    } else if (host.Level() <= 10) {
        currentPatternIndex = GetRandomNumber(0, static_cast<int>(static_cast<float>(c) * 0.5f));
    } else {
        currentPatternIndex = GetRandomNumber(0, c);
    }
    currentPatternIndex = std::max(currentPatternIndex, 0);

    currentFloorPatternIndex = 0;
    currentFloorIndex = 0;
    LastFloorPosition.z = 0.0f;
    // Ends the ClearFloor and laying routines still waiting. Left running, they would return
    // pieces already handed back above or lay new ones on the cleared track.
    StopAllCoroutines();
}

void LevelDesigner::HandleFloorReset(TrackFloor& piece)
{
    // The items go over the coming frames, while the marker is checked at once, so new pieces need
    // not wait for the old one to be emptied.
    StartCoroutine(ClearFloor(&piece));
    CheckFloor();
}

void LevelDesigner::ParkBuildings(TrackFloor& piece)
{
    // Buildings are switched off and detached rather than pooled, so they do not go into the pool
    // under the piece. The list itself is left for the caller to clear.
    for (Engine::GameObject* building : piece.floorObject.Buildings) {
        if (!building) {
            continue;
        }
        building->SetActive(false);
        building->transform().SetParent(nullptr);
        building->transform().SetPosition(StartPosition);
    }
}

Engine::Routine LevelDesigner::ClearFloor(TrackFloor* piece)
{
    // The piece stays in ActiveFloorList until its last item has had its frame: with 20 items it
    // is returned after 21 waits, and until then the lookups can still find it.
    ParkBuildings(*piece);
    co_await Engine::NextFrame{};
    // One item a frame, so a passed piece never costs a frame of its own.
    // The count is read again each time: items may leave the list meanwhile.
    for (std::size_t i = 0; i < piece->floorObject.Items.size(); ++i) {
        TrackItem* item = piece->floorObject.Items[i];
        // An item that left this piece (collected, or already returned and
        // laid elsewhere) is no longer this piece's to return.
        if (item && item->ParentFloor == piece) {
            ReturnItemWithType(*item);
        }
        co_await Engine::NextFrame{};
    }
    // Emptied before the piece goes back, so its next use does not start with pointers to items
    // that now belong to the pool or to another piece.
    piece->floorObject.Items.clear();
    piece->floorObject.Buildings.clear();
    ReturnFloorToPool(*piece);
    co_await Engine::NextFrame{};
}

void LevelDesigner::ReturnItemWithType(TrackItem& item)
{
    // An object pooled twice could be handed out to two owners at once, so the second return is
    // refused.
    if (item.isPooled) {
        Warn(item.gameObject()->name() + " is already back in the pool; not returned twice");
        return;
    }
    item.isItemActive = false;
    item.StopAnimation();
    item.transform().SetParent(nullptr);
    // The item is not removed from its piece's Items list. The cleared owner is what tells the
    // floor-clearing methods that the entry is stale.
    item.ParentFloor = nullptr;
    item.transform().SetLocalPosition(StartPosition);
    item.isPooled = true;
    GiveToPool(*item.gameObject(), item.poolPath);
}

void LevelDesigner::ReturnFloorToPool(TrackFloor& piece)
{
    // Unsubscribing comes before the pooled test, so even a refused return leaves no handler and
    // no entry in ActiveFloorList. Code that loops over that list must not call this without a
    // copy.
    if (auto it = resetSubscriptions_.find(&piece); it != resetSubscriptions_.end()) {
        piece.UnsubscribeFloorReset(it->second);
        resetSubscriptions_.erase(it);
    }
    std::erase(ActiveFloorList, &piece);
    if (piece.isPooled) {
        Warn(piece.gameObject()->name() + " is already back in the pool; not returned twice");
        return;
    }
    piece.isPooled = true;
    GiveToPool(*piece.gameObject(), piece.poolPath);
}

// Works in two passes: matching items are returned first, then the list is pruned. Returning an
// item does not change the list, which keeps the first loop valid.
void LevelDesigner::ClearFloorData(TrackFloor& piece, bool clearRamp, bool clearCoin)
{
    ParkBuildings(piece);
    auto& items = piece.floorObject.Items;
    for (TrackItem* item : items) {
        if (!item || item->ParentFloor != &piece) {
            continue;
        }
        const bool coin = item->itemType == TrackItem::ItemType::Coin;
        const bool ramp = item->itemType == TrackItem::ItemType::Ramp;
        if ((coin && !clearCoin) || (ramp && !clearRamp)) {
            continue;
        }
        ReturnItemWithType(*item);
    }
    std::erase_if(items, [&](TrackItem* item) {
        // Items returned in the first pass have lost their owner and drop out here, as do those
        // that moved to another piece. With clearCoin false, the coins still owned by this piece
        // stay in the list.
        if (!item || item->ParentFloor != &piece) {
            return true;
        }
        const bool keep = (!clearRamp && item->itemType == TrackItem::ItemType::Ramp) ||
                          (!clearCoin && item->itemType == TrackItem::ItemType::Coin);
        return !keep;
    });
    piece.floorObject.Buildings.clear();
}

void LevelDesigner::ClearFloorsAfterHorizon()
{
    const Engine::Transform* player = Player();
    if (!player) {
        return;
    }
    // Measured to a piece's centre: with the player at z 500 the limit is 630, so a piece at 650
    // is emptied and one at 630 is kept. The pieces stay laid; only their contents go.
    const float limit = player->position().z + kHorizon;
    for (TrackFloor* piece : ActiveFloorList) {
        if (ZOf(piece) > limit) {
            ClearFloorData(*piece, true, true);
        }
    }
}

void LevelDesigner::ClearFloorForJetPack()
{
    const Engine::Transform* player = Player();
    if (!player) {
        return;
    }
    const float clearFrom = Host().JetPackClearPosition();
    for (TrackFloor* piece : ActiveFloorList) {
        // Only the first piece at or beyond the clear position is considered. It loses its items
        // if it also lies past the horizon, but its coins stay.
        if (ZOf(piece) >= clearFrom) {
            if (ZOf(piece) > player->position().z + kHorizon) {
                ClearFloorData(*piece, true, false);
            }
            return;
        }
    }
}

// --- the player

Engine::Transform* LevelDesigner::Player()
{
    if (Engine::Component* controller = RunLinks::player ? RunLinks::player.owner() : nullptr) {
        return &controller->transform();
    }
    // The tag search runs only while no living object is remembered, so a bare scene does not
    // search on each call.
    if (!taggedPlayer_) {
        taggedPlayer_ = Engine::GameObject::FindWithTag("Player");
    }
    Engine::GameObject* player = taggedPlayer_.get();
    return player ? &player->transform() : nullptr;
}

Engine::Vector3 LevelDesigner::LastPlayerPosition() const
{
    return RunLinks::player ? RunLinks::player->LastPlayerPosition() : lastPlayerPosition_;
}

void LevelDesigner::SetLastPlayerPosition(Engine::Vector3 position)
{
    if (RunLinks::player) {
        RunLinks::player->SetLastPlayerPosition(position);
    } else {
        lastPlayerPosition_ = position;
    }
}

// --- revive

void LevelDesigner::SetResumeFloor()
{
    Engine::Vector3 last = LastPlayerPosition();
    const float f = last.z;
    const float half = NextFloorZPosition * 0.5f;
    ResumeFloor = nullptr;
    for (TrackFloor* piece : ActiveFloorList) {
        const float z = ZOf(piece);
        // The gap allowance widens a piece's reach to 45 either side: a centre at 140 takes 95 up
        // to, but not including, 185. Neighbours overlap, so at z 100 with pieces at 70 and 140
        // the one laid first wins.
        if (z - half - FloorGap <= f && f < z + half + FloorGap) {
            ResumeFloor = piece;
            break;
        }
    }
    // A player outside every reach restarts on the oldest piece still laid.
    if (!ResumeFloor && !ActiveFloorList.empty()) {
        ResumeFloor = ActiveFloorList.front();
    }
    if (!ResumeFloor) {
        Warn("no laid piece to resume on");
        return;
    }
    const Engine::Vector3 at = ResumeFloor->transform().position();
    last.y = at.y + 1.0f;
    // Three units in from the rear edge: for a centre at 140 that is z 108, one unit above the
    // piece's position. The x of the last position is kept.
    last.z = at.z - half + 3.0f;
    SetLastPlayerPosition(last);
    // A whole-number distance from the piece's centre, not a slot: a last z of 160 on a piece at
    // 140 gives 20. It uses f, since last.z has been overwritten by now.
    HitItemIndex = static_cast<int>(std::fabs(f - at.z));
    Orvel::MessageBroker::Publish("//game/resumelevel");
}

void LevelDesigner::ResumeGame()
{
    SetResumeFloor();
    if (!ResumeFloor) {
        return;
    }
    const float r = ZOf(ResumeFloor);
    // A neighbour's centre may lie up to 80 units away, so for a piece at 140 one at 210 counts as
    // next and one at 225 does not.
    const float reach = NextFloorZPosition + FloorGap;
    TrackFloor* next = nullptr;
    TrackFloor* previous = nullptr;
    for (TrackFloor* piece : ActiveFloorList) {
        const float z = ZOf(piece);
        if (!next && r < z && z <= r + reach) {
            next = piece;
        }
        if (!previous && r - reach <= z && z < r) {
            previous = piece;
        }
    }
    // On the rooftops the ramps are left standing; coins and other items are cleared in either
    // mode.
    const bool clearRamp = !isRoofTopMode;
    if (previous) {
        ClearFloorData(*previous, clearRamp, true);
    }
    ClearFloorData(*ResumeFloor, clearRamp, true);
    // The next piece is emptied only when the last position was more than half a piece from the
    // centre: 37 units clears it, 20 does not.
    if (next && HitItemIndex > static_cast<int>(NextFloorZPosition * 0.5f)) {
        ClearFloorData(*next, clearRamp, true);
    }
}

void LevelDesigner::ResetTutorial()
{
    if (const auto& hide = RunServices::Get().hideTutorial) {
        hide();
    }
    LoadLevels(LevelPatternFiles::kTutorialFile);
    ShouldRefreshLevels = false;
    SetResumeFloor();
    if (!ResumeFloor) {
        return;
    }
    // Set after the tutorial file is loaded, so the sequence restarts with the pattern number the
    // resume piece carried, and the first refilled piece draws from there.
    currentPatternIndex = ResumeFloor->PatternIndex;
    const float r = ZOf(ResumeFloor);
    // Used when no piece follows within reach: then only the last one in the list is refilled. The
    // list cannot be empty here, because a resume piece was found.
    int start = static_cast<int>(ActiveFloorList.size()) - 1;
    for (std::size_t i = 0; i < ActiveFloorList.size(); ++i) {
        const float z = ZOf(ActiveFloorList[i]);
        if (r < z && z <= r + NextFloorZPosition + FloorGap) {
            start = static_cast<int>(i);
            break;
        }
    }
    const auto pieces = ActiveFloorList;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        TrackFloor& piece = *pieces[i];
        ClearFloorData(piece, true, true);
        // Pieces before the start stay bare, which clears the way for the restart. The others keep
        // their place on the track and only get new contents.
        if (static_cast<int>(i) >= start) {
            RandomItemPattern = GetNextItemPatternIndex();
            piece.PatternIndex = RandomItemPattern;
            piece.isFloorActive = true;
            AddItem(piece, ItemPatternList, RandomItemPattern);
        }
    }
}

// --- lookups

TrackFloor* LevelDesigner::GetFloorForPosition(float z) const
{
    const float half = NextFloorZPosition * 0.5f;
    for (TrackFloor* piece : ActiveFloorList) {
        // The rear edge belongs to the piece and the front edge does not: a centre at 140 covers
        // 105 up to just below 175. A position in a gap between pieces finds none.
        if (ZOf(piece) - half <= z && z < ZOf(piece) + half) {
            return piece;
        }
    }
    return nullptr;
}

TrackFloor* LevelDesigner::GetNextFloorAfter(const TrackFloor& piece) const
{
    const bool hasPattern = RandomItemPattern >= 0 && RandomItemPattern < static_cast<int>(ItemPatternList.size());
    const float gap = hasPattern ? ItemPatternList[static_cast<std::size_t>(RandomItemPattern)].gap : 0.0f;
    const float from = ZOf(&piece) + NextFloorZPosition + gap;
    for (TrackFloor* p : ActiveFloorList) {
        if (ZOf(p) >= from) {
            return p;
        }
    }
    return nullptr;
}

int LevelDesigner::IndexOf(const TrackFloor* piece) const
{
    const auto it = std::find(ActiveFloorList.begin(), ActiveFloorList.end(), piece);
    return it == ActiveFloorList.end() ? -1 : static_cast<int>(it - ActiveFloorList.begin());
}

// --- the pool

Engine::GameObject* LevelDesigner::TakeFromPool(std::string_view name, std::string_view path)
{
    if (!pool_) {
        // Once: every slot of every piece would say it again.
        if (!toldNoPool_) {
            toldNoPool_ = true;
            Warn("no object pool: the track lays nothing");
        }
        return nullptr;
    }
    return pool_->GetObjectForType(name, false, path);
}

void LevelDesigner::GiveToPool(Engine::GameObject& obj, std::string_view path)
{
    if (pool_) {
        pool_->PoolObject(&obj, path);
    } else {
        Engine::Destroy(&obj);
    }
}

Engine::GameObject* LevelDesigner::TakeOrWarn(std::string_view name, std::string_view path)
{
    Engine::GameObject* obj = TakeFromPool(name, path);
    // Silent without a pool, since TakeFromPool has already reported that once.
    if (!obj && pool_) {
        Warn("the pool has no \"" + std::string(name) + "\"");
    }
    return obj;
}

TrackItem* LevelDesigner::TakeItem(std::string_view name, std::string_view path)
{
    Engine::GameObject* obj = TakeOrWarn(name, path);
    if (!obj) {
        return nullptr;
    }
    TrackItem* item = obj->GetComponent<TrackItem>();
    if (!item) {
        item = obj->AddComponent<TrackItem>();
    }
    // Marks the copy as in use and remembers its path; without both, ReturnItemWithType would
    // refuse it or give it back under the wrong key.
    item->isPooled = false;
    item->poolPath = std::string(path);
    return item;
}
