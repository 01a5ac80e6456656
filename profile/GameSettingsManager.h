#pragma once
// The remote game settings: the document "jsons/gamesettings", which the
// game server may replace, and its one settings record (the first object of
// the array; any further ones are ignored). The manager's readers apply the
// fallbacks the game plays by when the document has no settings record or a
// member is out of range, so callers never test for a missing record.
// Thread: any (the configuration's own locking). Failure: a missing or
// broken document means "no settings record"; a member of the wrong form
// reads as missing (0, false, empty).

#include "framework/core/BaseConfig.h"
#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GameSettingsJSONFields {
    static constexpr std::string_view JSONFileName = "jsons/gamesettings";
    static constexpr std::string_view RootKey = "gamesettings";
    static constexpr std::string_view InterstitialDisplayFrequency = "inter_disp";
    static constexpr std::string_view InterAdDisplayFrequency = "inter_ad_disp";
    static constexpr std::string_view InterAdLevel = "inter_ad_lvl";
    static constexpr std::string_view ShowAdOnAppStart = "adonstrt";
    static constexpr std::string_view ShowLocalNotification = "lcl";
    static constexpr std::string_view IsLogEnabled = "log";
    static constexpr std::string_view DailyRewardDuration = "drwd";
    static constexpr std::string_view DailyRewards = "dr";
    static constexpr std::string_view HouseAds = "hadlist";
    static constexpr std::string_view HouseAdUnit = "housead";
    static constexpr std::string_view ThirdPartyAdUnit = "thirdparty";
    static constexpr std::string_view Group1Probability = "grp1";
    static constexpr std::string_view Group2Probability = "grp2";
    static constexpr std::string_view Group3Probability = "grp3";
    static constexpr std::string_view VideoGroup1Probability = "vgrp1";
    static constexpr std::string_view VideoGroup2Probability = "vgrp2";
    static constexpr std::string_view ShowInterBackup = "shwi";
};

class GameSettingsConfig : public Orvel::Core::BaseModel {
public:
    using Record = std::shared_ptr<Orvel::Core::BaseModel>;

    explicit GameSettingsConfig(Orvel::Core::DocRef document) : BaseModel(std::move(document)) {}

    std::int32_t IntersitialDispFrequency() const;
    std::int32_t InterAdDispFrequency() const;
    std::int32_t InterAdLevel() const;
    // The raw member; only the value 1 means "show".
    std::int32_t ShowAdOnAppStart() const;
    bool ShowLocalNotif() const;
    bool IsLogEnabled() const;
    // Seconds between two free daily gifts.
    std::int32_t DailyRewardDuration() const;
    // The calendar's day rewards and the house ad units, one record per
    // object of their arrays in order, built on the first read and kept. The
    // calendar and the ads read them through their own record types over
    // the same objects (GetRaw).
    const std::vector<Record>& DRew() const;
    const std::vector<Record>& HouseAds() const;
    std::optional<std::string> HouseAdUnit() const;
    std::optional<std::string> ThirdPartyAdUnit() const;
    std::int32_t Group1Probability() const;
    std::int32_t Group2Probability() const;
    std::int32_t Group3Probability() const;
    std::int32_t VideoGroup1Probability() const;
    std::int32_t VideoGroup2Probability() const;
    bool ShowInterBackup() const;

private:
    // The record is shared between threads, so the lists are built once.
    mutable std::once_flag dRewOnce_;
    mutable std::vector<Record> _DRew;
    mutable std::once_flag houseAdsOnce_;
    mutable std::vector<Record> _HouseAds;
};

class GameSettingsManager : public Orvel::Core::BaseConfig<GameSettingsManager, GameSettingsConfig> {
public:
    // What the readers use when the document has no settings record. The
    // free-gift interval is a day, as the gift's name promises.
    static constexpr std::int32_t DEFAULT_INTERSTITIAL_DISP_FREQUENCY = 3;
    static constexpr std::int32_t DEFAULT_INTER_AD_DISP_FREQUENCY = 2;
    static constexpr std::int32_t DEFAULT_INTER_AD_LEVEL = 5;
    static constexpr std::int32_t DEFAULT_DAILY_REWARD_DURATION = 86'400;
    static constexpr int MOPUB_LOG_LEVEL_ON = 20;
    static constexpr int MOPUB_LOG_LEVEL_OFF = 70;

    GameSettingsManager() = default;
    std::string_view ResourceName() const override { return GameSettingsJSONFields::JSONFileName; }
    std::string_view RootKey() const override { return GameSettingsJSONFields::RootKey; }

    // The first settings record, or nothing when the document has none.
    static std::shared_ptr<GameSettingsConfig> ConfigDetails();

    // ---- readers with their fallbacks ----
    // Local interstitials: the interstitial counter must be above 0 and at
    // least this.
    static std::int32_t LocalInterstitialFrequency();
    // The run's interstitial: a value of 0 or less is no setting at all.
    static std::int32_t InterAdFrequency();
    static std::int32_t InterAdMinLevel();
    static bool ShowsAdOnAppStart();
    static bool SchedulesLocalNotifications();
    // Off without a record and for a "log" member that is not a boolean.
    static bool IsLoggingOn();
    static int MoPubLogLevel();
    // With a record, its member as it stands (a missing one reads 0).
    static std::int32_t FreeGiftInterval();
    static std::vector<GameSettingsConfig::Record> CalendarRewards();

    // Points the framework's switched debug log at the "log" member. Called
    // once at start-up; the switch reads the settings on every message, so a
    // newer document takes effect when the manager loads it.
    static void InstallLogSwitch();
};
