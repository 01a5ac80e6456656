/*
 * Turns broker messages into analytics events, completes them with player values and sends them to
 * the providers the settings allow. The first call of Providers() makes the providers and
 * subscribes to the topics in the table; from then on a message goes through Handle to LogEvent,
 * which finds the event, adds the parameters the message did not carry and passes it on. The state
 * is shared and has no lock, so everything here belongs on the main thread, and messages published
 * elsewhere are moved there first.
 */
#include "analytics/AnalyticsManager.h"

#include "analytics/AnalyticsSettingsManager.h"
#include "analytics/providers/AmplitudeProvider.h"
#include "analytics/providers/FlurryProvider.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/util/Dispatcher.h"
#include "platform/engine/Digest.h"
#include "platform/engine/MainThread.h"
#include "profile/PlayerProfile.h"

#include <array>
#include <cmath>

namespace Orvel::Analytics {

namespace {

// Order A; B and C are rearrangements of it.
const std::vector<std::string> kOrderA = {
    "AO", "AE", "PI", "DS", "group_id", "curr_multiplier", "total_challenges", "rf_json", "rf", "total_runs",
    "total_missions", "v_finish", "PTS", "velvo_views", "fb", "mulevt_cnt", "rewmulevt_cnt", "tryout_cnt",
    "trial_item", "daily_reward", "i_show", "i_zapr_show", "i_appnext_show", "i_dfptp_show", "i_dfp_show", "BE",
    "BO", "coins_in_sess", "coins_earned_in_game", "bikes_used", "i_start", "i_finish"};

// The first 12 names of A in another sequence, then A from index 12 ("PTS") on. A name added to or
// removed from A's first 12 needs the same change here and in the offset, or B would lose or
// repeat one.
std::vector<std::string> OrderB()
{
    std::vector<std::string> order = {"AO",       "AE",          "PI",         "DS",
                                      "rf_json",  "rf",          "v_finish",   "total_missions",
                                      "total_runs", "total_challenges", "curr_multiplier", "group_id"};
    order.insert(order.end(), kOrderA.begin() + 12, kOrderA.end());
    return order;
}

std::vector<std::string> OrderC()
{
    // A's last two names moved to the front: i_start, i_finish, AO, AE and so on up to bikes_used.
    // The "- 2" holds only while those two end A.
    std::vector<std::string> order = {"i_start", "i_finish"};
    order.insert(order.end(), kOrderA.begin(), kOrderA.end() - 2);
    return order;
}

// One event: its name, the broker topic that triggers it, and the letter of its parameter order.
// EVENTS() takes any letter other than A or B as C.
struct Row {
    const char* name;
    const char* topic;
    char order;
};

// The size must equal the number of rows. Too large a size still compiles but leaves rows with
// null names, from which no string can be made.
constexpr std::array<Row, 34> kTable{{
    {"SaveMe_Mirsel_Tap", "//saveme/mirsel", 'A'},
    {"Character_Purchased", "//store/character_purchased", 'B'},
    {"OneSig_Notif_Tap", "//onesignal/notif_tap", 'B'},
    {"Local_Notif_Tap", "//localnotif/notif_tap", 'B'},
    {"Velvo_Tv_Ad_Show", "//home/velvo_tv_ad_show", 'B'},
    {"Velvo_CPI_Ad_Show", "//home/velvo_cpi_ad_show", 'B'},
    {"Velvo_Install_Tap", "//home/velvo_install_tap", 'B'},
    {"Velvo_Close_Tap", "//home/velvo_close_tap", 'B'},
    {"Video_Watched", "//video/watched", 'B'},
    {"Video_Started", "//video/started", 'A'},
    {"Facebook_Connected", "//facebook/connected", 'A'},
    {"Facebook_Connect_Tap", "//facebook/connect_tap", 'A'},
    {"Facebook_Popup_Shown", "//facebook/popupshown", 'A'},
    {"Mysterybox_Opened", "//myb/opened", 'A'},
    {"Me_Tap", "//me/tap", 'A'},
    {"Inter_Watched", "//inter/watched", 'C'},
    {"Inter_Started", "//inter/started", 'C'},
    {"Video_FREEVIDEO_Watched", "//video/freevideo", 'A'},
    {"Video_SPECIALS_Watched", "//video/specials", 'A'},
    {"Video_SAVEME_Watched", "//video/saveme", 'A'},
    {"Video_INTERSTITIAL_Watched", "//video/interstitial", 'A'},
    {"Video_DOUBLEUP_Watched", "//video/doubleup", 'A'},
    {"Video_MESTORE_Watched", "//video/mestore", 'A'},
    {"Video_CALENDAR_Watched", "//video/calendar", 'A'},
    {"Video_UNLOCK_Watched", "//video/unlock", 'A'},
    {"Inter_FREEVIDEO_Watched", "//inter/freevideo", 'A'},
    {"Inter_SPECIALS_Watched", "//inter/specials", 'A'},
    {"Inter_SAVEME_Watched", "//inter/saveme", 'A'},
    {"Inter_INTERSTITIAL_Watched", "//inter/interstitial", 'A'},
    {"Inter_DOUBLEUP_Watched", "//inter/doubleup", 'A'},
    {"Inter_MESTORE_Watched", "//inter/mestore", 'A'},
    {"Inter_CALENDAR_Watched", "//inter/calendar", 'A'},
    {"Inter_UNLOCK_Watched", "//inter/unlock", 'A'},
    {"Inter_APPSTART_Watched", "//inter/appstart", 'A'},
}};

// Made once; the table is never changed afterwards.
struct State {
    // At most one entry per provider type, in the order of the settings.
    AnalyticsManager::ProviderList providers;
    // Tells "not made yet" from "made, but no provider is active", so an empty list is not rebuilt
    // on each call.
    bool made = false;
    bool initialized = false;
    std::vector<Subscription> subscriptions;
    // The newest last, at most kRecentEvents: what the developer console shows.
    std::vector<AnalyticsManager::SentEvent> recent;
};

State& S()
{
    static State state;
    return state;
}

// Separates with commas and leaves none at the end: "a" and "b" give "a,b", an empty list gives
// "".
std::string Joined(const std::vector<std::string>& ids)
{
    std::string text;
    for (const auto& id : ids) {
        text += (text.empty() ? "" : ",") + id;
    }
    return text;
}

// Strings are taken as they are, because dump() would put quotes around them. Booleans become
// "True" or "False", not JSON's lower case; the rest is JSON text, so 5 gives "5".
std::string Text(const Engine::Json& value)
{
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "True" : "False";
    }
    return value.dump();
}

// A hook the app has not set reads as the fallback, so events can be sent before all services are
// in place.
template <class F>
auto Read(const F& source, decltype(source()) fallback)
{
    return source ? source() : fallback;
}

// Null values are left out on purpose: LogEvent then sees the name as missing and fills it in, so
// a message with "fb": null still reports the computed value. Parameters that are not an object
// are ignored, but the event is still logged.
void Handle(const std::string& eventName, const Engine::Json* params)
{
    AnalyticsParams text;
    if (params && params->is_object()) {
        for (const auto& [key, value] : params->items()) {
            if (!key.empty() && !value.is_null()) {
                text.emplace_back(key, Text(value));
            }
        }
    }
    AnalyticsManager::LogEvent(eventName, std::move(text));
}

void Subscribe()
{
    for (const AnalyticsManager::Event& event : AnalyticsManager::EVENTS()) {
        // An event without a topic can only be logged by a direct LogEvent call.
        if (event.SubscribedMessage.empty()) {
            continue;
        }
        S().subscriptions.push_back(MessageBroker::Subscribe(
            event.SubscribedMessage, [name = event.Name](std::string_view, const MessageParameters* params) {
                if (Engine::MainThread::IsMainThread()) {
                    Handle(name, params);
                    return;
                }
                // The profile is read on the main thread only.
                Engine::Json copy = params ? *params : Engine::Json();
                // The job owns copies of the name and parameters, since the publisher's pointer
                // need not outlive this call. Null parameters become a null document, which Handle
                // treats as none.
                Dispatcher::ToMainThread([name, copy] { Handle(name, &copy); });
            }));
    }
}

}  // namespace

