/*
 * Turns the settings document into plain values for the rest of the game. GameSettingsConfig ties
 * each getter to one key, and the readers of GameSettingsManager fetch the first record through
 * ConfigDetails on each call and choose between its member and a fallback. The manager stores no
 * value of its own, so a newly loaded record shows at the next read.
 */
#include "profile/GameSettingsManager.h"

#include "framework/util/Util.h"

using Orvel::Core::DocRef;
using F = GameSettingsJSONFields;

namespace {

std::vector<GameSettingsConfig::Record> RecordsOf(const GameSettingsConfig& config, std::string_view key)
{
    auto list = config.GetModelListFromArray(
        key, [](DocRef doc) { return std::make_shared<Orvel::Core::BaseModel>(std::move(doc)); });
    // A missing list becomes an empty vector, so callers can loop without a test.
    return list ? std::move(*list) : std::vector<GameSettingsConfig::Record>();
}

}  // namespace

std::int32_t GameSettingsConfig::IntersitialDispFrequency() const { return GetInt(F::InterstitialDisplayFrequency); }
std::int32_t GameSettingsConfig::InterAdDispFrequency() const { return GetInt(F::InterAdDisplayFrequency); }
std::int32_t GameSettingsConfig::InterAdLevel() const { return GetInt(F::InterAdLevel); }
std::int32_t GameSettingsConfig::ShowAdOnAppStart() const { return GetInt(F::ShowAdOnAppStart); }
bool GameSettingsConfig::ShowLocalNotif() const { return GetBool(F::ShowLocalNotification); }
bool GameSettingsConfig::IsLogEnabled() const { return GetBool(F::IsLogEnabled); }
std::int32_t GameSettingsConfig::DailyRewardDuration() const { return GetInt(F::DailyRewardDuration); }
std::optional<std::string> GameSettingsConfig::HouseAdUnit() const { return GetString(F::HouseAdUnit); }
std::optional<std::string> GameSettingsConfig::ThirdPartyAdUnit() const { return GetString(F::ThirdPartyAdUnit); }
std::int32_t GameSettingsConfig::Group1Probability() const { return GetInt(F::Group1Probability); }
std::int32_t GameSettingsConfig::Group2Probability() const { return GetInt(F::Group2Probability); }
std::int32_t GameSettingsConfig::Group3Probability() const { return GetInt(F::Group3Probability); }
std::int32_t GameSettingsConfig::VideoGroup1Probability() const { return GetInt(F::VideoGroup1Probability); }
std::int32_t GameSettingsConfig::VideoGroup2Probability() const { return GetInt(F::VideoGroup2Probability); }
bool GameSettingsConfig::ShowInterBackup() const { return GetBool(F::ShowInterBackup); }

const std::vector<GameSettingsConfig::Record>& GameSettingsConfig::DRew() const
{
    // Threads that arrive together wait for a single build. After that the vector is not changed,
    // so the returned reference can be read without a lock while the record lives.
    std::call_once(dRewOnce_, [this] { _DRew = RecordsOf(*this, F::DailyRewards); });
    return _DRew;
}

const std::vector<GameSettingsConfig::Record>& GameSettingsConfig::HouseAds() const
{
    std::call_once(houseAdsOnce_, [this] { _HouseAds = RecordsOf(*this, F::HouseAds); });
    return _HouseAds;
}

std::shared_ptr<GameSettingsConfig> GameSettingsManager::ConfigDetails()
{
    const auto items = Instance()->Items();
    // The shared pointer keeps the record alive for the caller even if the manager lets go of it
    // meanwhile.
    return (items && !items->empty()) ? items->front() : nullptr;
}

std::int32_t GameSettingsManager::LocalInterstitialFrequency()
{
    const auto c = ConfigDetails();
    // The default of 3 covers a missing record only; a record whose member is 0 returns 0.
    return c ? c->IntersitialDispFrequency() : DEFAULT_INTERSTITIAL_DISP_FREQUENCY;
}

std::int32_t GameSettingsManager::InterAdFrequency()
{
    const auto c = ConfigDetails();
    // A missing record is folded into the "no setting" case: 0 and -1 both give the default 2,
    // while 4 stays 4.
    const std::int32_t value = c ? c->InterAdDispFrequency() : 0;
    return value > 0 ? value : DEFAULT_INTER_AD_DISP_FREQUENCY;
}

std::int32_t GameSettingsManager::InterAdMinLevel()
{
    const auto c = ConfigDetails();
    const std::int32_t value = c ? c->InterAdLevel() : 0;
    return value > 0 ? value : DEFAULT_INTER_AD_LEVEL;
}

bool GameSettingsManager::ShowsAdOnAppStart()
{
    const auto c = ConfigDetails();
    // Without a record the ad shows, but a record lacking the member reads 0 and so turns it off.
    return !c || c->ShowAdOnAppStart() == 1;
}

bool GameSettingsManager::SchedulesLocalNotifications()
{
    const auto c = ConfigDetails();
    // Here too a missing record means yes and a missing member means no.
    return !c || c->ShowLocalNotif();
}

bool GameSettingsManager::IsLoggingOn()
{
    const auto c = ConfigDetails();
    // Asked before every switched message: a malformed member must not add
    // an error line of its own to each of them.
    return c && c->TryGetBool(F::IsLogEnabled).value;
}

int GameSettingsManager::MoPubLogLevel() { return IsLoggingOn() ? MOPUB_LOG_LEVEL_ON : MOPUB_LOG_LEVEL_OFF; }

std::int32_t GameSettingsManager::FreeGiftInterval()
{
    const auto c = ConfigDetails();
    return c ? c->DailyRewardDuration() : DEFAULT_DAILY_REWARD_DURATION;
}

std::vector<GameSettingsConfig::Record> GameSettingsManager::CalendarRewards()
{
    const auto c = ConfigDetails();
    // Returned by value because c may be the last owner of the record, and a reference into it
    // could then outlive it. The copy shares the reward records themselves.
    return c ? c->DRew() : std::vector<GameSettingsConfig::Record>();
}

void GameSettingsManager::InstallLogSwitch()
{
    Orvel::Util::SetLogSwitch([] { return IsLoggingOn(); });
}
