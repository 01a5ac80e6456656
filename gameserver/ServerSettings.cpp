#include "gameserver/ServerSettings.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace GameServer {

namespace {

// The numbers a config file and the flags may set, with the same bounds for
// both: a server with no worker threads never answers, and one whose body
// limit is below a signed request refuses them all.
struct NumberLimit {
    std::string_view configMember;
    std::string_view flag;
    long long min;
    long long max;
};
constexpr NumberLimit kPort{"port", "--port", 0, 65535};
constexpr NumberLimit kThreads{"threads", "--threads", 1, 1024};
constexpr NumberLimit kMaxBody{"maxBody", "--max-body", 1024, 1LL << 30};
constexpr NumberLimit kMaxDepth{"maxDepth", "--max-depth", 2, 64};

std::string MustBe(const NumberLimit& limit)
{
    return " must be a whole number from " + std::to_string(limit.min) + " to " + std::to_string(limit.max);
}

// The config member's value within its limit, or an error naming the member.
long long ConfigNumber(const Engine::Json& v, const NumberLimit& limit, std::string& error)
{
    if (v.is_number_integer()) {
        // Read as the widest type first: a huge value must not wrap into range.
        const bool inRange = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(limit.max)
                                                    : v.get<std::int64_t>() <= limit.max;
        const long long n = inRange ? v.get<long long>() : limit.max + 1;
        if (n >= limit.min && n <= limit.max) {
            return n;
        }
    }
    error = "the config file's \"" + std::string(limit.configMember) + "\"" + MustBe(limit);
    return limit.min;
}

bool ToInt(std::string_view text, long long& out)
{
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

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
    const auto base = file.parent_path();
    auto path = [&](const Engine::Json& v) { return base / v.get<std::string>(); };
    for (auto it = parsed.value->begin(); it != parsed.value->end() && error.empty(); ++it) {
        const std::string& k = it.key();
        const Engine::Json& v = *it;
        const bool text = v.is_string();
        if (k == "address" && text) s.address = v.get<std::string>();
        else if (k == "port") s.port = static_cast<int>(ConfigNumber(v, kPort, error));
        else if (k == "database" && text) s.database = path(v);
        else if (k == "data" && text) s.dataFolder = path(v);
        else if (k == "events" && text) s.eventsFile = path(v);
        else if (k == "salt" && text) s.salt = v.get<std::string>();
        else if (k == "saltFile" && text) s.salt = ReadSaltFile(path(v), error);
        else if (k == "threads") s.threads = static_cast<int>(ConfigNumber(v, kThreads, error));
        else if (k == "maxBody") s.maxBodyBytes = static_cast<std::size_t>(ConfigNumber(v, kMaxBody, error));
        else if (k == "maxDepth") s.maxPayloadDepth = static_cast<int>(ConfigNumber(v, kMaxDepth, error));
        else if (k == "defaultName" && text) s.service.defaultName = v.get<std::string>();
        else if (k == "latestVersion" && text) s.service.latestVersion = v.get<std::string>();
        else if (k == "bannedWords" && v.is_array()) {
            s.service.bannedWords.clear();
            for (const auto& w : v) {
                if (w.is_string()) s.service.bannedWords.push_back(w.get<std::string>());
            }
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
           "              [--max-body BYTES] [--max-depth N]\n"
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
        if (flag == "--help" || flag == "-h") {
            r.help = true;
            return r;
        }
        if (i + 1 >= args.size()) {
            r.error = "missing value after " + flag;
            return r;
        }
        const std::string& value = args[++i];
        const auto number = [&](const NumberLimit& limit) {
            long long n = 0;
            if (!ToInt(value, n) || n < limit.min || n > limit.max) {
                r.error = std::string(limit.flag) + MustBe(limit);
            }
            return n;
        };
        if (flag == "--config") continue;
        if (flag == "--address") s.address = value;
        else if (flag == "--port") s.port = static_cast<int>(number(kPort));
        else if (flag == "--database") s.database = value;
        else if (flag == "--data") s.dataFolder = value;
        else if (flag == "--events") s.eventsFile = value;
        else if (flag == "--port-file") s.portFile = value;
        else if (flag == "--salt-file") s.salt = ReadSaltFile(value, r.error);
        else if (flag == "--threads") s.threads = static_cast<int>(number(kThreads));
        else if (flag == "--max-body") s.maxBodyBytes = static_cast<std::size_t>(number(kMaxBody));
        else if (flag == "--max-depth") s.maxPayloadDepth = static_cast<int>(number(kMaxDepth));
        else r.error = "bad flag or value: " + flag;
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
