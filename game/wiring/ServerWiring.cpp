/*
 * Decides at start-up whether the game plays online and, if so, connects the profile, run, splash
 * and settings screen to the server. Install reads the built-in settings, lets a given address
 * replace theirs and applies them; only then does it set up the background sync with its checks
 * and reloads and fill the service slots. When it returns false it has filled none of them, which
 * is offline play. g_online keeps the outcome for Online and for FillNameSeams, which turns the
 * server's answers about a name into the replies one settings screen expects.
 */
#include "game/wiring/ServerWiring.h"

#include "ads/AdManager.h"
#include "analytics/AnalyticsManager.h"
#include "economy/boards/UpgradeConfigManager.h"
#include "economy/rewards/SpinRewardsManager.h"
#include "economy/store/Store.h"
#include "missions/level/MissionEnemyManager.h"
#include "missions/level/MissionManager.h"
#include "profile/GameSettingsManager.h"
#include "profile/GameStats.h"
#include "profile/HighScoreServices.h"
#include "profile/ProfileServices.h"
#include "run/RunServices.h"
#include "run/controller/GameManager.h"
#include "run/track/LevelPatternFiles.h"
#include "server/BackgroundSync.h"
#include "server/QuormKodranTarvoApi.h"
#include "server/ServerRunWiring.h"
#include "server/ServerSettings.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/settings/SettingsScript.h"
#include "ui/frontend/splash/SplashScript.h"
#include "world/PickupConfigManager.h"
#include "world/PickupLocationManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"

#include <utility>

