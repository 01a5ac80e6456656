/*
 * Builds the server's settings in layers: the built-in defaults, then the environment's salt, then
 * config files, then flags, each layer overwriting the one before. Numbers from a config file and
 * from flags meet in one table and one range check, so both obey the same limits. Text and paths
 * are assigned directly. The first error ends the parsing and is returned as text beside the
 * settings filled so far; whether a salt is present is checked last, when every source has had its
 * turn.
 */
#include "gameserver/ServerSettings.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

namespace GameServer {

namespace {

// Accepts the text only as a whole: "80x" parses as 80 but stops before the x, so ptr is not at
// the end and it is refused. Empty text, a leading space or plus sign, and a number too big for
// long long fail too.
bool ToInt(std::string_view text, long long& out)
{
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Takes the first line alone and strips carriage returns and spaces from its end, so a file saved
// with Windows line ends gives the same salt. Spaces at the front stay part of it. An empty file
// sets no error here; the empty salt is caught at the end of ParseServerSettings.
std::string ReadSaltFile(const std::filesystem::path& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the salt file " + path.string();
        return {};
    }
    std::string salt;
    std::getline(in, salt);
    while (!salt.empty() && (salt.back() == '\r' || salt.back() == ' ')) {
        salt.pop_back();
    }
    return salt;
}

// The numbers a config file and the flags may set: one member, one flag and
// the range outside which the server does not start, the same for both. A
// server with no worker threads never answers, one whose body limit is below
// a signed request refuses them all; the rest tune it for the load it
// carries and the abuse it refuses.
struct Tunable {
    std::string_view member;
    std::string_view flag;
    long long low;
    long long high;
    // A plain function pointer, which lambdas without captures convert to; that lets the table be
    // constexpr. It is called after the range check, so the narrowing casts in the table rely on
    // `high` fitting the target member.
    void (*set)(ServerSettings&, long long);
};

constexpr Tunable kTunables[] = {
    {"port", "--port", 0, 65535, [](ServerSettings& s, long long v) { s.port = static_cast<int>(v); }},
    {"threads", "--threads", 1, 1024, [](ServerSettings& s, long long v) { s.threads = static_cast<int>(v); }},
    {"maxBody", "--max-body", 1024, 1LL << 30,
     [](ServerSettings& s, long long v) { s.maxBodyBytes = static_cast<std::size_t>(v); }},
    {"maxDepth", "--max-depth", 2, 64, [](ServerSettings& s, long long v) { s.maxPayloadDepth = static_cast<int>(v); }},
    {"backlog", "--backlog", 1, 65535, [](ServerSettings& s, long long v) { s.backlog = static_cast<int>(v); }},
    {"keepAliveRequests", "--keep-alive-requests", 1, 1'000'000,
     [](ServerSettings& s, long long v) { s.keepAliveRequests = static_cast<int>(v); }},
    {"requestTimeoutMs", "--request-timeout-ms", 10, 600'000,
     [](ServerSettings& s, long long v) { s.requestTimeoutMs = static_cast<int>(v); }},
    {"idleTimeoutMs", "--idle-timeout-ms", 10, 3'600'000,
     [](ServerSettings& s, long long v) { s.idleTimeoutMs = static_cast<int>(v); }},
    {"writeTimeoutMs", "--write-timeout-ms", 10, 600'000,
     [](ServerSettings& s, long long v) { s.writeTimeoutMs = static_cast<int>(v); }},
    {"maxConnections", "--max-connections", 1, 1'000'000,
     [](ServerSettings& s, long long v) { s.maxConnections = static_cast<int>(v); }},
    {"playerRequestsPerMinute", "--player-requests-per-minute", 1, 1'000'000'000,
     [](ServerSettings& s, long long v) { s.playerRequestsPerMinute = static_cast<int>(v); }},
    // The game keeps scores in 32 bits.
    {"maxScore", "--max-score", 1, 2'147'483'647, [](ServerSettings& s, long long v) { s.service.maxScore = v; }},
    {"registrationsPerDevice", "--registrations-per-device", 1, 1'000'000,
     [](ServerSettings& s, long long v) { s.service.registrationsPerDevice = static_cast<int>(v); }},
    {"registrationsPerAddress", "--registrations-per-address", 1, 1'000'000'000,
     [](ServerSettings& s, long long v) { s.service.registrationsPerAddress = static_cast<int>(v); }},
    {"registrationWindowSeconds", "--registration-window-seconds", 1, 366LL * 86400,
     [](ServerSettings& s, long long v) { s.service.registrationWindowSeconds = static_cast<int>(v); }},
};

// The member pointer picks the column to search, so one lookup serves config names and flags
// alike. Null means no such tunable, and the callers turn that into their own error.
const Tunable* FindTunable(std::string_view name, std::string_view Tunable::*field)
{
    for (const Tunable& t : kTunables) {
        if (t.*field == name) {
            return &t;
        }
    }
    return nullptr;
}

// Sets the value when it is in range; else the message that stops the start.
std::string SetTunable(ServerSettings& s, const Tunable& t, std::optional<long long> value, std::string_view named)
{
    // No value stands for text or JSON that was not a whole number, and gets the same message as
    // one out of range: "--threads" with "0" or "abc" both answer with 1 to 1024.
    if (!value || *value < t.low || *value > t.high) {
        return std::string(named) + " must be a whole number from " + std::to_string(t.low) + " to " +
               std::to_string(t.high);
    }
    t.set(s, *value);
    return {};
}

// Applies one JSON config file; unknown members are an error so a typo is
// not silently the default.
void ApplyConfig(ServerSettings& s, const std::filesystem::path& file, std::string& error)
{
    auto parsed = Engine::JsonIO::ParseFile(file);
    if (!parsed || !parsed.value->is_object()) {
        error = "the config file " + file.string() + " is not a JSON object" +
                (parsed.error.empty() ? "" : ": " + parsed.error);
        return;
    }
    // Relative paths in the config are taken from the config file's own folder, not the working
    // directory: "db/x.db" in /etc/k/conf.json becomes /etc/k/db/x.db. An absolute path replaces
    // the base. Paths given as flags are used as they are.
    const auto base = file.parent_path();
    auto path = [&](const Engine::Json& v) { return base / v.get<std::string>(); };
    for (auto it = parsed.value->begin(); it != parsed.value->end() && error.empty(); ++it) {
        const std::string& k = it.key();
        const Engine::Json& v = *it;
        const bool text = v.is_string();
        // The type test is part of each match, so a known name with the wrong type, such as a
        // number for "address", falls through the chain and ends as a bad member.
        if (k == "address" && text) s.address = v.get<std::string>();
        else if (k == "database" && text) s.database = path(v);
        else if (k == "data" && text) s.dataFolder = path(v);
        else if (k == "events" && text) s.eventsFile = path(v);
        else if (k == "salt" && text) s.salt = v.get<std::string>();
        else if (k == "saltFile" && text) s.salt = ReadSaltFile(path(v), error);
        else if (k == "defaultName" && text) s.service.defaultName = v.get<std::string>();
        else if (k == "latestVersion" && text) s.service.latestVersion = v.get<std::string>();
        else if (k == "bannedWords" && v.is_array()) {
            // The list replaces the words set before it instead of adding to them; entries that
            // are not strings are skipped without an error.
            s.service.bannedWords.clear();
            for (const auto& w : v) {
                if (w.is_string()) s.service.bannedWords.push_back(w.get<std::string>());
            }
        } else if (const Tunable* t = FindTunable(k, &Tunable::member)) {
            // Fractions such as 8.0 are not integers here and are refused. The unsigned bound is
            // checked first because a value above the long long range would wrap to a negative
            // number in the conversion below.
            const bool whole =
                v.is_number_integer() && (!v.is_number_unsigned() || v.get<std::uint64_t>() <= 1ULL << 62);
            error = SetTunable(s, *t, whole ? std::optional(v.get<long long>()) : std::nullopt,
                               "the config file's \"" + k + "\"");
        } else {
            error = "the config file has a bad member \"" + k + "\"";
        }
    }
}

}  // namespace

std::string_view SettingsUsage()
{
    return "kodran-server [--config FILE] [--address IP] [--port N] [--database FILE] [--data FOLDER]\n"
           "              [--events FILE] [--salt-file FILE] [--port-file FILE] [--threads N]\n"
           "              [--max-body BYTES] [--max-depth N] [--backlog N] [--max-connections N]\n"
           "              [--keep-alive-requests N] [--request-timeout-ms MS] [--idle-timeout-ms MS]\n"
           "              [--write-timeout-ms MS] [--player-requests-per-minute N] [--max-score N]\n"
           "              [--registrations-per-device N] [--registrations-per-address N]\n"
           "              [--registration-window-seconds S]\n"
           "The limits from --backlog on are config file members too, named as their flags in\n"
           "camel case (\"backlog\", \"keepAliveRequests\", \"requestTimeoutMs\", ...).\n"
           "The signing salt comes from --salt-file, the config file (\"salt\" or \"saltFile\")\n"
           "or the environment variable KODRAN_SERVER_SALT.\n";
}

SettingsResult ParseServerSettings(const std::vector<std::string>& args, const char* environmentSalt)
{
    SettingsResult r;
    ServerSettings& s = r.settings;
    if (environmentSalt) {
        s.salt = environmentSalt;
    }
    // The config file first, wherever it stands, so that flags override it.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--config") {
            ApplyConfig(s, args[i + 1], r.error);
            if (!r.error.empty()) {
                return r;
            }
        }
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Tested before the value is asked for, since help takes none, and returned before the
        // salt check, so usage can be shown without a salt. A bad config file is still reported
        // first.
        if (flag == "--help" || flag == "-h") {
            r.help = true;
            return r;
        }
        if (i + 1 >= args.size()) {
            r.error = "missing value after " + flag;
            return r;
        }
        // Steps past the value so that the loop next lands on a flag. The config's value has to be
        // consumed in the same way, though the file was already applied above.
        const std::string& value = args[++i];
        if (flag == "--config") continue;
        if (flag == "--address") s.address = value;
        else if (flag == "--database") s.database = value;
        else if (flag == "--data") s.dataFolder = value;
        else if (flag == "--events") s.eventsFile = value;
        else if (flag == "--port-file") s.portFile = value;
        else if (flag == "--salt-file") s.salt = ReadSaltFile(value, r.error);
        else if (const Tunable* t = FindTunable(flag, &Tunable::flag)) {
            long long n = 0;
            r.error = SetTunable(s, *t, ToInt(value, n) ? std::optional(n) : std::nullopt, flag);
        } else r.error = "bad flag or value: " + flag;
        if (!r.error.empty()) {
            return r;
        }
    }
    if (s.salt.empty()) {
        r.error = "no signing salt: give --salt-file, \"salt\" in the config file or KODRAN_SERVER_SALT";
    }
    return r;
}

}  // namespace GameServer
