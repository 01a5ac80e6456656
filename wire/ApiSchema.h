/*
 * Holds the wire texts as constants grouped in nested structs, which serve only as scopes and are
 * not meant to be filled in. The scope matters, because the same short text can stand under
 * several names: "tp" and "ets" each appear at two levels of the request, and "dm", "pg" and "si"
 * appear in both requests and replies. The compiler catches a misspelt constant name, but it does
 * not notice two constants with equal text, so compare a new key with its neighbours.
 */
#pragma once
// The names that travel between the game and its server: endpoint paths,
// request member keys and reply keys. Both sides read them from here, so a
// renamed key breaks the build rather than the exchange. Plain constants:
// no state, any thread.

#include <string_view>

namespace Orvel::Api {

// Paths below the server's base address.
struct EndPointPaths {
    // Each path starts with a slash, so a base address put in front of it should not end in one,
    // or the joined address has two.
    static constexpr std::string_view DailyMissionGet = "/DailyMissions/Get";
    static constexpr std::string_view DailyMissionUpdate = "/DailyMissions/Update";
    static constexpr std::string_view DailyMissionReward = "/DailyMissions/Reward";
    static constexpr std::string_view AchievementsGetUserData = "/Achievements/GetUserData";
    static constexpr std::string_view AchievementsUpdate = "/Achievements/Update";
    static constexpr std::string_view AchievementsReward = "/Achievements/Reward";
    // The constant's name is not always the path's spelling: here the path has the plural
    // "GameScripts", while the events path below has the singular "Event". Copy the path from the
    // table instead of deriving it from the name.
    static constexpr std::string_view GameScriptExecute = "/GameScripts/Execute";
    static constexpr std::string_view EventsGetNextEvents = "/Event/GetNextEvents";
    static constexpr std::string_view GetTime = "/Util/GetTime";
    static constexpr std::string_view DataSync = "/Data/Sync";
    static constexpr std::string_view DataStatus = "/Data/Status";
    static constexpr std::string_view SessionCreate = "/Session/Create";
    static constexpr std::string_view SessionCheck = "/Session/Check";
    static constexpr std::string_view SessionKill = "/Session/Kill";
    static constexpr std::string_view PlayerRegister = "/Player/Register";
    static constexpr std::string_view PlayerUpdate = "/Player/Update";
    static constexpr std::string_view PlayerCheckName = "/Player/CheckName";
    // The path is just "/Player/Get"; the two lookups by Facebook id and by email have paths of
    // their own.
    static constexpr std::string_view PlayerGetPlayer = "/Player/Get";
    // Named with the player calls, but it lives under "/GameSession", as Challengers at the end of
    // the table does.
    static constexpr std::string_view PlayerGetOpponents = "/GameSession/GetOpponents";
    static constexpr std::string_view PlayerGetPlayerByFacebookId = "/Player/GetByFacebookId";
    static constexpr std::string_view PlayerGetPlayerByEmail = "/Player/GetByEmail";
    static constexpr std::string_view PlayerSearch = "/Player/Search";
    static constexpr std::string_view LeaderboardDaily = "/Leaderboard/Daily";
    static constexpr std::string_view LeaderboardWeekly = "/Leaderboard/Weekly";
    static constexpr std::string_view LeaderboardGlobal = "/Leaderboard/Global";
    static constexpr std::string_view LeaderboardFriends = "/Leaderboard/Friends";
    static constexpr std::string_view LeaderboardUpdateStats = "/Leaderboard/UpdateStats";
    static constexpr std::string_view RequestSend = "/Request/Send";
    static constexpr std::string_view RequestPending = "/Request/Pending";
    static constexpr std::string_view RequestRespond = "/Request/Respond";
    static constexpr std::string_view FriendGetAll = "/Friend/GetAll";
    static constexpr std::string_view FriendRemove = "/Friend/Remove";
    static constexpr std::string_view GameSettingsGet = "/GameSettings/Get";
    static constexpr std::string_view StatusVersion = "/Status/Version";
    static constexpr std::string_view Challengers = "/GameSession/GetChallengers";
};

namespace Schema {

// Request members. "cnt", "str" and "lc" are sent as written, outside this
// table, as the server has always read them.
struct APIRequest {
    static constexpr std::string_view ApplicationId = "aid";
    static constexpr std::string_view ApplicationVersion = "av";
    static constexpr std::string_view APIVersion = "api";
    static constexpr std::string_view SessionId = "si";
    // The player's own id carries a leading underscore, and "pid" further down is a separate key,
    // EventPlayerId. Swapping them compiles without complaint.
    static constexpr std::string_view PlayerId = "_id";
    // The three device keys differ by a letter or so: "di" is the id, "dt" the type and "dtk" the
    // token.
    static constexpr std::string_view DeviceId = "di";
    static constexpr std::string_view DeviceType = "dt";
    static constexpr std::string_view DeviceToken = "dtk";
    static constexpr std::string_view Email = "em";
    static constexpr std::string_view Password = "pwd";
    static constexpr std::string_view FacebookId = "fbid";
    static constexpr std::string_view FacebookToken = "fbtk";
    static constexpr std::string_view PhoneNumbers = "ph";
    // "nm" and "nms" are also the reply's Name and NameSuffix, so the name and its suffix keep the
    // same keys in both directions.
    static constexpr std::string_view PlayerName = "nm";
    static constexpr std::string_view PlayerNameSuffix = "nms";
    static constexpr std::string_view Wallet = "wlt";
    static constexpr std::string_view GameData = "gd";
    static constexpr std::string_view ItemsOwned = "io";
    static constexpr std::string_view ItemsUnlocked = "iu";
    static constexpr std::string_view Achievements = "ach";
    static constexpr std::string_view DailyMission = "dm";
    static constexpr std::string_view ItemsEquipped = "eq";
    // The paging keys "pg" and "rp" come back unchanged in ResultFields, where "rp" is called
    // ResultsPerPage.
    static constexpr std::string_view PageNumber = "pg";
    static constexpr std::string_view RecordsPerPage = "rp";
    static constexpr std::string_view RequestType = "tp";
    // One letter away from SessionId's "si"; the two are different members.
    static constexpr std::string_view SenderId = "sid";
    static constexpr std::string_view SenderEquipped = "seq";
    static constexpr std::string_view SenderAvatarURL = "sav";
    static constexpr std::string_view ReceiverId = "rid";
    static constexpr std::string_view Data = "data";
    static constexpr std::string_view Signature = "sg";
    // Misspelt on the server too; it must stay so.
    static constexpr std::string_view IsPush = "psuh";
    // Spelt out in full, unlike the reply envelope's Message, which is "msg". One constant cannot
    // stand in for the other.
    static constexpr std::string_view PushMessage = "message";
    static constexpr std::string_view ExpiryTime = "ets";
    static constexpr std::string_view Action = "action";
    static constexpr std::string_view FriendId = "fid";
    static constexpr std::string_view SyncVersion = "lbl";
    // Not the same key as the "cnt" that is sent outside this table.
    static constexpr std::string_view Count = "ct";
    static constexpr std::string_view EventPlayerId = "pid";
    static constexpr std::string_view ScriptType = "st";
    static constexpr std::string_view ScriptParameters = "sp";

