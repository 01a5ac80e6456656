/*
 * Runs HTTP and file requests on a small pool of worker threads and hands each answer back through
 * the main-thread queue. Http::Send and its shortcuts enter Pool::Enqueue, which checks the
 * request, fixes its limits and queues it; a worker then takes it to ReadFile or Transfer and
 * passes the response to Deliver. Failures come back as responses too, with a result and an error
 * text. The queue, the running jobs, the settings and the thread list share one mutex, which is
 * not held during the reading or the transfer itself. Stop aborts what is left and joins the
 * workers, after which the next accepted request starts new ones.
 */
#include "platform/engine/Http.h"

#include "platform/engine/Application.h"
#include "platform/engine/CurlLibrary.h"
#include "platform/engine/MainThread.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Engine {
namespace {

namespace fs = std::filesystem;

using CancelFlag = std::shared_ptr<std::atomic<bool>>;

// One request on its way through the pool. Timeout and size limit are copied from the settings
// when it is queued, so a later Configure does not change requests already waiting.
struct Job {
    HttpRequestId id = 0;
    HttpRequest request;
    HttpCallback callback;
    std::chrono::milliseconds timeout{0};
    std::size_t maxBytes = 0;
    // Taken on the caller's thread: the folders may be moved by the main thread.
    std::vector<fs::path> fileRoots;
    // Shared, since the worker holds the job while the pool keeps only this flag in running_;
    // setting it there reaches the transfer in progress.
    CancelFlag cancel = std::make_shared<std::atomic<bool>>(false);
};

// Error texts are fixed on purpose: callers search them for status codes
// ("403", "409"), and a port number or a file name in a transport error
// could match by accident.
constexpr const char* kAborted = "Request aborted";
constexpr const char* kTimedOut = "Request timeout";
constexpr const char* kTooLarge = "Response too large";
constexpr const char* kMalformed = "Malformed URL";
constexpr const char* kBadHeader = "Invalid request header";
constexpr const char* kNoResolve = "Cannot resolve destination host";
constexpr const char* kNoConnect = "Cannot connect to destination host";
constexpr const char* kTls = "Unable to complete SSL connection";
constexpr const char* kNoFile = "File not found";
constexpr const char* kFileOutside = "File address outside the game's folders";
// Covers a curl library that cannot be loaded or initialised, a handle that cannot be made, and a
// header list that cannot be built.
constexpr const char* kUnavailable = "HTTP client unavailable";

// ASCII only and independent of the locale, which is enough for schemes, header names and hex
// digits.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// prefix must be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(text[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool IsFileUrl(std::string_view url) { return StartsWithNoCase(url, "file://"); }

bool HasControl(std::string_view s)
{
    // The unsigned cast matters: where char is signed, UTF-8 bytes from 0x80 up would be negative,
    // count as below 0x20 and be refused.
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// b must be lower case, as it becomes the prefix of StartsWithNoCase; equal sizes turn the prefix
// test into a full comparison.
bool SameNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

// Header injection: a line break in a name or value would start a header
// (or a body) of the sender's choosing.
bool ValidHeaders(const HttpHeaders& headers)
{
    for (const auto& [name, value] : headers) {
        if (name.empty() || name.find(':') != std::string::npos || name.find(' ') != std::string::npos ||
            HasControl(name)) {
            return false;
        }
        // Values may hold tabs and other bytes. A zero byte is refused as well as line breaks,
        // because the header line reaches curl as a C string and would end there.
        if (std::any_of(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; })) {
            return false;
        }
    }
    return true;
}

// Null for a code not listed; StatusError then leaves the phrase out.
const char* ReasonPhrase(long status)
{
    switch (status) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return nullptr;
    }
}

// Gives "HTTP/1.1 404 Not Found" for 404 and plain "HTTP/1.1 418" for 418. The prefix is fixed
// text, not the protocol version the server used.
std::string StatusError(long status)
{
    std::string text = "HTTP/1.1 " + std::to_string(status);
    if (const char* reason = ReasonPhrase(status)) {
        text += ' ';
        text += reason;
    }
    return text;
}

