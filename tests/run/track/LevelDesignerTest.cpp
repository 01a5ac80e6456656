/*
 * Tests the track generator by driving it frame by frame against a fake host, a counting pool and
 * plain templates. Wake builds a generator on built-in or handmade pattern files, StartRun resets
 * it and lays the first seven pieces, and MovePlayerTo then triggers recycling. Results are read
 * from ActiveFloorList, from the items each piece lists and from the pool's counts. A floor piece
 * is 70 units long and is placed by its centre, so slot s lies at local z -35 + s. Warnings are
 * collected through the log sink, and that is how a repeated return to the pool shows up.
 */
#include "run/track/LevelDesigner.h"

#include "run/track/MoveItem.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Templates.h"
#include "run/track/FloorReuseChecker.h"
#include "run/track/LevelItemTypes.h"
#include "run/track/TrackFloor.h"
#include "run/track/TrackItem.h"
#include "run/support/TestTrackPool.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Engine::Json;
using IT = TrackItem::ItemType;

// A run around the track that the test sets by hand.
class FakeHost : public TrackHost {
public:
    // The defaults describe a generator on its own: no run controller, no mission, no tutorial and
    // no live run. Tests change them directly, before Wake where the wake-up itself depends on
    // them.
    bool tutorial = false;
    int levelComplete = 0;
    bool gameManager = false;
    int level = 1;
    bool mission = false;
    bool wordChallenge = false;
    std::vector<std::string> codes;
    bool live = false;
    std::string env = "HouseEnv";
    std::string EnvType() override { return env; }
    bool HasGameManager() override { return gameManager; }
    bool HasCurrentMission() override { return mission; }
    bool IsWordChallenge() override { return wordChallenge; }
    bool IsRunLive() override { return live; }
    std::optional<std::vector<std::string>> MissionItemTypes() override
    {
        // No mission gives no list at all, which differs from a mission whose list of codes is
        // empty.
        return mission ? std::optional(codes) : std::nullopt;
    }
    int Level() override { return level; }
    bool ShouldShowTutorial() override { return tutorial; }
    int LevelComplete() override { return levelComplete; }
};

// Any template name not listed here counts as an obstacle, and RegisterTemplates then gives it an
// obstacle's size.
IT KindOf(std::string_view name)
{
    if (name == LevelItemTypes::Coin) return IT::Coin;
    if (name == LevelItemTypes::Ramp) return IT::Ramp;
    if (name == LevelItemTypes::Pickup) return IT::Pickup;
    if (name == LevelItemTypes::LevelItem) return IT::LevelItem;
    if (name == LevelItemTypes::CoinCurve) return IT::CoinCurve;
    if (name == LevelItemTypes::Alphabet) return IT::DailyMissionItem;
    return IT::Obstacle;
}

void RegisterTemplates(int floorKinds)
{
    for (std::string_view name : LevelItemTypes::AllTemplateNames()) {
        const std::string n(name);
        // The name is captured by value, since the factory is called long after this loop variable
        // is gone.
        Engine::Templates::Register(n, [n] {
            Engine::GameObject* go = Engine::GameObject::Create(n);
            auto* item = go->AddComponent<TrackItem>();
            item->itemType = KindOf(n);
            // The obstacle length matters to the tests: 9.5 units is more than the five slots left
            // after slot 65, which ObstacleNearTheEndCarriesCoinsOnlyToTheLastSlot relies on.
            item->DistanceZ = item->itemType == IT::Obstacle ? 9.5f : 1.0f;
            item->DistanceY = item->itemType == IT::Obstacle ? 3.0f : 0.0f;
            return go;
        });
    }
    for (int k = 0; k < floorKinds; ++k) {
        const std::string n = "TestFloor" + std::to_string(k);
        Engine::Templates::Register(n, [n] {
            Engine::GameObject* go = Engine::GameObject::Create(n);
            go->AddComponent<TrackFloor>();
            return go;
        });
    }
}

// An item pattern whose middle column holds `value` in the first `slots`
// slots (0 for none).
Json Pattern(bool include, int value = 0, int slots = 0)
{
    Json p = Json::object();
    for (auto key : ItemPattern::kColumnKeys) {
        Json column = Json::array();
        // Every column is written at full length, because the left column's length decides how
        // many slots are read from all five. A test can then set any slot of any column and have
        // it read.
        for (int s = 0; s < ItemPattern::kSlotCount; ++s) {
            column.push_back(Json{{"i", (key == "MiddleSlot" && s < slots) ? value : 0}});
        }
        p[std::string(key)] = column;
    }
    p["ShouldInclude"] = include;
    return p;
}

// Patterns are keyed "0", "1" and so on by their place in the vector, so an index the generator
// returns is the position in the test's list. The single floor pattern uses kind 1 in all seven
// slots.
Json File(const std::string& name, const std::vector<Json>& patterns)
{
    Json items = Json::object();
    for (std::size_t k = 0; k < patterns.size(); ++k) {
        items[std::to_string(k)] = patterns[k];
    }
    Json floors = {{"0", {{"FloorSlots", {"1", "1", "1", "1", "1", "1", "1"}}}}};
    return Json{{name, {{"items", items}, {"floors", floors}}}};
}

class LevelDesignerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        RegisterTemplates(8);
        // The sink captures this fixture, so TearDown has to put the previous one back before the
        // fixture goes. It does so after the base teardown, which means warnings logged while the
        // world is taken down still arrive here.
        previousSink_ = Engine::Debug::SetSink([this](Engine::LogLevel level, std::string_view text) {
            if (level != Engine::LogLevel::Info) {
                warnings_.emplace_back(text);
            }
        });
        player_ = Engine::GameObject::Create("Player");
        player_->SetTag("Player");
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        Engine::Debug::SetSink(previousSink_);
    }

    // Wakes a generator over the given files ("tutorial_v0" and
    // "itemPatterns_v0" .. in order) instead of the built-in ones.
    LevelDesigner& Wake(const std::vector<std::pair<std::string, Json>>& files = {})
    {
        Engine::GameObject* go = Engine::GameObject::Create("LevelDesigner");
        // Kept inactive while host, pool and floor templates are set, because the component wakes
        // on activation and would otherwise start without them.
        go->SetActive(false);
        designer_ = go->AddComponent<LevelDesigner>();
        designer_->SetHost(&host_);
        designer_->SetObjectPool(&pool_);
        designer_->FloorTemplateList = {"TestFloor0", "TestFloor1", "TestFloor2", "TestFloor3",
                                        "TestFloor4", "TestFloor5", "TestFloor6", "TestFloor7"};
        go->SetActive(true);
        if (!files.empty()) {
            // Replaced only after waking, since the wake-up has loaded the built-in files by then.
            // LoadLevels below makes the generator read the new ones, and the file count includes
            // the tutorial.
            designer_->patternFiles.levelDict.clear();
            for (const auto& [name, doc] : files) {
                designer_->patternFiles.levelDict[name] = Orvel::Core::DocRef::Make(doc);
            }
            designer_->patternFiles.levels = static_cast<int>(files.size());
            designer_->LoadLevels(host_.tutorial ? "tutorial_v0" : "itemPatterns_v0");
        }
        return *designer_;
    }

    // The wake-up layout, then a run's reset, with its loading gate.
    void StartRun()
    {
        // Enough frames for the wake-up's own loading wait to finish. The gate is then closed
        // again by hand, so that the reset has a loading phase of its own to complete.
        Frames(30);
        ASSERT_TRUE(designer_->isLoadingComplete);
        designer_->isLoadingComplete = false;
        designer_->LoadingPercent = 75;
        designer_->Reset();
        LayTheFirstGroup();
    }

public:
    // A reset lays a piece a frame; these frames barely move the clock, so
    // the loading waits are where they were.
    static void LayTheFirstGroup() { Frames(FloorPattern::kSlotCount, 1e-4f); }

protected:

    void MovePlayerTo(float z) { player_->transform().SetPosition({0, 0, z}); }

    std::vector<float> FloorZs() const
    {
        std::vector<float> out;
        for (TrackFloor* f : designer_->ActiveFloorList) {
            out.push_back(f->transform().position().z);
        }
        return out;
    }

    // Every item object in the world, placed or idle.
    static std::vector<TrackItem*> AllItems()
    {
        std::vector<TrackItem*> out;
        // Walks every object in the world, so copies resting under the pool's inactive holder are
        // found as well as those on the track.
        for (Engine::GameObject* go : Engine::World::Get().objects()) {
            if (auto* item = go->GetComponent<TrackItem>()) {
                out.push_back(item);
            }
        }
        return out;
    }

    // No item is both idle and placed, or placed on two pieces; every idle
    // one has left every piece it was on.
    void ExpectConsistentTrack() const
    {
        std::map<TrackItem*, int> owners;
        for (TrackFloor* f : designer_->ActiveFloorList) {
            for (TrackItem* item : f->floorObject.Items) {
                // A piece that is still being cleared may list an item that has since been pooled
                // or laid on another piece. Only the piece named by ParentFloor owns it, so stale
                // entries are passed over.
                if (item->ParentFloor == f) {
                    ++owners[item];
                    EXPECT_FALSE(item->isPooled);
                }
            }
        }
        for (const auto& [item, n] : owners) {
            // ParentFloor names a single piece, so a count above 1 means that this piece lists the
            // item more than once.
            EXPECT_EQ(n, 1) << item->gameObject()->name();
        }
        for (TrackItem* item : AllItems()) {
            if (item->isPooled) {
                EXPECT_EQ(item->ParentFloor, nullptr);
                EXPECT_FALSE(item->isItemActive);
            }
        }
    }

    int RepeatedPoolWarnings() const
    {
        // Recognises the generator's message about a repeated return by the word "already", so
        // rewording that message would make these checks pass without testing anything.
        return static_cast<int>(std::count_if(warnings_.begin(), warnings_.end(), [](const std::string& w) {
            return w.find("already") != std::string::npos;
        }));
    }

    // The generator is given the addresses of the host and the pool, so both are fixture members
    // that outlast the world's teardown.
    FakeHost host_;
    RunTestSupport::TestTrackPool pool_;
    LevelDesigner* designer_ = nullptr;
    Engine::GameObject* player_ = nullptr;
    std::vector<std::string> warnings_;
    Engine::Debug::Sink previousSink_;
};

// --- the pattern sequence

TEST_F(LevelDesignerTest, PatternSequenceSkipsExcludedRepeatsAndWrapsAcrossFiles)
{
    LevelDesigner& d = Wake({
        {"tutorial_v0", File("tutorial_v0", {Pattern(true), Pattern(true)})},
        {"itemPatterns_v0",
         File("itemPatterns_v0", {Pattern(true), Pattern(true), Pattern(false), Pattern(true), Pattern(true)})},
        {"itemPatterns_v1", File("itemPatterns_v1", {Pattern(false), Pattern(true)})},
    });
    std::vector<std::pair<int, int>> seen;  // (file number, pattern)
    for (int n = 0; n < 10; ++n) {
        // The file number is read after the call, because the call itself may move on to the next
        // file.
        const int index = d.GetNextItemPatternIndex();
        seen.emplace_back(d.currentLevelNumber, index);
    }
    // An excluded pattern is replaced by the next included one, but the counter still moves by
    // one. In the first file index 2 is excluded and gives 3, then index 3 gives 3 again. In the
    // second file index 0 gives 1 and index 1 gives 1, after which the sequence wraps to the first
    // file and passes over the tutorial.
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {0, 3}, {0, 3}, {0, 4},
                                                       {1, 1}, {1, 1}, {0, 0}, {0, 1}, {0, 3}};
    EXPECT_EQ(seen, expected);
}

