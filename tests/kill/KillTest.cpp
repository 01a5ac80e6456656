// Pulls the plug on the real game, again and again, and checks after every
// kill that what is on disk is what the next launch would load: a complete
// profile with no less progress than before. Homes run in parallel, fresh
// ones (the first-run set-up is the riskiest write) and played ones; the kill
// moments come from a seeded generator so a failure can be replayed.
//
// Usage: kodran_kill_test [--seed N] [--kills N] [--min-kills N] [--workers N] [--cap SECONDS]
// Exit code 0 when every check held and at least the minimum of kills landed
// (the wanted number, unless the time cap came first), 1 otherwise.

#include "e2e/GameProcess.h"
#include "e2e/SaveFiles.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Engine::Json;

struct Options {
    std::uint64_t seed = 20240611;
    int kills = 320;
    // Fewer kills than wanted before the cap still pass: a loaded or small
    // machine launches slowly, and this many kills still reach every phase
    // of a launch. Fewer than this means the launches themselves went wrong.
    int minKills = 120;
    int workers = 8;
    double capSeconds = 240;
};

constexpr int kFrames = 900;             // 15 s of game time: a run ends and the next starts
constexpr double kLaunchTimeout = 90;    // a launch that takes this long has hung
constexpr int kKillsPerFreshHome = 4;    // after its first complete profile
constexpr int kKillsBetweenChecks = 10;  // on a played home
constexpr int kFailuresPerWorker = 3;

// Written by the first-run set-up, from its first key to its last: a save
// without all of them is a set-up cut short.
constexpr const char* kCompleteKeys[] = {"is_first_time", "player_name", "installed_date", "coins",
                                         "unlocked_items", "ai_level", "IS_SOUND_FX_ON", "hash_key"};
// Counters that only grow while the game is played.
constexpr const char* kProgressKeys[] = {"total_runs", "dist_overall", "maxdist", "coins"};

struct Shared {
    Options options;
    fs::path root;
    Clock::time_point start;
    Clock::time_point deadline;
    double firstLaunchSeconds = 2;  // measured before the workers start
    std::atomic<int> kills{0};
    std::atomic<int> killsAfterWrite{0};
    std::atomic<int> missed{0};
    std::atomic<int> checks{0};
    std::atomic<int> fullLaunches{0};
    std::atomic<int> homes{0};
    std::atomic<int> failures{0};
    std::mutex printLock;

    bool timeLeft() const { return Clock::now() < deadline; }
    bool enoughKills() const { return kills.load() >= options.kills; }
    bool passableKills() const { return kills.load() >= std::min(options.minKills, options.kills); }
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void WriteInput(const fs::path& path)
{
    std::ofstream script(path);
    script << "# a swipe every half second keeps the runs going\n";
    for (int s = 1; s < 60; ++s) {
        script << s << ".0 swipe left\n" << s << ".5 swipe right\n";
    }
}

// What the next launch would load from this home: the save, or its backup
// when the save is bad or gone, or when the checksum beside them vouches for
// the backup's bytes and not the save's.
struct OnDisk {
    std::optional<Json> doc;
    std::string from;  // "save" or "backup"
    std::string why;   // when there is none
    // A save that passes its digest, with bytes the checksum does not vouch
    // for: only a write cut short in the wrong order leaves one.
    bool saveDisowned = false;
};

OnDisk Inspect(const fs::path& home)
{
    const std::string id = e2e::DeviceId(home);
    const auto checksum = e2e::ReadChecksum(e2e::SavePath(home));
    const auto vouched = [&](const e2e::SaveFile& f) {
        return !checksum || std::find(checksum->begin(), checksum->end(), f.sum) != checksum->end();
    };
    const e2e::SaveFile save = e2e::ReadSave(e2e::SavePath(home), id);
    if (save.good() && vouched(save)) {
        return {save.doc, "save", {}};
    }
    const e2e::SaveFile backup = e2e::ReadSave(e2e::BackupPath(home), id);
    if (backup.good() && (!save.good() || vouched(backup))) {
        return {backup.doc, "backup", {}, save.good()};
    }
    if (save.good()) {
        return {save.doc, "save", {}, true};  // kept: the checksum vouches for neither
    }
    auto describe = [](const e2e::SaveFile& f) { return f.state == e2e::SaveFile::State::Missing ? "missing" : f.why; };
    return {std::nullopt, {}, "save " + describe(save) + ", backup " + describe(backup)};
}

bool IsComplete(const Json& doc)
{
    for (const char* key : kCompleteKeys) {
        if (!doc.contains(key)) {
            return false;
        }
    }
    return e2e::Counter(doc, "is_first_time") == 1;  // the flag is stored inverted
}

// One home's history as the checks saw it.
struct HomeState {
    fs::path home;
    bool complete = false;  // a complete profile has been on disk
    std::int64_t installed = -1;
    std::vector<std::int64_t> progress;
};

class Worker {
public:
    Worker(Shared& shared, int index)
        : s_(shared), index_(index), fresh_(index % 2 == 0), rng_(shared.options.seed + 7919u * index),
          expected_(shared.firstLaunchSeconds)
    {
    }