HttpResponse Started(const Job& job)
{
    HttpResponse r;
    r.id = job.id;
    r.method = job.request.method;
    r.url = job.request.url;
    return r;
}

HttpResponse Failed(const Job& job, HttpResult result, std::string error)
{
    HttpResponse r = Started(job);
    r.result = result;
    r.error = std::move(error);
    return r;
}

// Moves the callback out of the job but leaves the id, which the worker still needs to clear
// running_. Without a callback the response is dropped.
void Deliver(Job& job, HttpResponse response)
{
    if (!job.callback) {
        return;
    }
    MainThread::Post([callback = std::move(job.callback), r = std::move(response)]() { callback(r); });
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = Lower(c);
    return (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
}

// "%4a" becomes 4 * 16 + 10 = 74, the letter J. A '%' without two hex digits after it is kept as
// written, so "100%" comes through unchanged rather than failing.
std::string PercentDecode(std::string_view text, bool plusIsSpace)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plusIsSpace) {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}


// Compares whole path components, not characters: /data/game holds /data/game/a.txt but not
// /data/gamer/a.txt. Both paths must be canonical already, or ".." and links would defeat the
// comparison.
bool Inside(const fs::path& p, const fs::path& root)
{
    auto [rootEnd, pathEnd] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
    (void)pathEnd;
    return rootEnd == root.end();
}

HttpResponse ReadFile(const Job& job)
{
    if (job.cancel->load()) {
        return Failed(job, HttpResult::Aborted, kAborted);
    }
    std::string_view rest = std::string_view(job.request.url).substr(7);
    if (StartsWithNoCase(rest, "localhost/")) {
        // Drops nine characters, not ten, to keep the slash: "localhost/a/b" leaves "/a/b".
        // Another host name leaves no leading slash and is refused below.
        rest.remove_prefix(9);
    }
    if (rest.empty() || rest.front() != '/') {
        return Failed(job, HttpResult::ConnectionError, kMalformed);
    }
    // The game writes "file://" plus a plain path; other writers escape it.
    // Take the path as written when it names a file, else its unescaped form.
    std::error_code ec;
    fs::path path{std::string(rest)};
    if (!fs::exists(path, ec)) {
        // '+' stays a plus here, since it is an ordinary character in a file name.
        path = PercentDecode(rest, false);
    }
    // Resolves links and ".." first, so the folder test below judges where the file really lies,
    // not how the address spells it.
    const fs::path real = fs::canonical(path, ec);
    if (ec || !fs::is_regular_file(real, ec)) {
        return Failed(job, HttpResult::ConnectionError, kNoFile);
    }
    const bool allowed = std::any_of(job.fileRoots.begin(), job.fileRoots.end(), [&](const fs::path& root) {
        std::error_code rootEc;
        // The weak form accepts a root folder that does not exist yet; a root that gives an error
        // or an empty path allows nothing. The empty case needs its own test, as an empty root
        // would match every path.
        const fs::path r = fs::weakly_canonical(root, rootEc);
        return !rootEc && !r.empty() && Inside(real, r);
    });
    if (!allowed) {
        return Failed(job, HttpResult::ConnectionError, kFileOutside);
    }
    const auto size = fs::file_size(real, ec);
    if (ec) {
        return Failed(job, HttpResult::ConnectionError, kNoFile);
    }
    // Tested before the body is allocated, so an oversized file costs no memory.
    if (size > job.maxBytes) {
        return Failed(job, HttpResult::ConnectionError, kTooLarge);
    }
    std::ifstream in(real, std::ios::binary);
    std::string body(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(body.data(), static_cast<std::streamsize>(body.size()))) {
        return Failed(job, HttpResult::ConnectionError, kNoFile);
    }
    HttpResponse r = Started(job);
    r.result = HttpResult::Success;
    // Files have no status of their own; 200 lets callers treat them like a web answer. An empty
    // file also succeeds, with an empty body.
    r.status = 200;
    r.body = std::move(body);
    return r;
}