TEST_F(LevelDesignerTest, UsedUpTutorialIsFollowedByTheFirstFile)
{
    // Set before waking, because it decides which file is loaded. The slot values 2, 7 and 9 mark
    // the three files, so the loaded patterns show where they came from.
    host_.tutorial = true;
    LevelDesigner& d = Wake({
        {"tutorial_v0", File("tutorial_v0", {Pattern(true, 2, 1)})},
        {"itemPatterns_v0", File("itemPatterns_v0", {Pattern(true, 7, 1), Pattern(true, 7, 1)})},
        {"itemPatterns_v1", File("itemPatterns_v1", {Pattern(true, 9, 1)})},
    });
    EXPECT_EQ(d.GetNextItemPatternIndex(), 0);
    EXPECT_EQ(d.ItemPatternList[0].MiddleItemSlot[0].x, 2.0f);
    // Handing out the tutorial's only pattern already marks the levels for a refresh; the file
    // itself is changed by the next call.
    EXPECT_TRUE(d.ShouldRefreshLevels);
    EXPECT_EQ(d.GetNextItemPatternIndex(), 0);
    EXPECT_EQ(d.currentLevelNumber, 0);
    EXPECT_EQ(d.ItemPatternList.size(), 2u);
    EXPECT_EQ(d.ItemPatternList[0].MiddleItemSlot[0].x, 7.0f);
}

TEST_F(LevelDesignerTest, FileWithoutIncludedPatternLaysPatternZero)
{
    LevelDesigner& d = Wake({
        {"tutorial_v0", File("tutorial_v0", {Pattern(true)})},
        {"itemPatterns_v0", File("itemPatterns_v0", {Pattern(false), Pattern(false), Pattern(false)})},
    });
    // Seven calls over three patterns go round more than twice. The search for an included pattern
    // has to end each time even though there is none.
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(d.GetNextItemPatternIndex(), 0);
    }
}

TEST_F(LevelDesignerTest, WakeUpChoosesTheFirstFileButEveryRunStartsFromTheFirst)
{
    struct Case {
        bool tutorial;
        int levelComplete;
        std::string file;
        int levelNumber;
    };
    // The values 30 and 31 sit on either side of the step from the first file to the second. With
    // the tutorial on, the 40 has no effect.
    for (const Case& c : {Case{true, 40, "tutorial_v0", 0}, Case{false, 31, "itemPatterns_v1", 1},
                          Case{false, 30, "itemPatterns_v0", 0}}) {
        // Each case wakes a new generator, so the world, its templates and the player are built
        // afresh. The fixture's player_ must be replaced too, as the old object is gone.
        Engine::ResetWorld();
        RegisterTemplates(8);
        player_ = Engine::GameObject::Create("Player");
        player_->SetTag("Player");
        host_.tutorial = c.tutorial;
        host_.levelComplete = c.levelComplete;
        LevelDesigner& d = Wake();
        const auto expected = d.patternFiles.LoadLevels(c.file);
        ASSERT_TRUE(expected) << c.file;
        EXPECT_EQ(d.ItemPatternList.size(), expected->ItemPatternList.size()) << c.file;
        EXPECT_EQ(d.currentLevelNumber, c.levelNumber) << c.file;
        // Woken on the second file at 31, the generator still goes back to file 0 here. File sizes
        // are compared because the built-in patterns carry no marker of their own.
        d.Reset();
        EXPECT_EQ(d.currentLevelNumber, 0) << c.file;
        const auto first = d.patternFiles.LoadLevels(c.tutorial ? "tutorial_v0" : "itemPatterns_v0");
        EXPECT_EQ(d.ItemPatternList.size(), first->ItemPatternList.size()) << c.file;
    }
}

TEST_F(LevelDesignerTest, StartIndexFollowsTheLevelAndThePreviousFilesCount)
{
    std::vector<Json> twenty(20, Pattern(true));
    LevelDesigner& d = Wake({{"tutorial_v0", File("tutorial_v0", {Pattern(true)})},
                             {"itemPatterns_v0", File("itemPatterns_v0", twenty)}});
    host_.gameManager = true;
    struct Case {
        int level;
        int below;
    };
    // The start index is drawn below a limit that depends on the level: always 0 at level 1, 0 to
    // 9 at level 5 and 0 to 19 at level 12.
    for (const Case c : {Case{1, 1}, Case{5, 10}, Case{12, 20}}) {
        host_.level = c.level;
        int highest = 0;
        // The lower bound checks alone would pass if the index were always 0, so the highest index
        // must turn up as well. With 20 indices drawn evenly, 200 draws miss it about once in
        // 28,000 tries.
        for (int n = 0; n < 200; ++n) {
            d.ClearScene();
            ASSERT_GE(d.currentPatternIndex, 0);
            ASSERT_LT(d.currentPatternIndex, c.below) << "level " << c.level;
            highest = std::max(highest, d.currentPatternIndex);
        }
        EXPECT_EQ(highest, c.below - 1) << "level " << c.level;
    }
}

// --- layout

TEST_F(LevelDesignerTest, WakeUpLaysNothingAndAResetLaysAGroupAPieceAFrame)
{
    LevelDesigner& d = Wake();
    Frames(1);
    EXPECT_FALSE(d.isLoadingComplete);
    Frames(20);
    EXPECT_TRUE(d.isLoadingComplete);
    EXPECT_TRUE(d.ActiveFloorList.empty());
    ASSERT_NE(d.floorReuseCheckerScript, nullptr);
    // The checker waits two piece lengths ahead, which is the centre of the third piece.
    EXPECT_EQ(d.FloorReuseCheckerObject->transform().position().z, 140.0f);

    d.isLoadingComplete = false;
    d.Reset();
    // Pieces follow each other at 70 units, one per frame, so six more frames complete the group
    // of seven at 420.
    EXPECT_EQ(FloorZs(), (std::vector<float>{0})) << "the piece under the start at once";
    Frames(1);
    EXPECT_EQ(FloorZs(), (std::vector<float>{0, 70}));
    Frames(5);
    EXPECT_EQ(FloorZs(), (std::vector<float>{0, 70, 140, 210, 280, 350, 420}));
    EXPECT_FALSE(d.isLoadingComplete);
    Frames(1, 1.0f / 60.0f);  // 0.1 s in all
    EXPECT_FALSE(d.isLoadingComplete);
    // The percentage is full before the gate opens, so it cannot be used to tell that loading is
    // done.
    EXPECT_EQ(d.LoadingPercent, 100.0f);
    Frames(8, 1.0f / 60.0f);
    EXPECT_TRUE(d.isLoadingComplete);
    EXPECT_EQ(d.ActiveFloorList.size(), 7u);
}