namespace ServerWiring {

namespace {

using Orvel::Api::BackgroundSync;
using Orvel::Api::QuormKodranTarvoApi;
using Orvel::Api::ServerSettings;
using Json = Engine::Json;

// False until Install has applied settings with a server address; a later Install that fails turns
// it off again.
bool g_online = false;

// The server settings come from the game settings as built in, never from a
// synced copy: a server must not be able to move the game to another server.
std::optional<Json> BuiltInSettingsRecord()
{
    const auto text = Engine::Resources::LoadText(GameSettingsJSONFields::JSONFileName);
    if (!text) {
        return std::nullopt;
    }
    auto parsed = Engine::JsonIO::Parse(*text);
    if (!parsed || !parsed.value->is_object()) {
        return std::nullopt;
    }
    const auto list = parsed.value->find(GameSettingsJSONFields::RootKey);
    // The settings are the first object in the list under the root key. Each other shape, an empty
    // list included, counts as no record.
    if (list == parsed.value->end() || !list->is_array() || list->empty() || !(*list)[0].is_object()) {
        return std::nullopt;
    }
    // Returned as a copy, since the parsed document ends with this function.
    return (*list)[0];
}

// Returns what is wrong, or an empty text when the document passes. {"analytics": []} passes,
// {"analytics": {}} gives "analytics" is not a list, and {"analytics": [1]} is refused for its
// entry.
std::string ListOfObjects(const Json& document, const std::string& key)
{
    const auto it = document.find(key);
    if (it == document.end() || !it->is_array()) {
        return "\"" + key + "\" is not a list";
    }
    for (const Json& item : *it) {
        if (!item.is_object()) {
            return "\"" + key + "\" holds an entry that is not an object";
        }
    }
    return {};
}

void WatchConfigurations()
{
    auto& sync = BackgroundSync::services();
    // Refreshed at once: the missions the home and the run show, the store's
    // rows and prices, and the draws of the next spin or box.
    BackgroundSync::WatchConfiguration<Orvel::QuormKodran::Missions::MissionManager>("luamission", true);
    BackgroundSync::WatchConfiguration<Orvel::Store>("store", true);
    BackgroundSync::WatchConfiguration<SpinRewardsManager>("spinrewards", true);
    // Read again at the next launch; checked now so a broken copy is never
    // written over a good one.
    BackgroundSync::WatchConfiguration<UpgradeConfigManager>("upgradeconfig", false);
    BackgroundSync::WatchConfiguration<GameSettingsManager>("gamesettings", false);
    BackgroundSync::WatchConfiguration<Orvel::QuormKodran::Missions::MissionEnemyManager>("me", false);
    BackgroundSync::WatchConfiguration<PickupConfigManager>("pickups", false);
    BackgroundSync::WatchConfiguration<PickupLocationManager>("pickuplocs", false);
    // Held to the shape every list document has, so their readers never meet worse.
    for (const char* key : {"adconfigsettings", "analytics"}) {
        sync.checks[key] = [key = std::string(key)](const Json& document) { return ListOfObjects(document, key); };
    }
    // Read as an object under its key; anything else would read as no script.
    sync.checks["event_script"] = [](const Json& document) -> std::string {
        // Follows the same convention as the other checks: an empty text accepts the document.
        const auto it = document.find("event_script");
        return it != document.end() && it->is_object() ? "" : "\"event_script\" is not an object";
    };
    for (const auto& entry : Orvel::Api::kSyncTable) {
        if (entry.IsLevelPattern()) {
            // Each level pattern gets a check with its own copy of the key, because the check runs
            // long after this loop has ended.
            sync.checks[std::string(entry.key)] = [key = std::string(entry.key)](const Json& document) {
                return LevelPatternFiles::Validate(document, key);
            };
        }
    }
    // A new ad configuration: networks it newly names get their wrapper.
    sync.reloads["adconfigsettings"] = [] {
        Orvel::Ads::AdManager::Instance()->Refresh();
        Orvel::Ads::AdManager::RefreshProviderList();
        return true;
    };
    // Reads the flag at each call, so the sync sees whether an ad is up at that moment.
    sync.isShowingAd = [] { return Orvel::Ads::AdManager::isShowingAd.load(); };
}

void FillFacadeServices()
{
    auto& facade = QuormKodranTarvoApi::services();
    facade.playerNameChanged = [](std::string_view name) {
        if (GameManager* manager = GameManager::instance) {
            // The name stands in both the lifetime and the per-run record, and either may be
            // absent. Without a GameManager there is nothing to change here.
            for (GameStats* stats : {manager->TotalStats.get(), manager->PlayerGameStats.get()}) {
                if (stats) {
                    stats->player_name = std::string(name);
                }
            }
        }
    };
    facade.setAnalyticsUserId = [](std::string_view playerId) {
        Orvel::Analytics::AnalyticsManager::SetUserId(playerId);
    };
}

}  // namespace

// Returns whether the game is online. The given address, when there is one, wins over the built-in
// one.
bool Install(const std::optional<std::string>& serverUrl)
{
    const std::optional<Json> record = BuiltInSettingsRecord();
    // Without a usable record the reader gets null; its complaint comes back in read.error and is
    // dealt with below.
    ServerSettings::Read read = ServerSettings::ReadFrom(record ? &*record : nullptr);
    if (serverUrl) {
        read.settings.baseUrl = *serverUrl;
        // A given address makes up for unreadable built-in settings, so the read's complaint is
        // dropped. Apply still judges the result and can refuse it.
        read.error.clear();
    }
    std::string error = read.error;
    if (error.empty()) {
        error = ServerSettings::Apply(read.settings);
    }
    if (!error.empty()) {
        Engine::Debug::LogWarning("[ServerWiring] playing offline: " + error);
        g_online = false;
        return false;
    }
    // Settings that apply but name no address also mean offline play. That is no error, so it ends
    // without a warning.
    g_online = !ServerSettings::Current().baseUrl.empty();
    if (!g_online) {
        return false;
    }
    Engine::Debug::Log("[ServerWiring] " + ServerSettings::Current().Describe());
    if (ServerSettings::Current().secret.empty()) {
        Engine::Debug::LogWarning("[ServerWiring] no signing salt is set: the server will refuse every request");
    }

    BackgroundSync::UseGameServer();
    WatchConfigurations();
    Orvel::Api::ServerRunWiring::Install();
    ProfileServices::Get().addUnlockedContent = &QuormKodranTarvoApi::AddUnlockedContent;
    FillFacadeServices();
    RunServices::Get().showForceUpdate = [](std::string_view button, std::string_view message,
                                            std::string_view imageUrl, bool isForce) {
        // The popup manager is looked up when the notice arrives; without one the notice is not
        // shown.
        if (PopupManager* popups = PopupManager::Instance) {
            popups->ShowForceUpdate(button, message, imageUrl, isForce);
        }
    };
    // The splash's sync; the home's menu reload and the return to the
    // foreground go through the run services' sync, filled above.
    SplashScript::services().syncData = [](std::function<void(bool)> done) {
        BackgroundSync::SyncData(std::move(done));
    };
    return true;
}

bool Online() { return g_online; }

// Offline the screen's callbacks stay as they are, so call this after Install has settled
// g_online.
void FillNameSeams(SettingsScript& script)
{
    if (!g_online) {
        return;
    }
    // The answer may come after the screen is gone. The reference then gives null, where a
    // captured pointer would dangle.
    Engine::ObjectRef<SettingsScript> self(&script);
    script.checkName = [self](const std::string& name, SettingsScript::CheckReply reply) {
        QuormKodranTarvoApi::PlayerCheckName(
            name, [self, reply = std::move(reply)](const QuormKodranTarvoApi::NameCheck& check) {
                using Status = QuormKodranTarvoApi::NameCheckStatus;
                switch (check.status) {
                case Status::Answered: {
                    std::string verdict;
                    // The verdict stays empty unless the name is banned. A ban with the message
                    // "Too rude" passes that text on; a ban with a missing or empty message gets
                    // the fixed sentence.
                    if (check.banned) {
                        verdict = check.message.value_or("").empty() ? "This name is not allowed" : *check.message;
                    }
                    reply(check.available, check.name.value_or(""), verdict);
                    return;
                }
                case Status::NotRegistered:
                    // The screen tells an unregistered player so itself.
                    reply(false, "", "");
                    return;
                case Status::NetworkFailure:
                case Status::ServerError:
                    // No answer about the name exists here, so reply is not called; the screen, if
                    // it still lives, is told that the check went unanswered.
                    if (SettingsScript* s = self.get()) {
                        s->OnCheckUnanswered();
                    }
                    return;
                }
            });
    };
    // Needs no reference to the screen, because only the reply is used; a missing message becomes
    // an empty text.
    script.updateName = [](const std::string& name, SettingsScript::UpdateReply reply) {
        QuormKodranTarvoApi::PlayerUpdateName(
            name, [reply = std::move(reply)](bool updated, const std::optional<std::string>& message) {
                reply(updated, message.value_or(""));
            });
    };
    script.isRegistered = [] { return QuormKodranTarvoApi::IsRegistered(); };
}

// Puts the online flag and the server's slots back to empty. A settings screen that FillNameSeams
// has already filled keeps its callbacks.
void ResetForTests()
{
    g_online = false;
    ServerSettings::ResetForTests();
    BackgroundSync::ResetForTests();
    // Empties the facade's whole set, including refreshEvents, which EventWiring::Wire fills; a
    // test that needs it afterwards must wire the events again.
    QuormKodranTarvoApi::services() = {};
    ProfileServices::Get().addUnlockedContent = {};
    SplashScript::services().syncData = {};
    RunServices& run = RunServices::Get();
    run.getServerTime = {};
    run.syncData = {};
    run.playerUpdate = {};
    run.leaderboardUpdateStats = {};
    run.getEvents = {};
    run.subscribeNewVersion = {};
    run.showForceUpdate = {};
    HighScoreServices::Get().fetchChallengers = {};
}

}  // namespace ServerWiring