// What curl's callbacks gather during one transfer. tooLarge records that OnBody itself stopped
// it, which curl reports only as a general write error.
struct Sink {
    std::string body;
    HttpHeaders headers;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};

constexpr std::size_t kMaxHeaders = 256;

// Called by curl for each piece of the body. Returning less than it was given makes curl end the
// transfer with CURLE_WRITE_ERROR.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    // Written as a subtraction to avoid overflow in a sum. It cannot wrap, because the body never
    // grows past maxBytes: with a limit of 100 and 90 held, 10 more bytes fit and 11 do not.
    if (n > sink->maxBytes - sink->body.size()) {
        sink->tooLarge = true;
        return 0;
    }
    sink->body.append(data, n);
    return n;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    return s;
}

// Called by curl once per header line, status line and closing blank line included. It returns n
// on every path, since any other value would fail the transfer; lines it cannot use, or beyond
// kMaxHeaders, are just skipped.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    const std::string_view line = Trim(std::string_view(data, n));
    if (line.starts_with("HTTP/")) {
        // A new status line: a redirect or an interim answer came first.
        sink->headers.clear();
        return n;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0 || sink->headers.size() >= kMaxHeaders) {
        return n;
    }
    // Splits at the first colon only, so a value such as a time or an address keeps its own.
    // Repeated names stay as separate entries.
    sink->headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A nonzero return makes curl give up with CURLE_ABORTED_BY_CALLBACK; this is how Abort and
    // Stop reach a running transfer.
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// easy is the worker's handle, kept for connection reuse; after a failure it
// is replaced, because a connection left mid-answer (a cut-off body, a
// time-out) would hand its leftover bytes to the next request.
HttpResponse Transfer(const CurlLibrary& curl, CURL*& easy, const Job& job)
{
    if (easy == nullptr) {
        easy = curl.easy_init();
    }
    if (easy == nullptr) {
        return Failed(job, HttpResult::ConnectionError, kUnavailable);
    }
    // Clears the options of the previous request, some of which point at that call's locals, yet
    // keeps open connections for reuse.
    curl.easy_reset(easy);
    Sink sink;
    sink.maxBytes = job.maxBytes;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_slist* headerList = nullptr;
    bool listOk = true;
    bool callerExpect = false;
    for (const auto& [name, value] : job.request.headers) {
        callerExpect = callerExpect || SameNoCase(name, "expect");
        // "Name;" is curl's way to send a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* next = curl.slist_append(headerList, line.c_str());
        // A failed append returns null and leaves the old list intact, so headerList keeps the
        // last good head and can still be freed.
        listOk = listOk && next != nullptr;
        headerList = next ? next : headerList;
    }
    if (!callerExpect) {
        // Without this curl holds a large POST back waiting for "100 Continue".
        curl_slist* next = curl.slist_append(headerList, "Expect:");
        listOk = listOk && next != nullptr;
        headerList = next ? next : headerList;
    }
    if (!listOk) {
        curl.slist_free_all(headerList);
        return Failed(job, HttpResult::ConnectionError, kUnavailable);
    }

    curl.easy_setopt(easy, CURLOPT_URL, job.request.url.c_str());
    // Keeps curl from using signals for its time-outs, which does not work with several threads.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Limits the whole transfer, from name lookup to the last byte, not just a silent stretch.
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(job.timeout.count()));
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, &sink);
    // Progress is off by default in curl, and OnProgress would then never be called.
    curl.easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl.easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl.easy_setopt(easy, CURLOPT_XFERINFODATA, job.cancel.get());
    // Ends early when the server announces a size over the limit; OnBody catches bodies whose size
    // is not known beforehand.
    curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBytes));
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
    if (job.request.method == HttpMethod::Post) {
        curl.easy_setopt(easy, CURLOPT_POST, 1L);
        // Given explicitly so a body with zero bytes is sent whole; otherwise curl would measure
        // it as a C string.
        curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.request.body.size()));
        // Curl does not copy these bytes, so the job must stay alive and unchanged until
        // easy_perform returns.
        curl.easy_setopt(easy, CURLOPT_POSTFIELDS, job.request.body.c_str());
    } else {
        curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    // An abort that came before the start takes the same path as one during the transfer, without
    // opening a connection.
    const CURLcode rc = job.cancel->load() ? CURLE_ABORTED_BY_CALLBACK : curl.easy_perform(easy);
    // The handle outlives this call, so it must let go of the list before the list is freed.
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
    curl.slist_free_all(headerList);

    HttpResponse r = Started(job);
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (rc == CURLE_OK) {
        r.body = std::move(sink.body);
        r.headers = std::move(sink.headers);
        // For curl an answer of 400 or above is still a completed transfer, so body and headers
        // are kept and only the result and error mark it.
        if (r.status >= 400) {
            r.result = HttpResult::ProtocolError;
            r.error = StatusError(r.status);
        } else {
            r.result = HttpResult::Success;
        }
        return r;
    }
    curl.easy_cleanup(easy);
    // May give null; the next request on this worker then tries again at the top.
    easy = curl.easy_init();
    // Headers received before the failure are passed on, but the partial body is not.
    r.headers = std::move(sink.headers);
    r.result = HttpResult::ConnectionError;
    switch (rc) {
    case CURLE_OPERATION_TIMEDOUT:
        r.result = HttpResult::TimedOut;
        r.error = kTimedOut;
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        r.result = HttpResult::Aborted;
        r.error = kAborted;
        break;
    case CURLE_FILESIZE_EXCEEDED:
        r.error = kTooLarge;
        break;
    case CURLE_WRITE_ERROR:
        r.error = sink.tooLarge ? kTooLarge : curl.easy_strerror(rc);
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        r.error = kNoResolve;
        break;
    case CURLE_COULDNT_CONNECT:
        r.error = kNoConnect;
        break;
    case CURLE_URL_MALFORMAT:
        r.error = kMalformed;
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        r.error = kTls;
        break;
    default:
        // curl's own fixed text for the code; the detail buffer stays out (see above).
        r.error = curl.easy_strerror(rc);
        break;
    }
    return r;
}


