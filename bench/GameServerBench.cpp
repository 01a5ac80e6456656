// The companion server under 200 concurrent clients on loopback: each client
// is its own connection sending signed requests back to back (a score upload
// and a board page in turn, the game's commonest pair). Reports requests per
// second and the 99th-percentile latency.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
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
    GameServer::ListenerSettings ls;
    ls.salt = kSalt;
    ls.threads = clients;  // one worker per kept-alive connection
    GameServer::Listener listener(service, ls);
    const int port = listener.Bind(error);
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
        std::vector<std::vector<double>> latencies(clients);
        std::vector<std::thread> threads;
        std::atomic<long> failures{0};
        for (int c = 0; c < clients; ++c) {
            threads.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                const auto& [id, device] = players[c];
                for (long n = 0; !stop; ++n) {
                    Json payload{{"_id", id}, {"di", device}};
                    const char* path = "/Leaderboard/Global";
                    if (n % 2 == 0) {
                        path = "/Leaderboard/UpdateStats";
                        payload["gd"] = Json{{day, Json{{"pts", n}, {"dth", 1}}}};
                    } else {
                        payload["pg"] = 1;
                        payload["rp"] = 50;
                    }
                    const auto body = Orvel::Wire::SignRequest(payload, kSalt).body;
                    const auto start = Clock::now();
                    auto r = client.Post(path, body, "application/x-www-form-urlencoded");
                    latencies[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                    if (!r || r->status != 200) {
                        ++failures;
                    }
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::seconds(5));
        stop = true;
        for (auto& t : threads) {
            t.join();
        }
        std::vector<double> all;
        for (const auto& l : latencies) {
            all.insert(all.end(), l.begin(), l.end());
        }
        std::sort(all.begin(), all.end());
        state.counters["requests_per_s"] = static_cast<double>(all.size()) / 5.0;
        state.counters["p99_ms"] = all.empty() ? 0 : all[all.size() * 99 / 100];
        state.counters["failures"] = static_cast<double>(failures.load());
    }
    listener.Stop();
    serving.join();
}

BENCHMARK(BM_ServerUnderConcurrentClients)->Arg(200)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
