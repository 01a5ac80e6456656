/*
 * Runs the real game as a child process for one test launch and collects what it leaves, and
 * prepares altered copies of the game's resources. PlayGame clears the previous log and report,
 * writes the input script, seeds the notice mark, starts the process and polls it until it ends or
 * the deadline passes; only then does it read the log, mark the save and parse the report. The
 * Resources helpers share one copy under the home, so their edits add up, and return its path.
 * PlayGame adds no flag for that path itself.
 */
#include "e2e/support/GameDriver.h"

#include "e2e/SaveFiles.h"

#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <fstream>
#include <sstream>
#include <thread>

#include <signal.h>

namespace e2e {

namespace {

// A file that cannot be opened reads as an empty string, so a launch that wrote no log gives an
// empty log and no error.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds the command line from the launch's fields. With the defaults it gives --headless --home
// <home> --autoplay --frames 30 --seed 5 --stats <home>/stats.json, and the extra flags follow
// last, unchanged.
std::vector<std::string> Arguments(const GameLaunch& launch)
{
    std::vector<std::string> args{"--headless", "--home", launch.home.string()};
    if (launch.autoplay) {
        args.emplace_back("--autoplay");
    }
    // Zero is still passed on as a frame budget; only a negative count leaves the flag out.
    if (launch.frames >= 0) {
        args.insert(args.end(), {"--frames", std::to_string(launch.frames)});
    }
    if (launch.seed) {
        args.insert(args.end(), {"--seed", std::to_string(*launch.seed)});
    }
    if (launch.input) {
        args.insert(args.end(), {"--input", InputPath(launch.home).string()});
    }
    if (launch.stats) {
        args.insert(args.end(), {"--stats", ReportPath(launch.home).string()});
    }
    args.insert(args.end(), launch.extra.begin(), launch.extra.end());
    return args;
}

// The home's copy of the game's resources, made on first asking.
std::filesystem::path ResourcesCopy(const std::filesystem::path& home)
{
    const std::filesystem::path data = home / "resources";
    std::error_code ec;
    // An existing folder is taken as it is, which keeps the edits an earlier helper made in the
    // same home.
    if (!std::filesystem::exists(data, ec)) {
        std::filesystem::copy(KODRAN_DATA_DIR, data, std::filesystem::copy_options::recursive, ec);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns
        // void.
        EXPECT_FALSE(ec) << "copying the resources: " << ec.message();
    }
    return data;
}

// The array `list` of a configuration file in the copy, for a change in place.
template <class Change>
void EditConfig(const std::filesystem::path& file, const std::string& list, Change change)
{
    Engine::JsonResult parsed = Engine::JsonIO::ParseFile(file);
    // A failed ASSERT leaves only this function: the file stays untouched, the test is marked
    // failed, and the calling helper still returns its path.
    ASSERT_TRUE(parsed) << file << ": " << parsed.error;
    Engine::Json& doc = *parsed.value;
    ASSERT_TRUE(doc.contains(list) && doc[list].is_array()) << file << " has no " << list;
    change(doc[list]);
    // The temporary stream closes at the end of this statement, so the whole file is written
    // before a launch can read it.
    std::ofstream(file, std::ios::trunc) << Engine::JsonIO::Dump(doc, 1);
}

// The notice opens when the run world starts on a save without this mark.
// A save the launch left broken is the test's to judge, and stays as it is.
void MarkNoticeShown(const std::filesystem::path& home)
{
    const std::string id = DeviceId(home);
    // Without an identifier the save can be neither read nor signed again, and without a save
    // there is nothing to mark.
    if (id.empty() || !ReadBytes(SavePath(home))) {
        return;
    }
    SaveFile save = ReadSave(SavePath(home), id);
    // A save that already has the mark is not rewritten, so its bytes stay as the game left them.
    if (!save.good() || save.doc.contains("is_notif_shown")) {
        return;
    }
    save.doc["is_notif_shown"] = 1;
    EXPECT_TRUE(WriteSignedSave(SavePath(home), save.doc, id)) << "marking the notice shown";
}

// A home nothing has been written to yet gets a save that holds only the
// mark, signed for an identifier of its own: the launch is still the
// installation's first (no install date), the profile filling in the rest.
void SeedNoticeShown(const std::filesystem::path& home)
{
    std::error_code ec;
    // One of the four files is enough to count the home as used. Its save is then left alone here
    // and gets the mark only after the launch, from MarkNoticeShown.
    for (const auto& p : {SavePath(home), BackupPath(home), DeviceIdPath(home), DeviceIdCopyPath(home)}) {
        if (std::filesystem::exists(p, ec)) {
            return;
        }
    }
    std::filesystem::create_directories(DataDir(home), ec);
    std::string id;
    std::random_device random;
    static constexpr char kHex[] = "0123456789abcdef";
    // Makes 32 hexadecimal digits; the remainder is 0 to 15, so the index never reaches the
    // array's closing null.
    for (int i = 0; i < 32; ++i) {
        id += kHex[random() % 16];
    }
    // Both identifier files get the same text with a newline, while the save below is signed with
    // the bare digits. If either write fails, no save is made.
    ASSERT_TRUE(WriteBytes(DeviceIdPath(home), id + "\n") && WriteBytes(DeviceIdCopyPath(home), id + "\n"));
    EXPECT_TRUE(WriteSignedSave(SavePath(home), Engine::Json{{"is_notif_shown", 1}}, id)) << "seeding the notice mark";
}

}  // namespace

GameSession PlayGame(const GameLaunch& launch)
{
    GameSession session;
    std::error_code ec;
    std::filesystem::create_directories(launch.home, ec);
    // Removing a file that does not exist is no error, so a fresh home passes through here
    // unchanged.
    std::filesystem::remove(LogPath(launch.home), ec);
    // A launch that dies before writing must not pass off the last one's report.
    std::filesystem::remove(ReportPath(launch.home), ec);
    if (launch.input) {
        std::ofstream(InputPath(launch.home), std::ios::binary | std::ios::trunc) << *launch.input;
    }
    if (launch.noticeShown) {
        SeedNoticeShown(launch.home);
    }

    const pid_t pid = StartGame(Arguments(launch), LogPath(launch.home));
    // On this early return the log stays empty, there is no report, and the home keeps the seeded
    // save.
    if (pid <= 0) {
        session.reportError = "the game could not be started";
        return session;
    }
    using Clock = std::chrono::steady_clock;
    // A steady clock keeps the timeout right when the system time is changed, and the double
    // duration allows fractions of a second.
    const auto deadline = Clock::now() + std::chrono::duration<double>(launch.timeoutSeconds);
    for (;;) {
        // The poll comes before the deadline check, so a game that has just ended is reported with
        // its own end even if the time is up.
        if (const std::optional<GameEnd> end = PollGame(pid)) {
            session.end = *end;
            break;
        }
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            // The killed child still has to be waited for, or it would remain as a zombie. The
            // timedOut flag keeps exitedCleanly() false whatever end is returned.
            session.end = WaitGame(pid);
            session.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    session.log = ReadText(LogPath(launch.home));
    // After the launch, so a test that keeps the save's bytes between
    // launches keeps them with the mark.
    if (launch.noticeShown) {
        MarkNoticeShown(launch.home);
    }

    // When no report was asked for, both report and reportError stay empty, so an empty error
    // alone does not mean a report exists.
    if (launch.stats) {
        GameReportResult parsed = GameReport::FromFile(ReportPath(launch.home));
        session.report = std::move(parsed.value);
        session.reportError = std::move(parsed.error);
    }
    return session;
}

std::filesystem::path ResourcesWithGoals(const std::filesystem::path& home,
                                         const std::vector<std::pair<std::string, std::string>>& goals)
{
    const std::filesystem::path data = ResourcesCopy(home);
    const std::filesystem::path missions = data / "jsons" / "luamission.json";
    std::string s = ReadText(missions);
    for (const auto& [from, to] : goals) {
        // The script sits inside a JSON string, so its line break is the two characters backslash
        // and n. Including them makes the match end with the number: a goal of 50 does not match
        // the line for 500.
        const std::string line = "local GOAL = " + from + "\\n";
        // Each search starts at the top of the text as already changed, so the pairs apply in
        // order and a later one can match what an earlier one wrote.
        const auto at = s.find(line);
        EXPECT_NE(at, std::string::npos) << "no mission goal " << from;
        if (at != std::string::npos) {
            s.replace(at, line.size(), "local GOAL = " + to + "\\n");
        }
    }
    std::ofstream(missions, std::ios::trunc) << s;
    return data;
}

std::filesystem::path ResourcesWithPrices(const std::filesystem::path& home,
                                          const std::vector<std::pair<std::string, int>>& coins)
{
    const std::filesystem::path data = ResourcesCopy(home);
    EditConfig(data / "jsons" / "gameelement.json", "gameelement", [&coins](Engine::Json& elements) {
        for (const auto& [id, price] : coins) {
            bool found = false;
            for (Engine::Json& element : elements) {
                // An entry without an "_id" compares as an empty string. The loop does not stop at
                // a match, so entries that share an id all get the price.
                if (element.value("_id", "") == id) {
                    Engine::Json cost = Engine::Json::object();
                    cost["c"] = "coins";
                    cost["v"] = price;
                    // The whole price list is replaced, not just its first entry: a price of 10
                    // leaves [{"c":"coins","v":10}], and other currencies are gone.
                    element["co"] = Engine::Json::array({cost});
                    found = true;
                }
            }
            EXPECT_TRUE(found) << "no game element " << id;
        }
    });
    return data;
}

std::filesystem::path ResourcesWithOneReward(const std::filesystem::path& home, const std::string& type,
                                             const std::string& elementId)
{
    const std::filesystem::path data = ResourcesCopy(home);
    EditConfig(data / "jsons" / "spinrewards.json", "spinrewards", [&](Engine::Json& configs) {
        bool found = false;
        for (Engine::Json& config : configs) {
            // Only configurations of this kind are changed; the others keep their own draws.
            if (config.value("tp", "") == type) {
                Engine::Json item = Engine::Json::object();
                item["ge"] = elementId;
                item["qt"] = 1;
                item["ic"] = true;
                Engine::Json bucket = Engine::Json::object();
                bucket["ds"] = "the one";
                bucket["pr"] = 100;
                bucket["it"] = Engine::Json::array({item});
                // One bucket with one item replaces all the earlier buckets, so a draw has nothing
                // else to land on.
                config["bkts"] = Engine::Json::array({bucket});
                found = true;
            }
        }
        EXPECT_TRUE(found) << "no draws of the kind " << type;
    });
    return data;
}

}  // namespace e2e