class Pool {
public:
    Pool()
    {
        // Workers post completions while the pool shuts down at exit, so the
        // main-thread queue must outlive the pool: touching it here makes it
        // older, and statics die youngest first.
        MainThread::Post([] {});
    }
    ~Pool() { Stop(); }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    HttpRequestId Enqueue(HttpRequest request, HttpCallback callback);
    void Abort(HttpRequestId id);
    bool WaitIdle(std::chrono::milliseconds timeout);
    bool IsIdle();
    void Stop();
    HttpSettings Settings();
    void Configure(const HttpSettings& s);

private:
    void StartLocked();
    void WorkerLoop();
    const CurlLibrary* Curl();
    bool IdleLocked() const { return queue_.empty() && running_.empty(); }

    std::mutex stopMutex_;  // one Stop at a time; taken before m_
    // Everything below is guarded by m_. A job is in exactly one place:
    // queue_, or running_ (held by one worker), or handed to Deliver; the one
    // who takes it out of the pool posts its callback, so it comes once.
    std::mutex m_;
    std::condition_variable work_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    // Holds an entry from the moment a worker takes the job until its answer is posted. Abort and
    // Stop use the flags; IdleLocked uses the emptiness.
    std::unordered_map<HttpRequestId, CancelFlag> running_;
    std::vector<std::thread> workers_;
    // True only while Stop runs: workers leave their loop and Enqueue refuses new work.
    bool stopping_ = false;
    bool curlReady_ = false;
    // Starts at 1, leaving 0 as the value of a job that has no id yet.
    HttpRequestId nextId_ = 1;
    HttpSettings settings_;
};

Pool& ThePool()
{
    // Made on first use, with no threads until a request is accepted. Its destructor at exit runs
    // Stop, so the workers are joined before its members go away.
    static Pool pool;
    return pool;
}