    // The two members differ in case, Coins and diamonds, so code has to name the second in lower
    // case.
    struct WalletFields {
        static constexpr std::string_view Coins = "coins";
        static constexpr std::string_view diamonds = "diamonds";
    };
    // TotalRaces and TotalTrophies share "tr": no request sends either.
    struct GameDataFields {
        // A JSON object keeps one value per key. Setting both "tr" members by key on one object
        // would leave only the later value, so one of them needs a new text on both sides before
        // the two can be sent together.
        static constexpr std::string_view TotalRaces = "tr";
        static constexpr std::string_view TotalWins = "win";
        static constexpr std::string_view TotalHits = "hit";
        static constexpr std::string_view TotalDeaths = "dth";
        static constexpr std::string_view TotalTrophies = "tr";
    };
    // Type and ExpiryTimeStamp have the same texts as RequestType and ExpiryTime above. They stay
    // apart only while an item's members sit in an object of their own and not beside the
    // request's members.
    struct ItemsOwnedFields {
        static constexpr std::string_view Id = "id";
        static constexpr std::string_view Type = "tp";
        static constexpr std::string_view ExpiryTimeStamp = "ets";
    };
    struct PushMessageFields {
        static constexpr std::string_view Title = "ctitle";
        static constexpr std::string_view Text = "ctext";
        static constexpr std::string_view GroupKey = "gkey";
        static constexpr std::string_view GroupDescription = "gdesc";
    };
};

// The envelope's keys and the members that replies carry inside "result".
struct APIResponse {
    // APIResponse.cpp writes and reads the envelope through these three constants. A reader that
    // finds no "error" takes the reply as a success, so if the two sides were built with different
    // texts here, a failure would pass for a success.
    static constexpr std::string_view Error = "error";
    static constexpr std::string_view Message = "msg";
    static constexpr std::string_view Result = "result";

    // These are looked up in the object that APIResponse::Result() returns, not in Document(),
    // where they would sit one level too high.
    struct ResultFields {
        static constexpr std::string_view DailyMission = "dm";
        // Three short keys are easy to mix up: "sts" here, "et" for EndTime just below, and the
        // request's "ets" for ExpiryTime.
        static constexpr std::string_view ServerTimeStamp = "sts";
        static constexpr std::string_view EndTime = "et";
        static constexpr std::string_view Rewards = "rw";
        static constexpr std::string_view Created = "created";
        static constexpr std::string_view Updated = "updated";
        static constexpr std::string_view Player = "player";
        static constexpr std::string_view Items = "items";
        static constexpr std::string_view Page = "pg";
        static constexpr std::string_view ResultsPerPage = "rp";
        static constexpr std::string_view Leaderboard = "lb";
        static constexpr std::string_view Data = "data";
        static constexpr std::string_view Available = "available";
        static constexpr std::string_view Banned = "banned";
        static constexpr std::string_view Name = "nm";
        static constexpr std::string_view NameSuffix = "nms";
        static constexpr std::string_view SessionId = "si";
        static constexpr std::string_view Challengers = "challengers";
        static constexpr std::string_view Events = "events";
    };
};

}  // namespace Schema
}  // namespace Orvel::Api