TEST_F(LevelDesignerTest, PassedPieceRecyclesAtItsCentrePlus160AndTwoMoreAreLaid)
{
    LevelDesigner& d = Wake();
    StartRun();
    Frames(20);
    ASSERT_TRUE(d.isLoadingComplete);
    TrackFloor* first = d.ActiveFloorList.front();
    // Counted while the piece is whole, because the items go back one per frame and this number
    // sets how long to wait.
    const std::size_t items = first->floorObject.Items.size();

    MovePlayerTo(140);
    Frames(1);
    // Reaching the checker at 140 only raises the flag. The first piece, centred on 0, stays until
    // the player is at 0 + 160, as 159.5 just below shows.
    EXPECT_TRUE(d.floorReuseCheckerScript->ReuseFloor);
    MovePlayerTo(159.5f);
    Frames(1);
    EXPECT_TRUE(first->isFloorActive);
    EXPECT_EQ(d.ActiveFloorList.size(), 7u);

    MovePlayerTo(160);
    Frames(1);
    EXPECT_FALSE(first->isFloorActive);
    const auto zs = FloorZs();
    // Nine and not eight: the recycled piece stays in the list until its items are gone, and two
    // new ones follow 420 at 490 and 560.
    ASSERT_EQ(zs.size(), 9u);
    EXPECT_EQ(zs[7], 490.0f);
    EXPECT_EQ(zs[8], 560.0f);
    // The checker moves two pieces on, from 140 to 280, and its flag is cleared for the next
    // round.
    EXPECT_EQ(d.FloorReuseCheckerObject->transform().position().z, 280.0f);
    EXPECT_FALSE(d.floorReuseCheckerScript->ReuseFloor);

    // Its items leave one a frame; then the piece itself goes back.
    Frames(static_cast<int>(items) + 3);
    EXPECT_EQ(std::count(d.ActiveFloorList.begin(), d.ActiveFloorList.end(), first), 0);
    EXPECT_TRUE(first->isPooled);
    EXPECT_TRUE(first->floorObject.Items.empty());
    ExpectConsistentTrack();
}

TEST_F(LevelDesignerTest, ClearSceneDuringAClearFloorPoolsNothingTwice)
{
    LevelDesigner& d = Wake();
    StartRun();
    Frames(20);
    // Recycle the first piece and let half of its items go back.
    MovePlayerTo(160);
    Frames(1);
    TrackFloor* first = d.ActiveFloorList.front();
    const std::size_t items = first->floorObject.Items.size();
    // With more than four items, stopping halfway leaves some already returned and some still
    // listed, which is the state this test is about.
    ASSERT_GT(items, 4u);
    Frames(static_cast<int>(items / 2));
    // The next recycle lays two pieces from the pool meanwhile, possibly
    // with items the first piece still lists.
    MovePlayerTo(230);
    Frames(1);

    // The clear meets a piece that is partly drained. Each item must go back by one of the two
    // ways and not by both.
    d.ClearScene();
    EXPECT_TRUE(d.ActiveFloorList.empty());
    EXPECT_EQ(RepeatedPoolWarnings(), 0);
    for (TrackItem* item : AllItems()) {
        EXPECT_TRUE(item->isPooled) << item->gameObject()->name();
    }
    // The pool adds whatever it is handed without looking for duplicates, so an item returned
    // twice would push this count too high. The 9 are floor pieces: the first seven and the two
    // laid at the recycle.
    EXPECT_EQ(pool_.IdleCount(), AllItems().size() + 9u);

    // A new run takes everything out again cleanly.
    MovePlayerTo(0);
    d.Reset();
    Frames(30);
    ExpectConsistentTrack();
    EXPECT_EQ(RepeatedPoolWarnings(), 0);
}

TEST_F(LevelDesignerTest, APlaceChangedBetweenRunsTakesBackTheOldTrackUnderTheOldPlace)
{
    LevelDesigner& d = Wake();
    StartRun();
    Frames(20);
    MovePlayerTo(160);  // one piece recycled, so both ways back are taken
    Frames(1);
    // Changed while the old track is still out. The pool remembers the path each copy was taken
    // with and compares it on return, so returning old pieces under the new place would count as
    // mismatches.
    host_.env = "OutsideEnv";
    MovePlayerTo(0);
    d.Reset();
    Frames(30);
    EXPECT_EQ(pool_.MismatchedPaths(), 0);
    ASSERT_FALSE(d.ActiveFloorList.empty());
    for (TrackFloor* piece : d.ActiveFloorList) {
        // Copies leave this record when they go back, so finding the piece also shows that it is
        // really out of the pool.
        const auto taken = pool_.TakenWith().find(piece->gameObject());
        ASSERT_NE(taken, pool_.TakenWith().end());
        EXPECT_EQ(taken->second, "OutsideEnv");
    }
    d.ClearScene();
    EXPECT_EQ(pool_.MismatchedPaths(), 0);
}