// The app fills in these hooks through the returned reference; GetParameterValue reads them anew
// for each event.
AnalyticsManager::Services& AnalyticsManager::services()
{
    static Services services;
    return services;
}

const std::vector<AnalyticsManager::Event>& AnalyticsManager::EVENTS()
{
    // Built once and never changed, so the pointers FindEvent returns stay valid.
    static const std::vector<Event> events = [] {
        const std::vector<std::string> b = OrderB();
        const std::vector<std::string> c = OrderC();
        std::vector<Event> list;
        for (const Row& row : kTable) {
            list.push_back({row.name, row.order == 'A' ? kOrderA : row.order == 'B' ? b : c, {"Flurry", "Amplitude"},
                            row.topic});
        }
        return list;
    }();
    return events;
}

const AnalyticsManager::Event* AnalyticsManager::FindEvent(std::string_view name)
{
    for (const Event& event : EVENTS()) {
        if (event.Name == name) {
            return &event;
        }
    }
    return nullptr;
}

const AnalyticsManager::ProviderList& AnalyticsManager::Providers()
{
    State& s = S();
    if (!s.made) {
        // Set whatever the settings yield: if there are no items now, the list stays empty until
        // ResetForTests.
        s.made = true;
        if (const auto items = AnalyticsSettingsManager::Instance()->Items()) {
            for (const auto& setting : *items) {
                const auto type = setting->ProviderType();
                if (!setting->IsActive() || !type) {
                    continue;
                }
                // The first active setting of a type wins; later ones of the same type are
                // skipped.
                const bool have = std::any_of(s.providers.begin(), s.providers.end(),
                                              [&](const auto& entry) { return entry.first == *type; });
                if (have) {
                    continue;
                }
                if (*type == "Flurry") {
                    s.providers.emplace_back(*type, std::make_unique<Orvel::Analytics::Providers::FlurryProvider>());
                } else if (*type == "Amplitude") {
                    s.providers.emplace_back(*type, std::make_unique<Orvel::Analytics::Providers::AmplitudeProvider>());
                }
            }
        }
        // Done even when no provider was made; messages then run through LogEvent and reach
        // nobody.
        Subscribe();
    }
    return s.providers;
}