    void Run()
    {
        int round = 0;
        while (s_.timeLeft() && !s_.enoughKills() && failures_ < kFailuresPerWorker) {
            NewHome(round++);
            if (!fresh_ && !FullLaunch()) {
                continue;
            }
            int killsHere = 0;
            int sinceCheck = 0;
            while (s_.timeLeft() && !s_.enoughKills() && failures_ < kFailuresPerWorker) {
                const int failuresBefore = failures_;
                if (!KilledLaunch()) {
                    continue;  // the launch ended before its kill moment
                }
                ++sinceCheck;
                if (state_.complete) {
                    ++killsHere;
                }
                if (failures_ > failuresBefore) {
                    break;  // this home's history no longer tells anything
                }
                if (fresh_ && killsHere >= kKillsPerFreshHome) {
                    FullLaunch();
                    break;
                }
                if (!fresh_ && sinceCheck >= kKillsBetweenChecks) {
                    FullLaunch();
                    sinceCheck = 0;
                }
            }
        }
        // Whatever the last kill left must still start as the same profile.
        if (failures_ == 0 && !state_.home.empty()) {
            FullLaunch();
        }
    }

private:
    void NewHome(int round)
    {
        if (!state_.home.empty() && failures_ == 0) {
            std::error_code ec;
            fs::remove_all(state_.home, ec);
        }
        state_ = HomeState{};
        const std::string name = (fresh_ ? "fresh-" : "played-") + std::to_string(index_) + "-" + std::to_string(round);
        state_.home = s_.root / name;
        fs::create_directories(state_.home);
        WriteInput(state_.home / "input.txt");
        ++s_.homes;
    }

    std::vector<std::string> Args(const fs::path& stats) const
    {
        std::vector<std::string> args{"--headless", "--autoplay", "--frames", std::to_string(kFrames),
                                      "--home",     state_.home.string(),
                                      "--input",    (state_.home / "input.txt").string()};
        if (!stats.empty()) {
            args.insert(args.end(), {"--stats", stats.string()});
        }
        return args;
    }

    void Fail(const std::string& what)
    {
        ++failures_;
        ++s_.failures;
        std::lock_guard lock(s_.printLock);
        std::printf("FAIL [%s] %s\n", state_.home.filename().c_str(), what.c_str());
        std::fflush(stdout);
    }

    // Checks the files against the home's history and moves the history on.
    void Check(const std::string& after)
    {
        ++s_.checks;
        const OnDisk disk = Inspect(state_.home);
        if (disk.saveDisowned) {
            Fail(after + ": the save passes its digest but its checksum does not vouch for it (a save written whole "
                         "would be taken for a damaged one)");
        }
        if (!disk.doc) {
            if (state_.complete) {
                Fail(after + ": no profile the next launch could load (" + disk.why + ")");
            }
            return;
        }
        const Json& doc = *disk.doc;
        if (!IsComplete(doc)) {
            if (state_.complete) {
                Fail(after + ": the " + disk.from + " holds a first-run or incomplete profile after a complete one");
            } else if (e2e::Counter(doc, "is_first_time") == 1) {
                Fail(after + ": the " + disk.from + " holds a set-up cut short that the next launch takes as done: " +
                     Engine::JsonIO::Dump(doc));
            }
            return;
        }
        std::vector<std::int64_t> progress;
        for (const char* key : kProgressKeys) {
            progress.push_back(e2e::Counter(doc, key));
        }
        const std::int64_t installed = e2e::Counter(doc, "installed_date");
        if (state_.complete) {
            if (installed != state_.installed) {
                Fail(after + ": installed_date went from " + std::to_string(state_.installed) + " to " +
                     std::to_string(installed) + " (a first run began again)");
            }
            for (std::size_t i = 0; i < progress.size(); ++i) {
                if (progress[i] < state_.progress[i]) {
                    Fail(after + ": " + kProgressKeys[i] + " went back from " + std::to_string(state_.progress[i]) +
                         " to " + std::to_string(progress[i]) + " (in the " + disk.from + ")");
                }
            }
        }
        state_.complete = true;
        state_.installed = installed;
        state_.progress = progress;
    }