TEST_F(LevelDesignerTest, ReturningAnItemTwiceIsRefusedAndLogged)
{
    LevelDesigner& d = Wake();
    StartRun();
    TrackItem* item = nullptr;
    for (TrackFloor* f : d.ActiveFloorList) {
        if (!f->floorObject.Items.empty()) {
            item = f->floorObject.Items.front();
            break;
        }
    }
    ASSERT_NE(item, nullptr);
    const std::size_t idle = pool_.IdleCount();
    d.ReturnItemWithType(*item);
    d.ReturnItemWithType(*item);
    // The pool would accept the second return, so a rise of one and not two shows that the
    // generator turned it away.
    EXPECT_EQ(pool_.IdleCount(), idle + 1);
    EXPECT_EQ(RepeatedPoolWarnings(), 1);
}

TEST_F(LevelDesignerTest, WithoutAPoolTheTrackStaysEmptyAndSaysSoOnce)
{
    LevelDesigner& d = Wake();
    // Taken away after waking. The wake-up lays nothing, so no copies are out at this point.
    d.SetObjectPool(nullptr);
    // Warming, a run, a recycle and a second reset all ask for the missing pool, and together they
    // may log one line.
    d.WarmPool(std::string(LevelDesigner::kCoinName), 20);
    StartRun();
    MovePlayerTo(160);
    Frames(10);
    d.Reset();
    Frames(10);
    EXPECT_TRUE(d.ActiveFloorList.empty());
    EXPECT_TRUE(AllItems().empty());
    EXPECT_TRUE(Engine::GameObject::FindObjectsOfType<TrackFloor>().empty());
    // One word from the generator, not one per slot it could not fill.
    std::vector<std::string> told;
    std::copy_if(warnings_.begin(), warnings_.end(), std::back_inserter(told),
                 [](const std::string& w) { return w.starts_with(LevelDesigner::kTag); });
    ASSERT_EQ(told.size(), 1u) << told.back();
    EXPECT_NE(told.front().find("no object pool"), std::string::npos) << told.front();
}

TEST_F(LevelDesignerTest, AWarmedPoolLaysTheFirstTrackWithTheCoinsItAlreadyHolds)
{
    LevelDesigner& d = Wake();
    const std::string coin(LevelDesigner::kCoinName);
    d.WarmPool(coin, 300);
    // The number is a level to fill up to and not an amount to add, so the count stays at 300.
    d.WarmPool(coin, 300);  // enough already idle: nothing more is made
    // An unknown template gives null from the pool, so there is nothing to put back and the
    // warm-up has to cope with that.
    d.WarmPool("NoSuchTemplate", 3);
    EXPECT_EQ(pool_.IdleCount(coin), 300u);
    const std::size_t made = pool_.CreatedCount();

    StartRun();
    Frames(2);
    std::size_t laid = 0;
    for (TrackItem* item : AllItems()) {
        laid += !item->isPooled && item->gameObject()->name() == coin ? 1 : 0;
    }
    ASSERT_GT(laid, 0u);
    // Laid and idle coins together still make 300, so every coin on the track came out of the
    // warmed stock.
    EXPECT_EQ(pool_.IdleCount(coin), 300u - laid);
    // Floors and obstacles are still made on demand; coins never were.
    std::size_t coins = 0;
    for (TrackItem* item : AllItems()) {
        coins += item->gameObject()->name() == coin ? 1 : 0;
    }
    EXPECT_EQ(coins, 300u);
    EXPECT_GE(pool_.CreatedCount(), made);
    ExpectConsistentTrack();
    EXPECT_EQ(RepeatedPoolWarnings(), 0);
}

// A suite name of its own lets a test filter leave the long simulation out.
class LevelDesignerSlowTest : public LevelDesignerTest {};

TEST_F(LevelDesignerSlowTest, SixtySecondsAtTopSpeedKeepTrackAheadAndPoolsBounded)
{
    LevelDesigner& d = Wake();
    StartRun();
    Frames(20);
    constexpr float kSpeed = 20.0f;  // the run's top speed without a board
    constexpr float kDt = 1.0f / 60.0f;
    float z = 0;
    std::size_t maxPieces = 0;
    std::size_t peakInUse = 0;
    // 3600 frames of a sixtieth of a second at 20 units a second make 1200 units. The check on z
    // below uses 1199 because the float sum drifts a little.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        z += kSpeed * kDt;
        MovePlayerTo(z);
        Frames(1, kDt);
        maxPieces = std::max(maxPieces, d.ActiveFloorList.size());
        // Made minus idle is what the track has out at this moment. Its peak is the yardstick for
        // the pool's size at the end.
        peakInUse = std::max(peakInUse, pool_.CreatedCount() - pool_.IdleCount());
        // Half a piece, 35, is added to the last centre to get the far end of the track, which
        // must stay at least 200 units ahead of the player.
        const float last = d.ActiveFloorList.back()->transform().position().z;
        ASSERT_GE(last + 35.0f, z + 200.0f) << "track ran out at z " << z;
        // The extra 70 units are 3.5 seconds at this speed, or 210 frames, and with one item
        // returned per frame that allows for 210 items on a piece.
        for (TrackFloor* f : d.ActiveFloorList) {
            // A passed piece leaves within its 160 units plus its clearing time.
            ASSERT_GT(f->transform().position().z + 160.0f + 70.0f, z) << "piece left behind at z " << z;
        }
    }
    EXPECT_GT(z, 1199.0f);
    EXPECT_LE(maxPieces, 12u);
    // Far more pieces were laid than were ever made: they come round again.
    const auto floors = Engine::GameObject::FindObjectsOfType<TrackFloor>().size();
    // 22 piece lengths along the track against at most 12 pieces in existence, so pieces must have
    // been used again.
    EXPECT_GE(d.LastFloorPosition.z / 70.0f, 22.0f);
    EXPECT_LE(floors, 12u);
    // Copies are made only while nothing idle fits: the pool never holds
    // much more than the track has had out at once.
    EXPECT_LE(pool_.CreatedCount(), peakInUse + peakInUse / 2);
    ExpectConsistentTrack();
    EXPECT_EQ(RepeatedPoolWarnings(), 0);
}

// --- item placement

