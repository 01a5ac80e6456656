// The shipped level patterns, checked the way a player meets them: at top
// speed, one piece after another in any order, from whichever lane the last
// piece left the runner in.

#include "game/templates/TrackTemplates.h"
#include "run/track/LevelItemTypes.h"
#include "run/track/LevelPatternFiles.h"
#include "ui/frontend/tutorial/FTUEHandler.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using TrackTemplates::ItemSpec;
using TrackTemplates::Passage;

// The runner at its top speed of 20 units a second.
constexpr float kRunSpeed = 20.0f;
constexpr float kSprintSpeed = 30.0f;
constexpr int kLaneChange = 10;  // units of track one lane change takes
constexpr int kJump = 14;        // units covered in the air
constexpr int kJumpEdge = 2;     // take-off and landing, too low to clear anything
constexpr int kRoll = 10;        // units covered rolling
constexpr int kRecover = 4;      // after landing or standing up, before the next move
// Slots at the start of every piece that stay clear, so that whatever piece
// came before, the runner arrives with time to act.
constexpr int kEntryBand = 10;
constexpr int kSlots = ItemPattern::kSlotCount;
constexpr int kCells = kSlots + kEntryBand;  // the next piece's clear band counts as ours
constexpr float kActivation = 210.0f;        // a moving obstacle sets off this far ahead
constexpr float kMoveSpeed = 15.0f;          // its base speed
constexpr float kMovingMargin = 5.0f;

struct Lanes {
    std::array<std::array<Passage, kCells>, 3> cell{};
    std::array<std::array<bool, kCells>, 3> roof{};
};

struct Grid {
    Lanes lanes;
    // Top of whatever stands still in each lane and slot, 0 for nothing.
    std::array<std::array<float, kSlots>, 3> solidTop{};
    std::vector<std::string> faults;
    int coins = 0;
    int obstacleCells = 0;
    std::set<Passage> passages;
};

std::vector<int> LanesOfColumn(int column)
{
    switch (column) {
    case 0: return {0};
    case 1: return {0, 1};
    case 2: return {1};
    case 3: return {1, 2};
    default: return {2};
    }
}

void Mark(Lanes& lanes, int lane, int from, int to, Passage passage, bool roof)
{
    for (int z = std::max(from, 0); z < std::min(to, kCells); ++z) {
        Passage& cell = lanes.cell[static_cast<std::size_t>(lane)][static_cast<std::size_t>(z)];
        if (cell == Passage::Free || cell == passage) {
            cell = passage;
        } else {
            cell = Passage::Blocked;  // two different answers at once: no answer
        }
        lanes.roof[static_cast<std::size_t>(lane)][static_cast<std::size_t>(z)] = roof;
    }
}

