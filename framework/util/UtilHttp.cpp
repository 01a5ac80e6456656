#include "framework/util/Util.h"

#include "framework/util/Job.h"

#include "platform/engine/Http.h"
#include "platform/engine/Routine.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include <openssl/evp.h>

namespace Orvel {
namespace {

using Engine::HttpResponse;
using Engine::HttpResult;

// The flag gates server requests only; file reads never look at it.
std::atomic<bool> g_internetReachable{true};
std::atomic<long long> g_timeoutMs{30000};

std::mutex& SettingsMutex()
{
    static std::mutex m;
    return m;
}

std::string& PingAddressSetting()
{
    static std::string address = "http://connectivitycheck.gstatic.com/generate_204";
    return address;
}

std::shared_ptr<Job>& CheckJob()
{
    static std::shared_ptr<Job> job;
    return job;
}

bool IsFileAddress(std::string_view url)
{
    constexpr std::string_view scheme = "file://";
    if (url.size() < scheme.size()) {
        return false;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        const char c = url[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != scheme[i]) {
            return false;
        }
    }
    return true;
}

// A reply that came back says the server is there; no answer at all says it
// is not. An error status or an abort says nothing about the network.
void NoteReachability(const HttpResponse& response)
{
    if (IsFileAddress(response.url)) {
        return;
    }
    if (response.result == HttpResult::Success) {
        g_internetReachable.store(true);
    } else if (response.result == HttpResult::ConnectionError || response.result == HttpResult::TimedOut) {
        g_internetReachable.store(false);
    }
}

// Where the worker's completion lands; shared because the request may
// finish after the routine that made it has gone.
struct Pending {
    std::optional<HttpResponse> response;
};

// Aborts the request when the routine is dropped before its answer (a
// killed job, a world reset), so no worker keeps fetching for nobody.
struct AbortUnanswered {
    Engine::HttpRequestId id = 0;
    std::shared_ptr<Pending> pending;
    ~AbortUnanswered()
    {
        if (id != 0 && pending && !pending->response) {
            Engine::Http::Abort(id);
        }
    }
};

Engine::HttpRequest MakeRequest(Engine::HttpMethod method, std::string url, Engine::HttpHeaders headers,
                                std::string body)
{
    Engine::HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    request.headers = std::move(headers);
    request.body = std::move(body);
    request.timeout = Util::RequestTimeout();
    return request;
}

Engine::Routine Exchange(Engine::HttpRequest request, Util::RequestCallback callback)
{
    auto pending = std::make_shared<Pending>();
    AbortUnanswered guard;
    guard.pending = pending;
    guard.id = Engine::Http::Send(std::move(request), [pending](const HttpResponse& response) {
        NoteReachability(response);
        pending->response = response;
    });
    Engine::WaitUntil answered{[pending] { return pending->response.has_value(); }};
    co_await std::move(answered);
    // Handed over, then released with the frame, also when the callback fails.
    if (callback) {
        callback(&*pending->response);
    }
    pending->response.reset();
}

std::string Base64(std::string_view bytes)
{
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
}

constexpr float kMaxPingTime = 5.0f;

}  // namespace

bool Util::IsInternetReachable() { return g_internetReachable.load(); }

void Util::IsInternetReachable(bool reachable) { g_internetReachable.store(reachable); }

std::chrono::milliseconds Util::RequestTimeout() { return std::chrono::milliseconds(g_timeoutMs.load()); }

void Util::SetRequestTimeout(std::chrono::milliseconds timeout)
{
    g_timeoutMs.store(timeout.count() > 0 ? timeout.count() : 30000);
}

std::string Util::PingAddress()
{
    std::lock_guard lock(SettingsMutex());
    return PingAddressSetting();
}

void Util::SetPingAddress(std::string address)
{
    std::lock_guard lock(SettingsMutex());
    PingAddressSetting() = std::move(address);
}

std::string Util::BasicAuthorization(std::string_view user, std::string_view password)
{
    std::string pair;
    pair.reserve(user.size() + 1 + password.size());
    pair.append(user).append(":").append(password);
    return "Basic " + Base64(pair);
}

Engine::Routine Util::ExecuteGetCommand(std::string url, RequestCallback callback)
{
    if (!IsFileAddress(url) && !IsInternetReachable()) {
        if (callback) {
            callback(nullptr);
        }
        co_return;
    }
    Engine::Routine exchange = Exchange(MakeRequest(Engine::HttpMethod::Get, std::move(url), {}, {}), std::move(callback));
    co_await std::move(exchange);
}

Engine::Routine Util::ExecutePostCommand(std::string url, std::string body, RequestCallback callback)
{
    // The game server reads its JSON bodies under the form's content type.
    Engine::HttpHeaders headers{{"Content-Type", "application/x-www-form-urlencoded"}};
    Engine::Routine exchange = Exchange(
        MakeRequest(Engine::HttpMethod::Post, std::move(url), std::move(headers), std::move(body)), std::move(callback));
    co_await std::move(exchange);
}

Engine::Routine Util::ExecutePostCommandWithBasicAuth(std::string url, std::string user, std::string password,
                                                      std::string body, RequestCallback callback)
{
    Engine::HttpHeaders headers{{"Content-Type", "application/json"},
                                {"Authorization", BasicAuthorization(user, password)}};
    Engine::Routine exchange = Exchange(
        MakeRequest(Engine::HttpMethod::Post, std::move(url), std::move(headers), std::move(body)), std::move(callback));
    co_await std::move(exchange);
}

Engine::Routine Util::ExecutePingCommand(std::string address, float timeout, PingCallback callback)
{
    // A plain GET stands in for an echo (raw sockets need privileges a game
    // does not have): any answer, even an error status, is an echo; no
    // answer is silence until the time-out.
    if (address.find("://") == std::string::npos) {
        address = "http://" + address;
    }
    auto pending = std::make_shared<Pending>();
    AbortUnanswered guard;
    guard.pending = pending;
    guard.id = Engine::Http::Send(MakeRequest(Engine::HttpMethod::Get, std::move(address), {}, {}),
                                  [pending](const HttpResponse& response) { pending->response = response; });
    const float step = 0.1f;
    float elapsed = 0.0f;
    auto answered = [&pending] {
        return pending->response &&
               (pending->response->result == HttpResult::Success || pending->response->result == HttpResult::ProtocolError);
    };
    while (true) {
        if (answered()) {
            break;
        }
        Engine::WaitForSeconds pause{step};
        co_await pause;
        elapsed += step;
        if (elapsed >= timeout) {
            break;
        }
    }
    if (callback) {
        callback(elapsed);
    }
}

Engine::Routine Util::TestInternetConnection()
{
    // Shared with the ping's job, which may outlive this routine when the
    // check is killed mid-ping.
    auto secondsToWait = std::make_shared<float>(10.0f);
    while (true) {
        Job::AwaitableJob ping = Job::CreateAsRoutine(ExecutePingCommand(PingAddress(), kMaxPingTime, [secondsToWait](float elapsed) {
            const bool reachable = elapsed < kMaxPingTime;
            IsInternetReachable(reachable);
            *secondsToWait = reachable ? 20.0f : 5.0f;
        }));
        co_await std::move(ping.routine);
        Engine::WaitForSeconds pause{*secondsToWait};
        co_await pause;
    }
}

void Util::StartInternetReachabilityCheck()
{
    std::shared_ptr<Job>& current = CheckJob();
    if (current && current->IsRunning() && !current->HasEnded() && !current->IsPaused()) {
        return;
    }
    if (current) {
        current->Kill();
    }
    current = Job::Create(TestInternetConnection());
}

void Util::StopInternetReachabilityCheck()
{
    std::shared_ptr<Job>& current = CheckJob();
    if (current) {
        current->Kill();
        current.reset();
    }
}

std::shared_ptr<Job> Util::InternetReachabilityJob() { return CheckJob(); }

}  // namespace Orvel