TEST_F(LevelDesignerTest, CoinsOnTheFloorAreRaisedAndTakeSuccessivePhases)
{
    LevelDesigner& d = Wake({{"tutorial_v0", File("tutorial_v0", {Pattern(true)})},
                             {"itemPatterns_v0", File("itemPatterns_v0", {Pattern(true, 2, 3)})}});
    StartRun();
    TrackFloor* first = d.ActiveFloorList.front();
    // The pattern has no extras, so the three coins are all that the piece lists, in slot order.
    ASSERT_EQ(first->floorObject.Items.size(), 3u);
    for (int s = 0; s < 3; ++s) {
        const Engine::Vector3 p = first->floorObject.Items[static_cast<std::size_t>(s)]->transform().localPosition();
        // The pattern gives no height, so the 1 in y is what the generator adds for coins on the
        // floor. Slot 0 lies at the near end, z -35.
        EXPECT_EQ(p, (Engine::Vector3{0.0f, 1.0f, -35.0f + static_cast<float>(s)}));
    }
    // The angle grows by 25 per coin and runs on across pieces: 7 pieces with 3 coins each make
    // 525.
    EXPECT_EQ(d.CoinAngle, 7 * 3 * 25);
}

TEST_F(LevelDesignerTest, ObstacleNearTheEndCarriesCoinsOnlyToTheLastSlot)
{
    Json p = Pattern(true);
    p["MiddleSlot"][65]["i"] = 3;  // YellowTrain, DistanceZ 9.5 here
    // Coins are asked for on slots 65 to 69, the last five of the piece.
    for (int s = 65; s < 70; ++s) {
        p["MiddleSlot"][s]["cn"] = 2;
    }
    LevelDesigner& d = Wake({{"tutorial_v0", File("tutorial_v0", {Pattern(true)})},
                             {"itemPatterns_v0", File("itemPatterns_v0", {p})}});
    StartRun();
    TrackFloor* first = d.ActiveFloorList.front();
    // The train and five coins. Its 9.5 units would have room for more, but the row ends with slot
    // 69.
    ASSERT_EQ(first->floorObject.Items.size(), 6u);
    TrackItem* train = first->floorObject.Items[0];
    // Slot 65 lies at -35 + 65 = 30.
    EXPECT_EQ(train->transform().localPosition(), (Engine::Vector3{0, 0, 30}));
    for (int k = 0; k < 5; ++k) {
        TrackItem* coin = first->floorObject.Items[static_cast<std::size_t>(k + 1)];
        // The coins hang on the train, so their positions are relative to it and start again at 0.
        // They are still listed under the piece, which is how they get recycled with it.
        EXPECT_EQ(coin->transform().parent(), &train->transform());
        EXPECT_EQ(coin->transform().localPosition(), (Engine::Vector3{0, 5, static_cast<float>(k)}));
        EXPECT_EQ(coin->ParentFloor, first);
    }
}

TEST_F(LevelDesignerTest, ExtrasKeepTheirSpacing)
{
    LevelDesigner& d = Wake({{"tutorial_v0", File("tutorial_v0", {Pattern(true)})},
                             {"itemPatterns_v0", File("itemPatterns_v0", {Pattern(true)})}});
    struct Case {
        std::string_view name;
        float z;
        float min;
        bool expected;
    };
    // With the last pickup at 420 and a minimum of 350, a place at 770 is exactly 350 away and
    // still refused, while 771 passes. A kind with no history is measured from 0, so a level item
    // is refused at 140 and allowed at 210.
    d.ObjectHistory["RandomPickup"] = 420;
    for (const Case c : {Case{"RandomPickup", 490, 350, false}, Case{"RandomPickup", 770, 350, false},
                         Case{"RandomPickup", 771, 350, true}, Case{"LevelItem", 140, 140, false},
                         Case{"LevelItem", 210, 140, true}, Case{"AlphabetPrefab", 210, 210, false}}) {
        // A probability of 0 makes the distance the only test.
        EXPECT_EQ(d.CanSpawnItem(c.name, c.z, c.min, 0.0f), c.expected) << c.name << " at " << c.z;
    }
}

// Counts the objects of one template laid over `runs` fresh runs.
int CountLaid(LevelDesigner& d, std::string_view name, int runs)
{
    int n = 0;
    for (int r = 0; r < runs; ++r) {
        // Extras depend on chance, so one layout proves little; many fresh ones are added up and
        // callers only ask whether the total is above zero.
        d.Reset();
        // A free function can call this only because the fixture declares it public.
        LevelDesignerTest::LayTheFirstGroup();
        for (TrackFloor* f : d.ActiveFloorList) {
            for (TrackItem* item : f->floorObject.Items) {
                n += item->gameObject()->name() == name ? 1 : 0;
            }
        }
    }
    return n;
}

TEST_F(LevelDesignerTest, LettersNeedAWordChallengeWhenARunControllerIsThere)
{
    Json p = Pattern(true);
    p["LeftSlot"][10]["i"] = 15;  // a letter slot
    LevelDesigner& d = Wake({{"tutorial_v0", File("tutorial_v0", {Pattern(true)})},
                             {"itemPatterns_v0", File("itemPatterns_v0", {p})}});
    StartRun();
    struct Case {
        bool gameManager;
        bool mission;
        bool wordChallenge;
        bool letters;
    };
    // Without a run controller letters are laid freely. With one, a mission alone is not enough:
    // it has to be a word challenge too.
    for (const Case c : {Case{false, false, false, true}, Case{true, false, false, false},
                         Case{true, true, false, false}, Case{true, true, true, true}}) {
        host_.gameManager = c.gameManager;
        host_.mission = c.mission;
        host_.wordChallenge = c.wordChallenge;
        // The same seed for every case makes the draws repeatable, so a difference in the outcome
        // comes from the host's flags.
        LevelDesigner::RandomSource() = Engine::SystemRandom(7);
        EXPECT_EQ(CountLaid(d, "AlphabetPrefab", 20) > 0, c.letters)
            << c.gameManager << c.mission << c.wordChallenge;
    }
}

