// A level's character team as its record names it.

#include "missions/support/MissionFixture.h"

#include "platform/engine/Debug.h"

using namespace MissionTestSupport;

namespace {

class MissionTeamTest : public MissionTest {
protected:
    void SetUp() override
    {
        previousSink_ = Engine::Debug::SetSink([this](Engine::LogLevel level, std::string_view message) {
            if (level != Engine::LogLevel::Info) {
                warnings.emplace_back(message);
            }
        });
    }
    void TearDown() override { Engine::Debug::SetSink(previousSink_); }

    // The team of the second mission of a one-set document, whose record
    // carries `team` (nothing when it is null).
    std::vector<std::string> TeamOf(const Engine::Json& team)
    {
        Engine::Json second = StatMission("B", 2, "jumps_in_run", 5);
        if (!team.is_null()) {
            second["team"] = team;
        }
        UseDocuments(Engine::Json::array({Set("S1", 1,
                                              Engine::Json::array({StatMission("A", 1, "jumps_in_run", 4), second,
                                                                   StatMission("C", 3, "jumps_in_run", 9)}))}));
        warnings.clear();
        const auto& all = M::MissionManager::Instance()->AllMissions();
        return all.size() > 1 ? all[1]->AsRunMission()->Team() : std::vector<std::string>{"no mission"};
    }

    std::vector<std::string> warnings;

private:
    Engine::Debug::Sink previousSink_;
};

}  // namespace

TEST_F(MissionTeamTest, TheRecordsTeamIsReadInOrderAndTheRunSeesIt)
{
    EXPECT_EQ(TeamOf(Engine::Json::array({"IGC-003", "IGC-001", "IGC-002"})),
              (std::vector<std::string>{"IGC-003", "IGC-001", "IGC-002"}));
    EXPECT_TRUE(warnings.empty());
    // A level that names no team is played alone, and says nothing about it.
    EXPECT_TRUE(TeamOf(nullptr).empty());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(MissionTeamTest, ABadTeamValueIsLoggedAndLeftOut)
{
    struct Case {
        const char* what;
        Engine::Json team;
        std::vector<std::string> kept;
        std::size_t logged;
    };
    const Case cases[] = {
        {"a text, not a list", "IGC-002", {}, 1},
        {"an object", Engine::Json{{"IGC-002", true}}, {}, 1},
        {"unknown id and a number", Engine::Json::array({"IGC-002", "IGC-999", 7, "IGC-003"}), {"IGC-002", "IGC-003"}, 2},
        // A board is a catalogue item but no character to run as.
        {"a board's id", Engine::Json::array({"IGC-001", "IGF-001"}), {"IGC-001"}, 1},
        {"a member named twice", Engine::Json::array({"IGC-001", "IGC-002", "IGC-001"}), {"IGC-001", "IGC-002"}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TeamOf(c.team), c.kept) << c.what;
        EXPECT_EQ(warnings.size(), c.logged) << c.what;
        for (const auto& warning : warnings) {
            EXPECT_NE(warning.find("[Mission] B"), std::string::npos) << warning;
        }
    }
}
