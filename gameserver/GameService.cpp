/*
 * Answers the game's endpoints by turning a JSON payload into store calls and their outcome into
 * an envelope. Post picks a handler by path; handlers that act for one player go through Owned
 * first, or hand the id and device to the store with the write. New values are checked before a
 * record is changed, then FillColumns copies the board columns out of the document, and the store
 * is written last. Scores come in per day through UpdateStats and go out through Board and
 * Challengers. Time is read from one clock, which DayKey turns into the bounds of both reads and
 * writes.
 */
#include "gameserver/GameService.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>

#include <openssl/rand.h>

#include "gameserver/DocumentRules.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Digest.h"
#include "wire/ApiSchema.h"

namespace GameServer {

namespace {

using Engine::Json;
using Orvel::Api::APIResponse;
using Orvel::Api::EndPointPaths;
using Req = Orvel::Api::Schema::APIRequest;
using Res = Orvel::Api::Schema::APIResponse::ResultFields;

// Read limits in bytes for the payload's texts. Text treats a longer value as if it were missing,
// so a handler sees no difference between the two.
constexpr std::size_t kMaxIdBytes = 64;
constexpr std::size_t kMaxDeviceBytes = 128;
constexpr std::size_t kMaxNameBytes = 32;
constexpr std::size_t kMaxTextBytes = 256;
// UpdateStats takes four times this many members, 800 days, in one request.
constexpr std::size_t kMaxMembers = 200;

// A member that is missing, not a text or longer than maxBytes gives nothing; a long value is not
// cut. An empty text is a value, so callers that need content test for that themselves.
std::optional<std::string> Text(const Json& p, std::string_view key, std::size_t maxBytes = kMaxTextBytes)
{
    auto it = p.find(key);
    if (it == p.end() || !it->is_string()) {
        return std::nullopt;
    }
    const auto& s = it->get_ref<const std::string&>();
    if (s.size() > maxBytes) {
        return std::nullopt;
    }
    return s;
}

// Missing and non-integer members both give nothing, which lets callers put their default in with
// value_or.
std::optional<std::int64_t> Int(const Json& p, std::string_view key)
{
    auto it = p.find(key);
    if (it == p.end()) {
        return std::nullopt;
    }
    return IntegerOf(*it);
}

// A text member the client may leave out: absent and null read as empty,
// any other type as nothing.
std::optional<std::string> LooseText(const Json& p, std::string_view key)
{
    auto it = p.find(key);
    if (it == p.end() || it->is_null()) {
        return std::string();
    }
    if (!it->is_string()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

// What the client is told when a value of its request cannot be stored.
APIResponse Refused(std::string_view problem)
{
    Engine::Debug::LogWarning("[GameServer] refused " + std::string(problem));
    return APIResponse::Failure("Refused " + std::string(problem));
}

// An envelope with a message but no error: the name check's "banned" answer
// must reach the client's reader, which ignores results of error replies.
APIResponse SuccessSaying(Json result, std::string message)
{
    Json doc = Json::object();
    doc["error"] = false;
    doc["msg"] = std::move(message);
    doc["result"] = std::move(result);
    return APIResponse(std::move(doc));
}

// Turns a failed store call into the text the client gets. Ok leaves the switch together with
// Failed and would read as a server error, so callers test for success before they come here.
APIResponse Refusal(StoreStatus status)
{
    switch (status) {
    case StoreStatus::NotFound: return APIResponse::Failure("Unknown player");
    case StoreStatus::WrongDevice: return APIResponse::Failure("Player belongs to another device");
    case StoreStatus::DeviceLimit:
        return APIResponse::Failure("Too many registrations from this device; try again later");
    case StoreStatus::AddressLimit:
        return APIResponse::Failure("Too many registrations from this network address; try again later");
    case StoreStatus::Failed:
    case StoreStatus::Ok: break;
    }
    return APIResponse::Failure("Server error");
}

// Random bytes written as hex text. A failed draw gives an empty text rather than a weaker id,
// because an id works as a credential; Register tests for it before it builds the record.
std::string NewPlayerId()
{
    unsigned char bytes[12];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        return {};
    }
    return Engine::HexText(bytes, sizeof bytes);
}

// One text from the document's "eq" object. It is empty when that object is missing or of another
// type, and when the member is no text or exceeds the default limit of Text.
std::string Equipped(const Json& doc, std::string_view member)
{
    auto eq = doc.find("eq");
    if (eq == doc.end() || !eq->is_object()) {
        return {};
    }
    return Text(*eq, member).value_or("");
}

// The columns the boards read, from the document. The board's score is not
// among them: it comes from the day statistics alone, since the document's
// "pts" is a distance and a document carries no run.
void FillColumns(PlayerRecord& r)
{
    // A member that cannot be read empties its column, so the columns follow the document both
    // ways. Callers run this after their last change to the document and before the store call, or
    // the boards would show the old values.
    r.name = Text(r.doc, "nm").value_or("");
    r.facebookId = Text(r.doc, "fbid").value_or("");
    r.outfit = Equipped(r.doc, "out");
    r.board = Equipped(r.doc, "brd");
}

// The first problem of the document parts a request carries; a part that is
// missing or null is one the client could not fill, and is kept as stored.
std::string PartsProblem(const Json& p, std::int64_t maxScore)
{
    // Parts are checked in this fixed order and the first problem ends the search, so a request
    // with a bad wallet and bad items hears about the wallet.
    for (std::string_view key : {Req::Wallet, Req::GameData, Req::ItemsOwned, Req::ItemsEquipped}) {
        auto it = p.find(key);
        if (it == p.end() || it->is_null()) {
            continue;
        }
        std::string problem = key == Req::Wallet     ? WalletProblem(*it)
                              : key == Req::GameData ? GameDataProblem(*it, maxScore)
                              : key == Req::ItemsOwned ? OwnedItemsProblem(*it)
                                                       : EquippedProblem(*it);
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

// The texts beside the document that the player's rows may show.
std::string ContactProblem(const Json& p)
{
    // Absent and null members arrive as empty texts, which the shape checks accept; leaving both
    // out is therefore no problem.
    const auto email = LooseText(p, Req::Email);
    const auto facebookId = LooseText(p, Req::FacebookId);
    if (!email) {
        return "em: a text is expected";
    }
    if (!facebookId) {
        return "fbid: a text is expected";
    }
    if (auto problem = EmailProblem(*email); !problem.empty()) {
        return problem;
    }
    return FacebookIdProblem(*facebookId);
}

// Builds one row of a board answer. The id goes out just to a caller that sent the same id, so it
// tells that caller nothing new; an empty requester matches no row.
Json BoardRowJson(const BoardRow& row, std::string_view requester)
{
    Json j = Json::object();
    j["nm"] = row.name;
    j["nms"] = row.suffix;
    j["gd"] = Json{{"pts", row.score}};
    j["eq"] = Json{{"out", row.outfit}, {"brd", row.board}};
    j["fbid"] = row.facebookId;
    // Ids are the only credential besides the device: other rows never carry one.
    j["id"] = (!requester.empty() && row.id == requester) ? row.id : std::string();
    return j;
}

// Checks the form alone: eight digits. The fixed width is what lets UpdateStats compare keys as
// plain text and still get date order.
bool IsDayKey(std::string_view key)
{
    return key.size() == 8 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The clock used when the constructor is given none.
std::int64_t SystemNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

constexpr std::int64_t kDay = 86400;

}  // namespace

// Storage and config files are held by reference and must outlive the service; settings and clock
// are its own. An empty clock is replaced by SystemNow, so clock_ can be called without a test.
GameService::GameService(Storage& storage, const ConfigFiles& files, ServiceSettings settings, Clock clock)
    : storage_(storage), files_(files), settings_(std::move(settings)), clock_(clock ? std::move(clock) : SystemNow)
{
}

// tm_year counts from 1900 and tm_mon from 0, hence the additions: 86400 seconds is 2 January 1970
// and gives "19700102". gmtime_r fills the local tm, so concurrent calls share nothing.
std::string GameService::DayKey(std::int64_t unixSeconds)
{
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    // The widths in the format are minimums, not limits, so the buffer has room for more than
    // eight digits.
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return text;
}

APIResponse GameService::Post(std::string_view path, const Json& p, std::string_view address) const
{
    // The handlers call find on the payload straight away, so anything but an object has to stop
    // here.
    if (!p.is_object()) {
        return APIResponse::Failure("Bad payload");
    }
    if (path == EndPointPaths::PlayerRegister) return Register(p, address);
    if (path == EndPointPaths::PlayerUpdate) return Update(p);
    if (path == EndPointPaths::PlayerCheckName) return CheckName(p);
    if (path == EndPointPaths::PlayerGetPlayer) return GetPlayer(p);
    // The four boards share one handler, which looks at the path again to choose its rows.
    if (path == EndPointPaths::LeaderboardGlobal || path == EndPointPaths::LeaderboardWeekly ||
        path == EndPointPaths::LeaderboardDaily || path == EndPointPaths::LeaderboardFriends) {
        return Board(path, p);
    }
    if (path == EndPointPaths::LeaderboardUpdateStats) return UpdateStats(p);
    if (path == EndPointPaths::Challengers) return Challengers(p);
    if (path == EndPointPaths::EventsGetNextEvents) return Events(p);
    if (path == EndPointPaths::DataStatus) return Status();
    if (path == EndPointPaths::DataSync) return Sync(p);
    return APIResponse::Failure("Not supported");
}

APIResponse GameService::GetTime() const { return APIResponse::Success(Json{{Res::ServerTimeStamp, clock_()}}); }

APIResponse GameService::Version() const { return APIResponse::Success(Json{{"vr", settings_.latestVersion}}); }

Stored<PlayerRecord> GameService::Owned(const Json& p) const
{
    // An id or device that is missing, empty or too long is answered as an unknown player, without
    // asking the store.
    const auto id = Text(p, Req::PlayerId, kMaxIdBytes);
    const auto device = Text(p, Req::DeviceId, kMaxDeviceBytes);
    if (!id || id->empty() || !device || device->empty()) {
        return {std::nullopt, StoreStatus::NotFound};
    }
    auto player = storage_.LoadPlayer(*id);
    // The device is compared only after a successful load; a failed load passes through with the
    // store's own status.
    if (player && player.value->deviceId != *device) {
        return {std::nullopt, StoreStatus::WrongDevice};
    }
    return player;
}

std::string GameService::NameRefusal(std::string_view name) const
{
    // The shape is checked first, so the banned words are searched only in names that could
    // otherwise be shown.
    if (auto problem = NameProblem(name); !problem.empty()) {
        return problem;
    }
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const std::string& word : settings_.bannedWords) {
        // A fragment matches anywhere in the lowered name: "bad" refuses "SuperBadger". An empty
        // fragment would be found in every name, so it is skipped.
        if (!word.empty() && lower.find(word) != std::string::npos) {
            return "This name is not allowed";
        }
    }
    return {};
}

// Checks device, device type, contact texts and game data in that order and keeps the first
// problem; then draws an id, builds the document and lets the store create the player within the
// registration limits. Wallet, items and name in the request are not read: a new player starts
// with empty ones and the default name.
APIResponse GameService::Register(const Json& p, std::string_view address) const
{
    const auto device = Text(p, Req::DeviceId, kMaxDeviceBytes);
    if (!device || device->empty()) {
        return APIResponse::Failure("Missing device id");
    }
    const auto deviceType = LooseText(p, Req::DeviceType);
    std::string problem = DeviceIdProblem(*device);
    if (problem.empty()) {
        problem = deviceType ? DeviceTypeProblem(*deviceType) : "dt: a text is expected";
    }
    if (problem.empty()) {
        problem = ContactProblem(p);
    }
    // The game registers with its default game data; a new player has run
    // nowhere yet, whatever the request claims about its distance.
    Json gd = Json::object();
    // Checked only while nothing else is wrong, so an earlier problem is not replaced by a later
    // one. Absent or null game data leaves the empty object.
    if (auto it = p.find(Req::GameData); problem.empty() && it != p.end() && !it->is_null()) {
        problem = GameDataProblem(*it, settings_.maxScore);
        gd = *it;
    }
    if (!problem.empty()) {
        return Refused(problem);
    }
    // Must stay below the refusal: until then gd may hold a value that failed its check, and one
    // that is not an object cannot take a member.
    gd["pts"] = 0;
    // From here deviceType holds a value, since a wrong type was refused above; the document below
    // reads it without a test.
    PlayerRecord r;
    r.id = NewPlayerId();
    if (r.id.empty()) {
        return APIResponse::Failure("Server error");
    }
    r.deviceId = *device;
    r.address = address;
    r.created = clock_();
    // The Facebook token is not kept: the server never calls Facebook.
    r.doc = Json{{"_id", r.id},
                 {"nm", settings_.defaultName},
                 {"nms", 0},
                 {"di", r.deviceId},
                 {"dt", *deviceType},
                 {"em", LooseText(p, Req::Email).value_or("")},
                 {"fbid", LooseText(p, Req::FacebookId).value_or("")},
                 {"ph", Json::array()},
                 {"wlt", Json::object()},
                 {"gd", std::move(gd)},
                 {"io", Json::array()},
                 {"eq", Json::object()}};
    FillColumns(r);
    // The window starts this many seconds before the new record's creation: created at 1700003600
    // with the default 3600, it starts at 1700000000.
    const RegistrationLimits limits{r.created - settings_.registrationWindowSeconds, settings_.registrationsPerDevice,
                                    settings_.registrationsPerAddress};
    auto stored = storage_.CreatePlayer(r, limits);
    if (!stored) {
        return Refusal(stored.status);
    }
    // Sends the document the store returned, not the one built here.
    return APIResponse::Success(Json{{Res::Created, true}, {Res::Player, stored.value->doc}});
}

// Serves two requests on one path. A payload with none of the four document parts is a rename and
// goes on to UpdateName; naming one of them, even as null, makes it a document update. Both start
// from the stored record, so members the request does not mention survive.
APIResponse GameService::Update(const Json& p) const
{
    auto owned = Owned(p);
    if (!owned) {
        return Refusal(owned.status);
    }
    PlayerRecord r = std::move(*owned.value);
    // The name form carries none of the document's parts.
    const bool documentForm = p.contains(Req::Wallet) || p.contains(Req::GameData) || p.contains(Req::ItemsOwned) ||
                              p.contains(Req::ItemsEquipped);
    if (!documentForm) {
        // The read limit is four times the name limit, 128 bytes, so that a name of 40 bytes
        // reaches NameRefusal and is refused for its real reason instead of as "Missing name".
        const auto name = Text(p, Req::PlayerName, kMaxNameBytes * 4);
        const std::string problem = name ? NameRefusal(*name) : std::string("Missing name");
        if (!problem.empty()) {
            return APIResponse::Failure(problem);
        }
        r.doc["nm"] = *name;
        return UpdateName(p, std::move(r));
    }
    // The whole document or nothing: a refusal names what it refused, and
    // the stored document stays as it was. The name the player already has
    // is no change, so one taken under older rules never blocks progress.
    const auto name = LooseText(p, Req::PlayerName);
    std::string problem;
    if (!name) {
        problem = "nm: a text is expected";
    } else if (!name->empty() && *name != r.name) {
        if (auto refusal = NameRefusal(*name); !refusal.empty()) {
            problem = "nm: " + refusal;
        }
    }
    // The remaining checks run only while no problem is known; nothing in r has been changed yet.
    if (problem.empty()) {
        problem = PartsProblem(p, settings_.maxScore);
    }
    if (problem.empty()) {
        problem = ContactProblem(p);
    }
    if (!problem.empty()) {
        return Refused(problem);
    }
    // An empty name, which is also how an absent one reads, keeps the stored name.
    if (!name->empty()) {
        r.doc["nm"] = *name;
    }
    // A part replaces the stored one whole, with no merging: members the client leaves out of its
    // wallet are gone from the document afterwards.
    for (std::string_view key : {Req::Wallet, Req::GameData, Req::ItemsOwned, Req::ItemsEquipped}) {
        if (auto it = p.find(key); it != p.end() && !it->is_null()) {
            r.doc[std::string(key)] = *it;
        }
    }
    // An empty text clears the stored value, while null or absent keeps it. Other types were
    // refused by ContactProblem.
    for (std::string_view key : {Req::Email, Req::FacebookId}) {
        if (auto it = p.find(key); it != p.end() && it->is_string()) {
            r.doc[std::string(key)] = *it;
        }
    }
    FillColumns(r);
    auto stored = storage_.UpdatePlayer(r);
    if (!stored) {
        return Refusal(stored.status);
    }
    // The client reads the document back only in its text form.
    return APIResponse::Success(
        Json{{Res::Updated, true}, {Res::Player, Engine::JsonIO::Dump(stored.value->doc)}});
}

// Finishes a rename that Update has already checked and written into the document. The answer
// carries the name and suffix from the stored record, not the whole document.
APIResponse GameService::UpdateName(const Json&, PlayerRecord r) const
{
    FillColumns(r);
    auto stored = storage_.UpdatePlayer(r);
    if (!stored) {
        return Refusal(stored.status);
    }
    return APIResponse::Success(
        Json{{Res::Updated, true}, {Res::Player, Json{{"nm", stored.value->name}, {"nms", stored.value->suffix}}}});
}

APIResponse GameService::CheckName(const Json& p) const
{
    auto owned = Owned(p);
    if (!owned) {
        return Refusal(owned.status);
    }
    const auto name = Text(p, Req::PlayerName, kMaxNameBytes * 4);
    if (!name) {
        return APIResponse::Failure("Missing name");
    }
    // Every reason NameRefusal gives, a bad character as much as a banned word, is reported as
    // banned in a success envelope, with the reason as its message.
    if (auto problem = NameRefusal(*name); !problem.empty()) {
        return SuccessSaying(Json{{Res::Available, false}, {Res::Banned, true}, {Res::NameSuffix, 0}}, problem);
    }
    auto use = storage_.CheckName(*name, owned.value->id);
    if (!use) {
        return Refusal(use.status);
    }
    return APIResponse::Success(
        Json{{Res::Available, !use.value->taken}, {Res::Banned, false}, {Res::NameSuffix, use.value->nextSuffix}});
}

// Sends the document as a JSON object, where Update sends it as text.
APIResponse GameService::GetPlayer(const Json& p) const
{
    auto owned = Owned(p);
    if (!owned) {
        return Refusal(owned.status);
    }
    return APIResponse::Success(Json{{Res::Player, owned.value->doc}});
}

APIResponse GameService::Board(std::string_view path, const Json& p) const
{
    // A missing or non-integer page reads as 1, and so does one below 1. Rows per page default to
    // 50 and are held between 1 and the setting; page 3 of 50 rows gives offset 100 and limit 50.
    const std::int64_t page = std::max<std::int64_t>(1, Int(p, Req::PageNumber).value_or(1));
    const std::int64_t perPage =
        std::clamp<std::int64_t>(Int(p, Req::RecordsPerPage).value_or(50), 1, settings_.maxRowsPerPage);
    const std::string requester = Text(p, Req::PlayerId, kMaxIdBytes).value_or("");
    // Far pages are empty anyway; the cap keeps the offset arithmetic small.
    const int offset = static_cast<int>(std::min<std::int64_t>((page - 1) * perPage, 1'000'000));
    const int limit = static_cast<int>(perPage);

    Stored<std::vector<BoardRow>> rows;
    if (path == EndPointPaths::LeaderboardGlobal) {
        rows = storage_.TopAllTime(offset, limit);
    } else if (path == EndPointPaths::LeaderboardFriends) {
        // No social graph is kept here: the friends board is the player alone.
        rows = {std::vector<BoardRow>{}, StoreStatus::Ok};
        // A failed ownership check or row lookup leaves the board empty instead of refusing,
        // because rows already has status Ok. The single row belongs to page 1.
        auto owned = Owned(p);
        if (owned && page == 1) {
            if (auto row = storage_.RowOf(owned.value->id)) {
                rows.value->push_back(*row.value);
            }
        }
    } else {
        // Day keys are the client's local dates: a day from one UTC day ahead
        // to the window's start covers every time zone.
        const std::int64_t now = clock_();
        // On 10 March 2024 UTC the daily board asks for "20240309" to "20240311", and the weekly
        // one starts at "20240303".
        const int span = path == EndPointPaths::LeaderboardDaily ? 1 : 7;
        rows = storage_.TopDays(DayKey(now - span * kDay), DayKey(now + kDay), offset, limit);
    }
    if (!rows) {
        return Refusal(rows.status);
    }
    Json lb = Json::array();
    for (const BoardRow& row : *rows.value) {
        lb.push_back(BoardRowJson(row, requester));
    }
    // Echoes the corrected paging, not what was asked: a request for 500 rows is told 100 under
    // the default setting.
    Json result = Json::object();
    result[std::string(Res::Page)] = page;
    result[std::string(Res::ResultsPerPage)] = perPage;
    result[std::string(Res::Leaderboard)] = std::move(lb);  // a page of rows is not copied
    return APIResponse::Success(std::move(result));
}

// Each member of the payload's game data is one day, keyed by date. All days are checked before
// the store is called, so one bad day refuses the whole request, even a day outside the kept
// window.
APIResponse GameService::UpdateStats(const Json& p) const
{
    const auto id = Text(p, Req::PlayerId, kMaxIdBytes);
    const auto device = Text(p, Req::DeviceId, kMaxDeviceBytes);
    auto gd = p.find(Req::GameData);
    if (!id || !device || gd == p.end() || !gd->is_object() || gd->size() > 4 * static_cast<std::size_t>(kMaxMembers)) {
        return APIResponse::Failure("Bad statistics");
    }
    const std::int64_t now = clock_();
    // With 31 kept days, 10 March 2024 UTC accepts "20240208" to "20240311", both ends included.
    // The extra day ahead is for clients whose local date is already tomorrow.
    const std::string oldest = DayKey(now - settings_.keptDays * kDay);
    const std::string newest = DayKey(now + kDay);
    std::vector<DayStat> days;
    for (auto it = gd->begin(); it != gd->end(); ++it) {
        if (!IsDayKey(it.key()) || !it->is_object()) {
            return APIResponse::Failure("Bad statistics");
        }
        // A day is a game-data object whose "pts" is that day's best score.
        if (auto problem = GameDataProblem(*it, settings_.maxScore, "gd." + it.key()); !problem.empty()) {
            return Refused(problem);
        }
        // Out of the window: accepted, so the client prunes it, but not kept.
        if (it.key() < oldest || it.key() > newest) {
            continue;
        }
        // A day without one of these members counts 0 for it.
        days.push_back({it.key(), Int(*it, "pts").value_or(0), Int(*it, "dth").value_or(0)});
    }
    // Owned is not called on this path: the store gets id and device along with the days, and its
    // status decides the answer. An empty list is sent too.
    const StoreStatus status = storage_.UpsertDays(*id, *device, days);
    if (status != StoreStatus::Ok) {
        return Refusal(status);
    }
    return APIResponse::Success(Json{{Res::Updated, true}});
}

APIResponse GameService::Challengers(const Json& p) const
{
    // Ownership comes first because the search starts from the best score in the player's own
    // record.
    auto owned = Owned(p);
    if (!owned) {
        return Refusal(owned.status);
    }
    auto rows = storage_.Above(owned.value->best, owned.value->id, settings_.challengers);
    if (!rows) {
        return Refusal(rows.status);
    }
    Json challengers = Json::object();
    // Raised before use, so the members are "c1", "c2" and so on, in the order the store gave the
    // rows.
    int n = 0;
    for (const BoardRow& row : *rows.value) {
        // Member names are opaque: a player id here would hand out credentials.
        challengers["c" + std::to_string(++n)] = Json{{"nm", row.name},
                                                      {"nms", row.suffix},
                                                      {"sc", row.score},
                                                      {"gd", Json{{"pts", row.score}}},
                                                      {"eq", Json{{"out", row.outfit}, {"brd", row.board}}},
                                                      {"pc", ""}};
    }
    return APIResponse::Success(Json{{Res::Challengers, std::move(challengers)}});
}

APIResponse GameService::Events(const Json& p) const
{
    // A missing count means the maximum. With the default of 50, a count of 200 becomes 50 and -3
    // becomes 0.
    const int count = static_cast<int>(std::clamp<std::int64_t>(Int(p, Req::Count).value_or(settings_.maxEvents), 0,
                                                                settings_.maxEvents));
    auto events = storage_.NextEvents(clock_(), count);
    if (!events) {
        return Refusal(events.status);
    }
    Json list = Json::array();
    // The whole event document goes out, with whatever members it has besides its id and times.
    for (const LiveEvent& e : *events.value) {
        list.push_back(e.doc);
    }
    return APIResponse::Success(Json{{Res::Events, std::move(list)}});
}

APIResponse GameService::Status() const { return APIResponse::Success(files_.Status()); }

APIResponse GameService::Sync(const Json& p) const
{
    // The request type is the key of the config document; a missing or overlong key is answered
    // like an unknown one.
    const auto key = Text(p, Req::RequestType, kMaxIdBytes);
    const Json* doc = key ? files_.Document(*key) : nullptr;
    if (!doc) {
        return APIResponse::Failure("Unknown file");
    }
    return APIResponse::Success(*doc);
}

}  // namespace GameServer