    // The kill moment: uniform over the launch; on a first launch, every
    // other one right after a write of the save instead, so the first-run
    // set-up's writes are cut through however long start-up takes.
    struct KillPlan {
        double at = 0;        // seconds after the start
        int afterWrites = 0;  // or: just after this many changes of the save
    };

    KillPlan Plan()
    {
        KillPlan plan;
        if (!state_.complete && std::uniform_int_distribution<int>(0, 1)(rng_) == 1) {
            plan.afterWrites = std::uniform_int_distribution<int>(1, 8)(rng_);
        } else {
            plan.at = std::uniform_real_distribution<double>(0.0, expected_)(rng_);
        }
        return plan;
    }

    bool KilledLaunch()
    {
        const KillPlan plan = Plan();
        const pid_t pid = e2e::StartGame(Args({}), state_.home / "game.log");
        if (pid < 0) {
            Fail("the game did not start");
            return false;
        }
        const auto started = Clock::now();
        const fs::path save = e2e::SavePath(state_.home);
        struct stat last {};
        int writes = 0;
        bool killNow = false;
        e2e::GameEnd end;
        for (;;) {
            if (const auto ended = e2e::PollGame(pid)) {
                end = *ended;
                break;
            }
            if (plan.afterWrites > 0) {
                struct stat now {};
                if (::stat(save.c_str(), &now) == 0 &&
                    (now.st_ino != last.st_ino || now.st_size != last.st_size ||
                     now.st_mtim.tv_nsec != last.st_mtim.tv_nsec || now.st_mtim.tv_sec != last.st_mtim.tv_sec)) {
                    last = now;
                    killNow = ++writes >= plan.afterWrites;
                }
            } else {
                killNow = Seconds(Clock::now() - started) >= plan.at;
            }
            if (killNow || Seconds(Clock::now() - started) > kLaunchTimeout) {
                ::kill(pid, SIGKILL);
                end = e2e::WaitGame(pid);
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(plan.afterWrites > 0 ? 300 : 2000));
        }
        if (end.signal != SIGKILL) {
            ++s_.missed;
            if (!end.exited || end.code != 0) {
                Fail("a launch that was not killed failed (see game.log)");
            }
            expected_ = std::max(expected_, Seconds(Clock::now() - started));
            Check("a launch that ran to its end");
            return false;
        }
        if (!killNow) {
            Fail("a launch hung");
            return false;
        }
        ++s_.kills;
        if (plan.afterWrites > 0) {
            ++s_.killsAfterWrite;
        }
        char when[64];
        if (plan.afterWrites > 0) {
            std::snprintf(when, sizeof when, "kill after write %d", plan.afterWrites);
        } else {
            std::snprintf(when, sizeof when, "kill at %.3f s", plan.at);
        }
        Check(when);
        return true;
    }