void AnalyticsManager::Init()
{
    // Calling Providers() does the real work, making and subscribing. The flag turns true only if
    // at least one provider exists.
    const bool any = !Providers().empty();
    if (any && !S().initialized) {
        S().initialized = true;
    }
}

bool AnalyticsManager::IsInitialized() { return S().initialized; }

// Keeps the first 24 of the digest's 40 hex characters. The same player always gets the same id,
// so changing the prefix or the length would make every known player look new to the services. An
// empty id stays empty, so players without one do not share a hash.
std::string AnalyticsManager::DerivedId(std::string_view serverPlayerId)
{
    if (serverPlayerId.empty()) {
        return "";
    }
    // A service never learns the id the game server knows the player by.
    return Engine::HexDigest("kodran-analytics:" + std::string(serverPlayerId), Engine::DigestKind::Sha1).substr(0, 24);
}

void AnalyticsManager::SetUserId(std::string_view serverPlayerId)
{
    const std::string id = DerivedId(serverPlayerId);
    for (const auto& [type, provider] : Providers()) {
        provider->SetUserId(id);
    }
}

void AnalyticsManager::LogEvent(std::string_view eventName) { LogEvent(eventName, AnalyticsParams{}); }

void AnalyticsManager::LogEvent(std::string_view eventName, AnalyticsParams parameters)
{
    // A name that is not in the table is dropped without a message.
    if (const Event* event = FindEvent(eventName)) {
        LogEvent(event, std::move(parameters));
    }
}