// Checks the request outside the lock, then numbers and queues it. Refused requests get an id too,
// so the caller can match the answer to the call.
HttpRequestId Pool::Enqueue(HttpRequest request, HttpCallback callback)
{
    Job job;
    job.request = std::move(request);
    job.callback = std::move(callback);
    const std::string_view url = job.request.url;
    const bool file = IsFileUrl(url);
    const char* invalid = nullptr;
    if (!(file || StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) || HasControl(url)) {
        invalid = kMalformed;
    } else if (!ValidHeaders(job.request.headers)) {
        invalid = kBadHeader;
    }
    if (file && !invalid) {
        job.fileRoots = {Application::persistentDataPath(), Application::temporaryCachePath(),
                         Application::dataRoot()};
    }
    HttpRequestId id = 0;
    {
        std::lock_guard lock(m_);
        id = nextId_++;
        job.id = id;
        const auto wanted = job.request.timeout.value_or(std::chrono::milliseconds{0});
        // A missing, zero or negative timeout falls back to the one in the settings.
        job.timeout = wanted.count() > 0 ? wanted : settings_.timeout;
        job.maxBytes = settings_.maxResponseBytes;
        if (!invalid && !stopping_) {
            // New workers block on m_ until this scope ends, so they find the job already queued.
            StartLocked();
            queue_.push_back(std::move(job));
            work_.notify_one();
            return id;
        }
    }
    // Refused requests still answer through the main thread, never from
    // inside the call, so callers see one shape of completion.
    Deliver(job, invalid ? Failed(job, HttpResult::ConnectionError, invalid) : Failed(job, HttpResult::Aborted, kAborted));
    return id;
}

// The caller must hold m_. The worker count is read only here, so a changed setting takes effect
// after the next Stop; 0 gives 1 thread and 50 gives 16.
void Pool::StartLocked()
{
    if (!workers_.empty()) {
        return;
    }
    const int count = std::clamp(settings_.workers, 1, 16);
    for (int i = 0; i < count; ++i) {
        workers_.emplace_back([this] { WorkerLoop(); });
    }
}

// Initialises curl on first need. Holding m_ during global_init keeps two workers from doing it at
// once; after a failure curlReady_ stays false and the next request tries again.
const CurlLibrary* Pool::Curl()
{
    const CurlLibrary* curl = CurlLibrary::Get();
    if (curl == nullptr) {
        return nullptr;
    }
    std::lock_guard lock(m_);
    if (!curlReady_) {
        curlReady_ = curl->global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    }
    return curlReady_ ? curl : nullptr;
}

// Takes one job at a time until Stop. The curl handle belongs to this thread alone, so transfers
// need no lock around it.
void Pool::WorkerLoop()
{
    // Made by the first request that leaves the machine: reading files needs no network library.
    CURL* easy = nullptr;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_);
            work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Leaves without emptying the queue: Stop takes the waiting jobs and answers them
            // itself.
            if (stopping_) {
                break;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
            // Done under the same lock as the pop, so Abort finds the job either in queue_ or in
            // running_, with no gap between.
            running_.emplace(job.id, job.cancel);
        }
        const CurlLibrary* curl = IsFileUrl(job.request.url) ? nullptr : Curl();
        HttpResponse response = IsFileUrl(job.request.url) ? ReadFile(job)
                                : curl ? Transfer(*curl, easy, job)
                                       : Failed(job, HttpResult::ConnectionError, kUnavailable);
        // Posted before the job leaves running_, so WaitIdle implies posted.
        Deliver(job, std::move(response));
        std::lock_guard lock(m_);
        running_.erase(job.id);
        if (IdleLocked()) {
            idle_.notify_all();
        }
    }
    if (easy != nullptr) {
        // Runs before the thread ends, and so before Stop, which joins it first, calls
        // global_cleanup.
        CurlLibrary::Get()->easy_cleanup(easy);
    }
}