    // A launch left to finish, which must find the profile and keep it.
    bool FullLaunch()
    {
        const fs::path stats = state_.home / "stats.json";
        std::error_code ec;
        fs::remove(stats, ec);
        const auto started = Clock::now();
        const pid_t pid = e2e::StartGame(Args(stats), state_.home / "game.log");
        if (pid < 0) {
            Fail("the game did not start");
            return false;
        }
        e2e::GameEnd end;
        for (;;) {
            if (const auto ended = e2e::PollGame(pid)) {
                end = *ended;
                break;
            }
            if (Seconds(Clock::now() - started) > kLaunchTimeout) {
                ::kill(pid, SIGKILL);
                e2e::WaitGame(pid);
                Fail("a launch hung");
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ++s_.fullLaunches;
        expected_ = Seconds(Clock::now() - started);
        if (!end.exited || end.code != 0) {
            Fail("a full launch exited with " + std::to_string(end.code) + " (see game.log)");
            return false;
        }
        auto parsed = Engine::JsonIO::ParseFile(stats.string());
        if (!parsed || !parsed.value || !(*parsed.value)["save"].is_object()) {
            Fail("a full launch wrote no save section in its stats");
            return false;
        }
        const Json& found = (*parsed.value)["save"];
        const bool kept = found.value("first_run", Json()) == Json(false) &&
                          found.value("installed_date", Json()) == Json(state_.installed);
        if (state_.complete && !kept) {
            Fail("a full launch did not find the profile installed at " + std::to_string(state_.installed) + ": " +
                 Engine::JsonIO::Dump(found));
        }
        const int before = failures_;
        Check("a full launch");
        if (!state_.complete) {
            Fail("a full launch left no complete profile");
        }
        return failures_ == before;
    }

    Shared& s_;
    int index_;
    bool fresh_;
    std::mt19937_64 rng_;
    double expected_;  // how long a whole launch takes here, lately
    HomeState state_;
    int failures_ = 0;
};

bool ParseOptions(int argc, char** argv, Options& o)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const char* value = argv[i + 1];
        if (flag == "--seed") {
            o.seed = std::strtoull(value, nullptr, 10);
        } else if (flag == "--kills") {
            o.kills = std::atoi(value);
        } else if (flag == "--min-kills") {
            o.minKills = std::atoi(value);
        } else if (flag == "--workers") {
            o.workers = std::max(1, std::atoi(value));
        } else if (flag == "--cap") {
            o.capSeconds = std::atof(value);
        } else {
            return false;
        }
    }
    return argc % 2 == 1;
}

// How long a first launch takes on this machine, alone.
double MeasureFirstLaunch(const fs::path& root)
{
    const fs::path home = root / "calibration";
    fs::create_directories(home);
    WriteInput(home / "input.txt");
    const auto started = Clock::now();
    const pid_t pid = e2e::StartGame({"--headless", "--autoplay", "--frames", std::to_string(kFrames), "--home",
                                      home.string(), "--input", (home / "input.txt").string()},
                                     home / "game.log");
    const e2e::GameEnd end = pid < 0 ? e2e::GameEnd{} : e2e::WaitGame(pid);
    if (!end.exited || end.code != 0) {
        return -1;
    }
    return Seconds(Clock::now() - started);
}

}  // namespace

int main(int argc, char** argv)
{
    Shared s;
    if (!ParseOptions(argc, argv, s.options)) {
        std::fprintf(stderr, "usage: kodran_kill_test [--seed N] [--kills N] [--min-kills N] [--workers N] [--cap SECONDS]\n");
        return 2;
    }
    s.root = fs::temp_directory_path() / ("kodran-kill-" + std::to_string(::getpid()));
    fs::create_directories(s.root);
    s.start = Clock::now();
    s.deadline = s.start + std::chrono::milliseconds(static_cast<long long>(s.options.capSeconds * 1000));
    std::printf("kill test: seed %llu, %d workers, %d kills wanted, cap %.0f s, homes under %s\n",
                static_cast<unsigned long long>(s.options.seed), s.options.workers, s.options.kills,
                s.options.capSeconds, s.root.c_str());
    std::fflush(stdout);

    s.firstLaunchSeconds = MeasureFirstLaunch(s.root);
    if (s.firstLaunchSeconds <= 0) {
        std::printf("kill test: the game does not run to its end (see %s/calibration/game.log)\n", s.root.c_str());
        return 1;
    }
    // Parallel launches share the machine: allow for a slower launch at first.
    s.firstLaunchSeconds *= 1.5;

    std::vector<std::thread> threads;
    for (int i = 0; i < s.options.workers; ++i) {
        threads.emplace_back([&s, i] { Worker(s, i).Run(); });
    }
    for (auto& t : threads) {
        t.join();
    }

    const int failures = s.failures.load();
    const bool enough = s.enoughKills();
    const bool passable = s.passableKills();
    std::printf("kill test: %d kills (%d just after a write), %d launches ended before their kill, %d full launches, "
                "%d checks, %d homes, seed %llu, %.1f s, %d failures%s\n",
                s.kills.load(), s.killsAfterWrite.load(), s.missed.load(), s.fullLaunches.load(), s.checks.load(),
                s.homes.load(), static_cast<unsigned long long>(s.options.seed), Seconds(Clock::now() - s.start),
                failures, enough ? "" : passable ? " - stopped at the time cap, enough to judge"
                                                   : " - stopped at the time cap before enough kills");
    if (failures == 0 && passable) {
        std::error_code ec;
        fs::remove_all(s.root, ec);
        return 0;
    }
    std::printf("kill test: homes kept under %s\n", s.root.c_str());
    return 1;
}