Grid Build(const ItemPattern& pattern)
{
    Grid grid;
    const auto list = LevelItemTypes::DefaultItemTemplateList();
    const float roofHeight = TrackTemplates::FindItemSpec(LevelItemTypes::Ramp)->height;
    for (int c = 0; c < ItemPattern::kColumnCount; ++c) {
        for (int s = 0; s < kSlots; ++s) {
            const Engine::Vector4 slot = pattern.Column(c)[static_cast<std::size_t>(s)];
            const int v = static_cast<int>(slot.x);
            if (v < 1 || v > static_cast<int>(list.size())) {
                continue;
            }
            const std::string_view name = LevelItemTypes::GetItemTemplateName(list[static_cast<std::size_t>(v - 1)]);
            const ItemSpec* spec = TrackTemplates::FindItemSpec(name);
            std::ostringstream where;
            where << std::string(name) << " in column " << c << " at slot " << s;
            if (!spec) {
                grid.faults.push_back(where.str() + ": no template");
                continue;
            }
            if (spec->name == LevelItemTypes::Coin) {
                ++grid.coins;
            }
            if (spec->passage == Passage::Free) {
                continue;
            }
            grid.passages.insert(spec->passage);
            int from = s;
            int to = s + static_cast<int>(std::ceil(spec->length));
            if (spec->moving) {
                // Where it meets the runner depends on how fast both go.
                const float speed = kMoveSpeed * (slot.w == 0.0f ? 1.0f : slot.w);
                float meet = 1e9f;
                float end = -1e9f;
                for (float run : {kRunSpeed, kSprintSpeed}) {
                    const float m = static_cast<float>(s) - speed * kActivation / (run + speed);
                    meet = std::min(meet, m);
                    end = std::max(end, m + spec->length * run / (run + speed));
                }
                from = static_cast<int>(std::floor(meet - kMovingMargin));
                to = static_cast<int>(std::ceil(end + kMovingMargin));
                if (to > kCells) {
                    grid.faults.push_back(where.str() + ": meets the runner in the next piece");
                }
            } else if (to > kSlots) {
                grid.faults.push_back(where.str() + ": runs past the end of the piece");
            }
            if (from < kEntryBand) {
                grid.faults.push_back(where.str() + ": reaches into the clear start of the piece");
            }
            const bool roof = spec->shape == TrackTemplates::Shape::Block && !spec->moving &&
                              std::fabs(spec->height - roofHeight) < 0.01f && spec->length >= 5.0f;
            for (int lane : LanesOfColumn(c)) {
                Mark(grid.lanes, lane, from, to, spec->passage, roof);
                for (int z = from; !spec->moving && z < std::min(to, kSlots); ++z) {
                    auto& top = grid.solidTop[static_cast<std::size_t>(lane)][static_cast<std::size_t>(z)];
                    // A ramp's surface rises along its length.
                    const float rise = spec->passage == Passage::Climb
                                           ? spec->height * static_cast<float>(z - s + 1) / spec->length
                                           : spec->height;
                    top = std::max(top, rise);
                }
            }
            grid.obstacleCells += to - from;
        }
    }
    // A coin inside a train or a hurdle could never be taken.
    const auto coin = static_cast<float>(static_cast<int>(LevelDesignItem::Coin) + 1);
    for (int c = 0; c < ItemPattern::kColumnCount; ++c) {
        for (int s = 0; s < kSlots; ++s) {
            const Engine::Vector4 slot = pattern.Column(c)[static_cast<std::size_t>(s)];
            if (slot.x != coin) {
                continue;
            }
            for (int lane : LanesOfColumn(c)) {
                const float top = grid.solidTop[static_cast<std::size_t>(lane)][static_cast<std::size_t>(s)];
                if (top > 0.0f && std::max(slot.y, 1.0f) < top) {
                    grid.faults.push_back("coin in column " + std::to_string(c) + " at slot " + std::to_string(s) +
                                          " is inside an obstacle");
                }
            }
        }
    }
    return grid;
}

class Runner {
public:
    explicit Runner(const Lanes& lanes) : lanes_(lanes) {}

    // Whether a runner that is free to act at `z` in `lane` gets to the next piece.
    bool Through(int lane, int z)
    {
        std::vector<std::tuple<int, int, bool>> open = {{z, lane, false}};
        std::set<std::tuple<int, int, bool>> seen;
        while (!open.empty()) {
            const auto state = open.back();
            open.pop_back();
            if (!seen.insert(state).second) {
                continue;
            }
            const auto [at, l, up] = state;
            if (at >= kSlots) {
                return true;
            }
            for (const auto& next : Moves(at, l, up)) {
                open.push_back(next);
            }
        }
        return false;
    }

private:
    Passage Cell(int lane, int z) const
    {
        return z >= kCells ? Passage::Blocked
                           : lanes_.cell[static_cast<std::size_t>(lane)][static_cast<std::size_t>(z)];
    }
    bool Roof(int lane, int z) const
    {
        return z < kCells && lanes_.roof[static_cast<std::size_t>(lane)][static_cast<std::size_t>(z)];
    }
    bool Clear(int lane, int from, int to) const
    {
        for (int z = from; z <= to; ++z) {
            if (Cell(lane, z) != Passage::Free) {
                return false;
            }
        }
        return true;
    }