TEST_F(LevelDesignerTest, ExtrasNeedTheirLaneAndKindOnThePiece)
{
    Engine::Templates::Register("NoRightFloor", [] {
        Engine::GameObject* go = Engine::GameObject::Create("NoRightFloor");
        go->AddComponent<TrackFloor>()->supportedLanes = {ItemDirection::ItemLeft, ItemDirection::ItemMiddle};
        return go;
    });
    Engine::Templates::Register("CoinsOnlyFloor", [] {
        Engine::GameObject* go = Engine::GameObject::Create("CoinsOnlyFloor");
        go->AddComponent<TrackFloor>()->allowedItems = {LevelDesignItem::Coin};
        return go;
    });
    struct Case {
        std::string floor;
        std::string column;
        int value;
        std::string name;
        bool laid;
    };
    // The right lane's refusal covers its sub-lane as well. The left-lane case and the last case
    // are the counterparts that must succeed, so a zero elsewhere is not just bad luck with the
    // draws.
    const Case cases[] = {
        {"NoRightFloor", "RightSlot", 36, "LevelItem", false},
        {"NoRightFloor", "SubRightSlot", 36, "LevelItem", false},
        {"NoRightFloor", "LeftSlot", 36, "LevelItem", true},
        {"CoinsOnlyFloor", "MiddleSlot", 24, "RandomPickup", false},
        {"TestFloor0", "MiddleSlot", 24, "RandomPickup", true},
    };
    for (const Case& c : cases) {
        Json p = Pattern(true);
        p[c.column][20]["i"] = c.value;
        LevelDesigner& d = Wake({{"tutorial_v0", File("tutorial_v0", {Pattern(true)})},
                                 {"itemPatterns_v0", File("itemPatterns_v0", {p})}});
        // Replacing the floor list after waking is early enough, because no piece is laid before
        // the first reset.
        d.FloorTemplateList = {c.floor};
        // Waits out the wake-up loading before the resets in CountLaid begin.
        Frames(30);
        LevelDesigner::RandomSource() = Engine::SystemRandom(3);
        EXPECT_EQ(CountLaid(d, c.name, 30) > 0, c.laid) << c.floor << " " << c.column;
        // The next case wakes another generator, so this one is destroyed and given a frame to go
        // before that happens.
        Engine::Destroy(d.gameObject());
        Frames(1);
    }
}

TEST_F(LevelDesignerTest, DropItemsFollowTheMissionCodes)
{
    LevelDesigner& d = Wake({{"tutorial_v0", File("tutorial_v0", {Pattern(true)})},
                             {"itemPatterns_v0", File("itemPatterns_v0", {Pattern(true)})}});
    StartRun();
    struct Case {
        std::vector<std::string> codes;
        std::string code;
        std::string name;
        float height;
    };
    // Codes are matched whole: "co" gives a cone, but "coin" gives nothing although it begins the
    // same way. Cone and cactus hang one unit lower than the other two.
    const Case cases[] = {
        {{}, "", "", 0},
        {{"coin"}, "", "", 0},
        {{"co"}, "co", "Cone", -1},
        {{"ca"}, "ca", "Cactus", -1},
        {{"t"}, "t", "TNT", 0},
        {{"x"}, "x", "CheeseItem", 0},
    };
    TrackFloor* piece = d.ActiveFloorList.front();
    for (const Case& c : cases) {
        TrackItem* slot = Engine::Instantiate("LevelItem")->GetComponent<TrackItem>();
        // Placing the slot on the piece first gives it a floor, which the dropped child is then
        // expected to share.
        d.SetItemToParent(*slot, *piece->gameObject(), 1, 0, 0, 0);
        EXPECT_EQ(d.AddDropItemTo(&c.codes, *slot, "", 1, "HouseEnv"), c.code);
        const auto& children = slot->transform().children();
        ASSERT_EQ(children.size(), c.name.empty() ? 0u : 1u) << c.code;
        if (!c.name.empty()) {
            EXPECT_EQ(children[0]->gameObject()->name(), c.name);
            EXPECT_EQ(children[0]->localPosition().y, c.height);
            EXPECT_EQ(children[0]->gameObject()->GetComponent<TrackItem>()->ParentFloor, piece);
        }
    }
    // A null list stands for no mission and gives an empty code, the same answer as an empty list.
    EXPECT_EQ(d.AddDropItemTo(nullptr, *piece->floorObject.Items.back(), "", 1, ""), "");
}

TEST_F(LevelDesignerTest, MovingObstacleWakesAt210UnitsAhead)
{
    Wake();
    host_.live = true;
    Engine::GameObject* go = Engine::GameObject::Create("Mover");
    auto* item = go->AddComponent<TrackItem>();
    item->itemType = IT::Moving_Obstacle;
    // Wired by hand, as this object is built without a template.
    go->AddComponent<MoveItem>()->item = item;
    // Templates face along the track; moving ones run backwards, at the player.
    for (const float ahead : {211.0f, 210.0f}) {
        go->transform().SetPosition({0, 0, ahead});
        Frames(2);
        const float moved = ahead - go->transform().position().z;
        EXPECT_EQ(moved > 0.0f, ahead <= 210.0f) << ahead;
    }
    EXPECT_EQ(item->SpeedLevel, 1.0f);
    EXPECT_EQ(item->MoveSpeed, 15.0f);
}