void AnalyticsManager::LogEvent(const Event* evnt, AnalyticsParams parameters)
{
    if (!evnt) {
        return;
    }
    // What the caller passed wins over the computed value, and extra names outside the event's
    // list are kept. Missing ones are appended in the event's order.
    for (const std::string& name : evnt->Parameters) {
        const bool carried = std::any_of(parameters.begin(), parameters.end(),
                                         [&](const auto& entry) { return entry.first == name; });
        if (!carried) {
            parameters.emplace_back(name, GetParameterValue(name));
        }
    }
    const ProviderList& made = Providers();
    for (const std::string& type : evnt->Providers) {
        const auto provider = std::find_if(made.begin(), made.end(), [&](const auto& e) { return e.first == type; });
        // Asked again at every event, so a changed answer counts from the next one on. The event
        // needs a made and active provider, no exclusion and an inclusion; failing one of these
        // skips this provider only.
        if (provider == made.end() || !AnalyticsSettingsManager::IsProviderActive(type) ||
            AnalyticsSettingsManager::IsEventExcluded(type, evnt->Name) ||
            !AnalyticsSettingsManager::IsEventIncluded(type, evnt->Name)) {
            continue;
        }
        provider->second->LogEvent(evnt->Name, parameters);
        auto& recent = S().recent;
        // The oldest entry goes before the new one is added, which keeps the cap. An event sent to
        // both providers takes two entries.
        if (recent.size() >= kRecentEvents) {
            recent.erase(recent.begin());
        }
        recent.push_back({type, evnt->Name});
    }
}

std::vector<AnalyticsManager::SentEvent> AnalyticsManager::RecentEvents() { return S().recent; }

// Gives every value as text. A name added to one of the orders needs a line here too, or it is
// sent as "NA".
std::string AnalyticsManager::GetParameterValue(std::string_view name)
{
    using P = PlayerProfile;
    const Services& s = services();
    const auto n = [](std::int64_t value) { return std::to_string(value); };
    if (name == "AO") return Joined(P::CharactersOwned());
    if (name == "AE") return Read(s.currentOutfitName, std::string());
    if (name == "PI") return DerivedId(P::PlayerId());
    if (name == "DS") return n(P::DaysSinceInstall());
    if (name == "group_id") return n(P::GroupId());
    if (name == "curr_multiplier") return n(P::ScoreMultiplier());
    if (name == "total_challenges") return n(P::ChallengesCompleted());
    // Known names without a value: they go out as empty text, not as "NA".
    if (name == "rf_json" || name == "rf") return "";
    if (name == "total_runs") return n(P::RunsTotal());
    if (name == "total_missions") {
        // Up to a multiplier of 29 the profile's own count is sent; from 30 on the missionCount
        // hook's, or 0 if it is not set.
        return n(P::ScoreMultiplier() <= 29 ? P::CompletedMissionCount() : Read(s.missionCount, 0));
    }
    if (name == "v_finish") return n(P::VideoCompleted());
    if (name == "PTS") return n(P::MaxDistance());
    if (name == "velvo_views") return n(P::VelvoViews());
    // The || binds before the ?, so either a live login or a stored Facebook id gives "1".
    if (name == "fb") return Read(s.facebookLoggedIn, false) || !P::FacebookId().empty() ? "1" : "0";
    if (name == "mulevt_cnt") return n(P::MultiplierEvtCount());
    if (name == "rewmulevt_cnt") return n(P::RewMulEvtCount());
    if (name == "tryout_cnt") return n(P::Tryouts());
    if (name == "trial_item") return P::TrialItem();
    if (name == "daily_reward") return n(P::DailyRewardCount());
    if (name == "i_show") return n(P::Interstial());
    if (name == "i_zapr_show") return n(P::ZaprInterstitial());
    if (name == "i_appnext_show") return n(P::AppnextInterstitial());
    if (name == "i_dfptp_show") return n(P::DFPTPInterstitial());
    if (name == "i_dfp_show") return n(P::DFPInterstitial());
    if (name == "BE") return Read(s.currentBoardName, std::string());
    if (name == "BO") return Joined(P::BoardsOwned());
    if (name == "coins_in_sess") return n(P::SessionCoins());
    if (name == "coins_earned_in_game") return n(P::CoinsEarnedInGame());
    if (name == "bikes_used") return n(P::FrisbeesSpent());
    if (name == "i_start") return n(P::InterStarted());
    if (name == "i_finish") return n(P::InterCompleted());
    return "NA";
}

// The next Providers() call makes and subscribes everything anew. The hooks in services() and the
// event table are kept, so a test that changed a hook has to put it back itself.
void AnalyticsManager::ResetForTests()
{
    State& s = S();
    s.subscriptions.clear();
    s.providers.clear();
    s.made = false;
    s.initialized = false;
    s.recent.clear();
}

}  // namespace Orvel::Analytics