    std::vector<std::tuple<int, int, bool>> Moves(int z, int l, bool up) const
    {
        std::vector<std::tuple<int, int, bool>> out;
        const Passage next = Cell(l, z + 1);
        if (up) {
            // On a ramp or a roof: keep going, step off the end, or hop to a
            // roof next door.
            if (next == Passage::Climb || Roof(l, z + 1)) {
                out.emplace_back(z + 1, l, true);
            } else if (next == Passage::Free) {
                out.emplace_back(z + 1, l, false);
            }
            for (int l2 : {l - 1, l + 1}) {
                if (l2 < 0 || l2 > 2) {
                    continue;
                }
                bool ok = true;
                for (int k = 1; k <= kLaneChange && ok; ++k) {
                    ok = Roof(l2, z + k) && (Roof(l, z + k) || Cell(l, z + k) == Passage::Climb);
                }
                if (ok) {
                    out.emplace_back(z + kLaneChange, l2, true);
                }
            }
            return out;
        }
        if (next == Passage::Free) {
            out.emplace_back(z + 1, l, false);
        } else if (next == Passage::Climb) {
            out.emplace_back(z + 1, l, true);
        }
        bool jump = true;
        for (int k = 1; k <= kJump && jump; ++k) {
            const Passage c = Cell(l, z + k);
            const bool high = k > kJumpEdge && k <= kJump - kJumpEdge;
            jump = c == Passage::Free || (high && (c == Passage::Jump || c == Passage::RollOrJump));
        }
        if (jump && Clear(l, z + kJump + 1, z + kJump + kRecover)) {
            out.emplace_back(z + kJump + kRecover, l, false);
        }
        bool roll = true;
        for (int k = 1; k <= kRoll && roll; ++k) {
            const Passage c = Cell(l, z + k);
            const bool low = k > 1 && k < kRoll;
            roll = c == Passage::Free || (low && (c == Passage::Roll || c == Passage::RollOrJump));
        }
        if (roll && Clear(l, z + kRoll + 1, z + kRoll + kRecover)) {
            out.emplace_back(z + kRoll + kRecover, l, false);
        }
        for (int l2 : {l - 1, l + 1}) {
            if (l2 >= 0 && l2 <= 2 && Clear(l, z + 1, z + kLaneChange) && Clear(l2, z + 1, z + kLaneChange)) {
                out.emplace_back(z + kLaneChange, l2, false);
            }
        }
        return out;
    }

    const Lanes& lanes_;
};

std::vector<std::string> ShippedFiles(LevelPatternFiles& files)
{
    files.LoadAll();
    std::vector<std::string> names = {std::string(LevelPatternFiles::kTutorialFile)};
    for (int n = 0; n <= files.levels - 2; ++n) {
        names.push_back(LevelPatternFiles::ItemPatternFileName(n));
    }
    return names;
}

// The three lanes as text, left lane first, for a failure message.
std::string Picture(const Lanes& lanes)
{
    std::string out;
    for (int lane = 0; lane < 3; ++lane) {
        out += "\n";
        for (int z = 0; z < kCells; ++z) {
            const auto l = static_cast<std::size_t>(lane);
            const auto k = static_cast<std::size_t>(z);
            const char marks[] = {'.', '#', 'j', 'r', 'b', '/'};
            out += lanes.roof[l][k] ? '=' : marks[static_cast<int>(lanes.cell[l][k])];
        }
    }
    return out;
}

// A tiny grid to show the runner model itself works as meant.
Lanes Empty() { return Lanes{}; }

}  // namespace

TEST(LevelContentTest, RunnerModelNeedsTimeToChangeLanes)
{
    Lanes lanes = Empty();
    Mark(lanes, 0, 30, 50, Passage::Blocked, false);
    Mark(lanes, 1, 30, 50, Passage::Blocked, false);
    Runner runner(lanes);
    EXPECT_TRUE(runner.Through(0, 9)) << "two lane changes fit before slot 30";
    EXPECT_FALSE(runner.Through(0, 12)) << "not from slot 12";

    Lanes hurdles = Empty();
    for (int lane = 0; lane < 3; ++lane) {
        Mark(hurdles, lane, 30, 31, Passage::Jump, false);
        Mark(hurdles, lane, 36, 37, Passage::Roll, false);
    }
    EXPECT_FALSE(Runner(hurdles).Through(1, 9)) << "a roll straight out of a jump";
    Lanes spaced = Empty();
    for (int lane = 0; lane < 3; ++lane) {
        Mark(spaced, lane, 30, 31, Passage::Jump, false);
        Mark(spaced, lane, 50, 51, Passage::Roll, false);
    }
    EXPECT_TRUE(Runner(spaced).Through(1, 9));

    Lanes roofs = Empty();
    Mark(roofs, 0, 20, 60, Passage::Blocked, false);
    Mark(roofs, 2, 20, 60, Passage::Blocked, false);
    Mark(roofs, 1, 20, 30, Passage::Climb, false);
    Mark(roofs, 1, 30, 50, Passage::Blocked, true);
    Mark(roofs, 1, 50, 60, Passage::Blocked, false);
    EXPECT_FALSE(Runner(roofs).Through(1, 9)) << "the roof ends over a blocked lane";
    Mark(roofs, 1, 50, 60, Passage::Blocked, true);
    EXPECT_TRUE(Runner(roofs).Through(1, 9)) << "up the ramp and along the roof";
}

