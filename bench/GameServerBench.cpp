// The companion server under 200 concurrent clients on loopback, each its
// own kept-alive connection sending signed requests back to back: in turn a
// write (today's statistics upload, durable before it is answered) and a read
// (the all-time board, page 1 of 50 rows), the game's commonest pair, so the
// mix is half and half. Reports the throughput of each and together, p50 and
// p99 of reads and of writes, and every failed request by its kind (a
// transport error by the client's name for it, a status other than 200, or
// an error envelope by its message), so a failure is never only a number.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

#include "gameserver/ConfigFiles.h"
#include "gameserver/GameService.h"
#include "gameserver/Listener.h"
#include "gameserver/SqliteStorage.h"
#include "wire/SignedBody.h"

namespace {

using Engine::Json;
using Clock = std::chrono::steady_clock;
constexpr const char* kSalt = "benchsalt0123456789abcd";
constexpr auto kMeasured = std::chrono::seconds(5);

double Percentile(std::vector<double>& sorted, int percent)
{
    return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * percent / 100)];
}

// Why a request failed, in words that say where to look.
std::string FailureKind(const httplib::Result& r)
{
    if (!r) {
        return "transport: " + httplib::to_string(r.error());
    }
    if (r->status != 200) {
        return "status " + std::to_string(r->status);
    }
    // Parsing every answer would measure the client: only a refusal is read.
    if (r->body.starts_with("{\"error\":false,")) {
        return {};
    }
    auto parsed = Engine::JsonIO::Parse(r->body);
    if (!parsed || !parsed.value->is_object()) {
        return "reply not a JSON object";
    }
    if (parsed.value->value("error", false)) {
        return "refused: " + parsed.value->value("msg", std::string());
    }
    return {};
}

struct ClientLog {
    std::vector<double> reads;
    std::vector<double> writes;
    std::map<std::string, long> failures;
};

void BM_ServerUnderConcurrentClients(benchmark::State& state)
{
    const int clients = static_cast<int>(state.range(0));
    const auto folder = std::filesystem::path(KODRAN_BENCH_SCRATCH) / "gameserver";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string error;
    auto storage = GameServer::SqliteStorage::Open(folder / "bench.db", error, 8);
    if (!storage) {
        state.SkipWithError(error.c_str());
        return;
    }
    const GameServer::ConfigFiles files;
    const GameServer::GameService service(*storage, files, {});
    // The server's own defaults, but for the salt and a per-player limit no
    // player reaches: each bench client is one player asking far faster than
    // a game does.
    GameServer::ListenerSettings ls;
    ls.salt = kSalt;
    ls.playerRequestsPerMinute = 1'000'000'000;
    GameServer::Listener listener(service, ls);
    const int port = listener.Bind(error);
    if (port < 0) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::thread serving([&] { listener.Run(); });

    std::vector<std::pair<std::string, std::string>> players;
    for (int i = 0; i < clients; ++i) {
        const std::string device = "bench-device-" + std::to_string(i);
        const auto reply = service.Post("/Player/Register", Json{{"di", device}});
        players.emplace_back(reply.Document()["result"]["player"]["_id"].get<std::string>(), device);
    }
    const std::string day = GameServer::GameService::DayKey(std::time(nullptr));

    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::vector<ClientLog> logs(clients);
        std::vector<std::thread> threads;
        const auto commitsBefore = storage->Commits();
        for (int c = 0; c < clients; ++c) {
            threads.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                client.set_connection_timeout(10, 0);
                client.set_read_timeout(10, 0);
                const auto& [id, device] = players[c];
                ClientLog& log = logs[c];
                for (long n = 0; !stop; ++n) {
                    const bool write = n % 2 == 0;
                    Json payload{{"_id", id}, {"di", device}};
                    const char* path = "/Leaderboard/Global";
                    if (write) {
                        path = "/Leaderboard/UpdateStats";
                        payload["gd"] = Json{{day, Json{{"pts", n}, {"dth", 1}}}};
                    } else {
                        payload["pg"] = 1;
                        payload["rp"] = 50;
                    }
                    const auto body = Orvel::Wire::SignRequest(payload, kSalt).body;
                    const auto start = Clock::now();
                    auto r = client.Post(path, body, "application/x-www-form-urlencoded");
                    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                    if (const std::string kind = FailureKind(r); !kind.empty()) {
                        ++log.failures[kind];
                    } else {
                        (write ? log.writes : log.reads).push_back(ms);
                    }
                }
            });
        }
        std::this_thread::sleep_for(kMeasured);
        stop = true;
        for (auto& t : threads) {
            t.join();
        }
        std::vector<double> reads;
        std::vector<double> writes;
        std::map<std::string, long> failures;
        long failed = 0;
        for (const auto& log : logs) {
            reads.insert(reads.end(), log.reads.begin(), log.reads.end());
            writes.insert(writes.end(), log.writes.begin(), log.writes.end());
            for (const auto& [kind, count] : log.failures) {
                failures[kind] += count;
                failed += count;
            }
        }
        std::sort(reads.begin(), reads.end());
        std::sort(writes.begin(), writes.end());
        const double seconds = std::chrono::duration<double>(kMeasured).count();
        const auto commits = static_cast<double>(storage->Commits() - commitsBefore);
        state.counters["requests_per_s"] = static_cast<double>(reads.size() + writes.size()) / seconds;
        state.counters["reads_per_s"] = static_cast<double>(reads.size()) / seconds;
        state.counters["writes_per_s"] = static_cast<double>(writes.size()) / seconds;
        state.counters["read_p50_ms"] = Percentile(reads, 50);
        state.counters["read_p99_ms"] = Percentile(reads, 99);
        state.counters["write_p50_ms"] = Percentile(writes, 50);
        state.counters["write_p99_ms"] = Percentile(writes, 99);
        state.counters["writes_per_commit"] = commits > 0 ? static_cast<double>(writes.size()) / commits : 0;
        state.counters["failures"] = static_cast<double>(failed);
        // Counters are numbers only: the kinds go to the error stream.
        for (const auto& [kind, count] : failures) {
            std::fprintf(stderr, "GameServerBench: %ld failed (%s)\n", count, kind.c_str());
        }
        state.SetLabel(std::to_string(clients) + " kept-alive clients, half writes (day statistics), half reads "
                                                 "(board page of 50)");
    }
    listener.Stop();
    serving.join();
}

BENCHMARK(BM_ServerUnderConcurrentClients)->Arg(200)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