// A queued job is taken out and answered here. A running one only gets its flag set and its worker
// answers, possibly with success if the transfer finished first. An unknown or finished id does
// nothing.
void Pool::Abort(HttpRequestId id)
{
    std::optional<Job> taken;
    {
        std::lock_guard lock(m_);
        const auto it = std::find_if(queue_.begin(), queue_.end(), [id](const Job& j) { return j.id == id; });
        if (it != queue_.end()) {
            taken = std::move(*it);
            queue_.erase(it);
            if (IdleLocked()) {
                idle_.notify_all();
            }
        } else if (const auto run = running_.find(id); run != running_.end()) {
            run->second->store(true);
        }
    }
    if (taken) {
        // Posted after m_ is released, so the pool's lock is not held while the main-thread queue
        // is used.
        Deliver(*taken, Failed(*taken, HttpResult::Aborted, kAborted));
    }
}

// Returns at once when nothing is queued or running, and false if work remains when the time is
// up.
bool Pool::WaitIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_);
    return idle_.wait_for(lock, timeout, [this] { return IdleLocked(); });
}

bool Pool::IsIdle()
{
    std::lock_guard lock(m_);
    return IdleLocked();
}

void Pool::Stop()
{
    std::lock_guard stopLock(stopMutex_);
    std::deque<Job> dropped;
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_);
        stopping_ = true;
        for (auto& [id, cancel] : running_) {
            cancel->store(true);
        }
        dropped.swap(queue_);
        // Emptying workers_ is what lets StartLocked create new threads after the stop.
        threads.swap(workers_);
    }
    work_.notify_all();
    for (auto& job : dropped) {
        Deliver(job, Failed(job, HttpResult::Aborted, kAborted));
    }
    for (auto& t : threads) {
        // m_ must be free here, because each worker locks it again to clear its entry in running_.
        t.join();
    }
    std::lock_guard lock(m_);
    // Reset only after the joins; earlier, a worker could miss the signal and go back to waiting,
    // and its join would never return.
    stopping_ = false;
    if (curlReady_) {
        CurlLibrary::Get()->global_cleanup();
        curlReady_ = false;
    }
    idle_.notify_all();
}

HttpSettings Pool::Settings()
{
    std::lock_guard lock(m_);
    return settings_;
}

void Pool::Configure(const HttpSettings& s)
{
    std::lock_guard lock(m_);
    settings_ = s;
}

// The characters EscapeURL leaves as they are. Ranges are spelled out so that the locale has no
// say.
bool Keep(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '(' || c == ')' ||
           c == '*' || c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

HttpRequestId Http::Send(HttpRequest request, HttpCallback callback)
{
    return ThePool().Enqueue(std::move(request), std::move(callback));
}

HttpRequestId Http::Get(std::string url, HttpCallback callback, HttpHeaders headers)
{
    HttpRequest r;
    r.url = std::move(url);
    r.headers = std::move(headers);
    return Send(std::move(r), std::move(callback));
}

HttpRequestId Http::Post(std::string url, std::string body, HttpHeaders headers, HttpCallback callback)
{
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.body = std::move(body);
    r.headers = std::move(headers);
    return Send(std::move(r), std::move(callback));
}

void Http::Abort(HttpRequestId id) { ThePool().Abort(id); }
bool Http::WaitIdle(std::chrono::milliseconds timeout) { return ThePool().WaitIdle(timeout); }
bool Http::IsIdle() { return ThePool().IsIdle(); }
void Http::Shutdown() { ThePool().Stop(); }
HttpSettings Http::settings() { return ThePool().Settings(); }
void Http::Configure(const HttpSettings& settings) { ThePool().Configure(settings); }

// Writes "a b&c" as "a+b%26c": '&' is 0x26, whose upper and lower four bits pick the digits 2 and
// 6. Text is escaped byte by byte, so a two-byte UTF-8 letter becomes two escapes.
std::string Http::EscapeURL(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Three characters per byte is the worst case, so the string does not grow again.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Unsigned, because a negative char would index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            out += '+';
        } else if (Keep(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Turns '+' back into a space, undoing EscapeURL; a real plus survives the round trip because it
// was written as "%2b".
std::string Http::UnEscapeURL(std::string_view text) { return PercentDecode(text, true); }

}  // namespace Engine