TEST(LevelContentTest, EveryPatternCanBeRunFromEveryLane)
{
    LevelPatternFiles files;
    for (const std::string& name : ShippedFiles(files)) {
        const auto patterns = files.LoadLevels(name);
        ASSERT_TRUE(patterns) << name;
        for (const ItemPattern& pattern : patterns->ItemPatternList) {
            const std::string what = name + " pattern " + std::to_string(pattern.patternIndex);
            const Grid grid = Build(pattern);
            for (const auto& fault : grid.faults) {
                ADD_FAILURE() << what << ": " << fault;
            }
            for (int z = 0; z < kSlots; ++z) {
                bool open = false;
                for (std::size_t lane = 0; lane < 3; ++lane) {
                    const auto k = static_cast<std::size_t>(z);
                    open = open || grid.lanes.cell[lane][k] != Passage::Blocked || grid.lanes.roof[lane][k];
                }
                EXPECT_TRUE(open) << what << ": every lane is walled at slot " << z;
            }
            Runner runner(grid.lanes);
            for (int lane = 0; lane < 3; ++lane) {
                EXPECT_TRUE(runner.Through(lane, kEntryBand - 1)) << what << ": no way through from lane " << lane - 1
                                                             << Picture(grid.lanes);
            }
            EXPECT_GE(grid.coins, 5) << what << ": every piece pays something";
        }
    }
}

TEST(LevelContentTest, LaterFilesAskForMore)
{
    LevelPatternFiles files;
    double previous = 0.0;
    const auto names = ShippedFiles(files);
    for (std::size_t f = 1; f < names.size(); ++f) {
        const auto patterns = files.LoadLevels(names[f]);
        ASSERT_TRUE(patterns);
        std::set<Passage> asked;
        double cells = 0.0;
        for (const ItemPattern& pattern : patterns->ItemPatternList) {
            const Grid grid = Build(pattern);
            asked.insert(grid.passages.begin(), grid.passages.end());
            cells += grid.obstacleCells;
        }
        const double perPattern = cells / static_cast<double>(patterns->ItemPatternList.size());
        EXPECT_GT(perPattern, previous) << names[f] << " is no harder than the file before it";
        previous = perPattern;
        for (Passage p : {Passage::Blocked, Passage::Jump, Passage::Roll}) {
            EXPECT_TRUE(asked.count(p)) << names[f] << " never asks for passage " << static_cast<int>(p);
        }
    }
}

// The tutorial's pieces are laid one after another from the first floor at
// z 0, so slot k of piece n stands at z = 70 n - 35 + k. Past z 500 the run
// ends the tutorial, so the last lesson must leave room for the double tap
// and the end step that follow it by themselves, at any speed the runner
// may have.
TEST(LevelContentTest, TutorialTeachesEachStepOnceAndFinishesBeforeItsEnd)
{
    constexpr float kTutorialEndZ = 500.0f;
    LevelPatternFiles files;
    files.LoadAll();
    const auto patterns = files.LoadLevels(LevelPatternFiles::kTutorialFile);
    ASSERT_TRUE(patterns);
    std::vector<int> steps;
    float lastEntryZ = 0.0f;
    const float entry = static_cast<float>(static_cast<int>(LevelDesignItem::TutorialEntry) + 1);
    for (const ItemPattern& pattern : patterns->ItemPatternList) {
        // Column by column would list two lessons of one piece out of order.
        for (int k = 0; k < kSlots; ++k) {
            for (int c = 0; c < ItemPattern::kColumnCount; ++c) {
                const auto& slot = pattern.Column(c)[static_cast<std::size_t>(k)];
                if (slot.x == entry) {
                    steps.push_back(static_cast<int>(std::ceil(slot.w)));
                    lastEntryZ = 70.0f * static_cast<float>(pattern.patternIndex) - 35.0f + static_cast<float>(k);
                }
            }
        }
    }
    // Every lesson the track starts; the steps after the last follow on
    // from it (FTUEHandler::kFirstChainedStep).
    std::vector<int> lessons(FTUEHandler::kFirstChainedStep);
    std::iota(lessons.begin(), lessons.end(), 1);
    EXPECT_EQ(steps, lessons);
    const float chained = (FTUEHandler::kDoubleTapSeconds + FTUEHandler::kEndSeconds) * kRunSpeed;
    EXPECT_LT(lastEntryZ + chained, kTutorialEndZ) << "the last lesson at z " << lastEntryZ;
}