TEST_F(LevelDesignerTest, JetPackTrailWaitsForTheNextPieceWhenTheTrackRunsOut)
{
    LevelDesigner& d = Wake({{"tutorial_v0", File("tutorial_v0", {Pattern(true)})},
                             {"itemPatterns_v0", File("itemPatterns_v0", {Pattern(true)})}});
    ItemPattern coins;
    // A coin in every middle slot means one coin per row, so the item counts below are also row
    // counts.
    for (auto& slot : coins.MiddleItemSlot) {
        slot.x = 1;
    }
    d.CoinPatternList = {coins};
    StartRun();
    TrackFloor* last = d.ActiveFloorList.back();
    // Starts at slot 50 with 100 rows to lay. Slots 50 to 69 take 20 coins, the first at -35 + 50
    // = 15, and the rest waits for another piece.
    d.AddJetPackCoins(50, 100, *last);
    EXPECT_EQ(last->floorObject.Items.size(), 20u);
    EXPECT_EQ(last->floorObject.Items.front()->transform().localPosition().z, 15.0f);
    EXPECT_TRUE(d.ShouldAddCoins);
    // The distance drops by one for each step from slot to slot: 20 coins are 19 steps, so 100
    // becomes 81. A whole piece of 70 coins takes 69 off in the same way, leaving 12.
    EXPECT_EQ(d.currentDistance, 81);
    EXPECT_EQ(d.coinFloor, last);

    // The next piece carries on from its first slot.
    Engine::GameObject* piece = Engine::Instantiate("TestFloor0");
    auto* floor = piece->GetComponent<TrackFloor>();
    d.AddRemainingJetPackCoins(*floor, 0, d.currentDistance);
    EXPECT_EQ(floor->floorObject.Items.size(), 70u);
    EXPECT_EQ(floor->floorObject.Items.front()->transform().localPosition().z, -35.0f);
    EXPECT_EQ(d.currentDistance, 81 - 69);
}

TEST_F(LevelDesignerTest, AJetPackFlightLaysTheShippedCoinTrailAlongTheLanes)
{
    LevelDesigner& d = Wake({{"tutorial_v0", File("tutorial_v0", {Pattern(true)})},
                             {"itemPatterns_v0", File("itemPatterns_v0", {Pattern(true)})}});
    // Wake replaces only the level files, so the coin patterns loaded at wake-up are still the
    // built-in ones.
    ASSERT_GE(d.CoinPatternList.size(), 2u) << "the trail comes from the level data";
    StartRun();
    MovePlayerTo(0.0f);
    constexpr int kRows = 120;
    d.AddCoinPattern(nullptr, kRows);

    // The trail starts where the player will be in two seconds, in the air.
    const float start = 0.0f + host_.PlayerSpeed() * 2.0f;
    const float height = host_.JetPackHeight() + 2.0f;
    std::vector<float> zs;
    std::set<float> lanes;
    for (TrackFloor* f : d.ActiveFloorList) {
        for (TrackItem* item : f->floorObject.Items) {
            // The item patterns are empty, so anything on the track was laid by the flight and has
            // to be a coin.
            ASSERT_EQ(item->itemType, IT::Coin);
            EXPECT_EQ(item->transform().localPosition().y, height);
            lanes.insert(item->transform().localPosition().x);
            zs.push_back(item->transform().position().z);
        }
    }
    ASSERT_FALSE(zs.empty());
    // Coins are gathered piece by piece, so they are sorted before the gaps between neighbours are
    // measured.
    std::sort(zs.begin(), zs.end());
    EXPECT_GE(zs.front(), start - 0.5f);
    EXPECT_LT(zs.back(), start + kRows);
    EXPECT_GT(zs.back(), start + kRows - 10.0f) << "the trail runs the whole flight";
    for (std::size_t k = 1; k < zs.size(); ++k) {
        EXPECT_LE(zs[k] - zs[k - 1], 3.0f) << "a hole in the trail at z " << zs[k - 1];
    }
    // On the three running lanes, and not only the middle one.
    for (float x : lanes) {
        // Columns 0, 2 and 4 are left, middle and right; the odd ones are the sub-lanes between
        // them.
        EXPECT_TRUE(x == LevelDesigner::kColumnX[0] || x == LevelDesigner::kColumnX[2] ||
                    x == LevelDesigner::kColumnX[4])
            << x;
    }
    EXPECT_GE(lanes.size(), 2u);
    // The first group reaches to 420 + 35 = 455, so the trail fits on it and nothing is left over
    // for later pieces.
    EXPECT_FALSE(d.ShouldAddCoins);
}

TEST_F(LevelDesignerTest, ResumeEmptiesTheNextPieceOnlyPastItsMiddle)
{
    // Filled slots in every piece make an empty item list proof that the resume cleared it.
    Json p = Pattern(true, 3, 20);  // obstacles in every piece
    LevelDesigner& d = Wake({{"tutorial_v0", File("tutorial_v0", {Pattern(true)})},
                             {"itemPatterns_v0", File("itemPatterns_v0", {p})}});
    StartRun();
    struct Case {
        float playerZ;
        bool nextEmptied;
    };
    // Both places lie between the centres at 140 and 210, and both resume on the piece at 140. At
    // 30 past its centre the following piece keeps its items, at 40 past it loses them.
    for (const Case c : {Case{140 + 40, true}, Case{140 + 30, false}}) {
        MovePlayerTo(0);
        // The previous case emptied some pieces, so each case lays a full group again.
        d.Reset();
        LayTheFirstGroup();
        d.SetLastPlayerPosition({0, 0, c.playerZ});
        d.ResumeGame();
        EXPECT_EQ(d.ResumeFloor, d.ActiveFloorList[2]);
        // The player is put back to three units past the near edge of the resume piece, 140 - 35 +
        // 3 = 108, whatever the place of the crash.
        EXPECT_EQ(d.LastPlayerPosition().z, 140.0f - 35.0f + 3.0f);
        // The piece behind the resume point is cleared too, while the one two ahead of it keeps
        // its obstacles in both cases.
        EXPECT_TRUE(d.ActiveFloorList[1]->floorObject.Items.empty());
        EXPECT_TRUE(d.ActiveFloorList[2]->floorObject.Items.empty());
        EXPECT_EQ(d.ActiveFloorList[3]->floorObject.Items.empty(), c.nextEmptied) << c.playerZ;
        EXPECT_FALSE(d.ActiveFloorList[4]->floorObject.Items.empty());
    }
}

}  // namespace
