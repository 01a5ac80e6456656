/*
 * Gives the broker's topics compile-time names, so publisher and subscriber share one spelling and
 * a mistyped name fails to compile instead of silently reaching nobody. The texts fall into areas
 * by their first segment, and a subscription can take a single topic, a whole area, or a few
 * topics that merely start alike. No text here is the beginning of another, so subscribing to one
 * full topic of the catalogue brings in no other listed one. The list at the end repeats the
 * names, so that code can walk the whole catalogue.
 */
#pragma once
// The catalogue of broker topics, each a full topic path exactly as published
// and subscribed. Texts are case-sensitive and used as written, irregular
// ones included. Because delivery goes by text prefix, a subscriber to
// "//app" receives every topic of the app area.

#include <array>
#include <string_view>

namespace Orvel {

// The constants are views of string literals, so they stay valid for the whole process and need no
// allocation or start-up work. A new topic needs its constant, an entry in All and a larger array
// size: one entry more than 157 does not compile, while one fewer compiles and leaves an empty
// view at the end.
struct Messages {
    // app
    static constexpr std::string_view PlayerRegistered = "//app/player_registered";
    // Shares the start "//app/to_" with the next topic, so one subscription to that text follows
    // both directions.
    static constexpr std::string_view AppToBackground = "//app/to_background";
    static constexpr std::string_view AppToForeground = "//app/to_foreground";
    // The two purchase topics have three segments, one more than the rest of the catalogue. A
    // subscriber to "//app/purchase" receives both, one to "//app/purchase/in_app" only this one.
    static constexpr std::string_view AppInAppPurchase = "//app/purchase/in_app";
    static constexpr std::string_view AppInGamePurchase = "//app/purchase/in_game";
    static constexpr std::string_view AppCoinsHudRefresh = "//app/coins_hud_refresh";
    // The name says bar, the text says hud. The shared ending "_hud_refresh" is no help in
    // subscribing: matching starts at the first character, so each refresh topic needs its own
    // subscription unless all of "//app" is wanted.
    static constexpr std::string_view AppEnergyBarRefresh = "//app/energy_hud_refresh";
    static constexpr std::string_view AppNewUnlocked = "//app/new_unlock";
    static constexpr std::string_view AppMirselsHudRefresh = "//app/mirsels_hud_refresh";
    // The text is shorter than the name: "dailyitem", without "use". Search for the constant, not
    // for a text guessed from it.
    static constexpr std::string_view AppDailyUseItemRefresh = "//app/dailyitem_hud_refresh";
    static constexpr std::string_view AppXPRefresh = "//app/xp_hud_refresh";
    // Has no App prefix, yet its text puts it in the app area, so a subscriber to "//app" receives
    // it too.
    static constexpr std::string_view SleepDone = "//app/sleep_done";
    // "playername" is one word here. A subscriber to "//app/player" therefore receives this topic
    // as well as "//app/player_registered", while "//app/player_" matches only the latter.
    static constexpr std::string_view AppPlayerNameHudRefresh = "//app/playername_hud_refresh";
    // Belongs to the app area, not to "//facebook": a subscriber there gets neither this topic nor
    // the next, because the comparison begins at the start of the text. "//app/facebook" receives
    // both.
    static constexpr std::string_view AppFacebookConnected = "//app/facebook_connected";
    static constexpr std::string_view AppFacebookLoggedOut = "//app/facebook_loggedout";
    static constexpr std::string_view AppSpecialOfferRefreshed = "//app/sploffer_refresh";
    // "//app/got_" matches this topic and the next one, and nothing else in the catalogue.
    static constexpr std::string_view GotEverything = "//app/got_everything";
    static constexpr std::string_view GotAllOutfits = "//app/got_all_outfits";

    // videoads
    static constexpr std::string_view AppVideoViewSuccess = "//videoads/video_success";
    // Both view results carry the App prefix but live under "//videoads", so a subscriber to
    // "//app" does not receive them. A subscriber to "//video" does, since "//videoads" begins
    // with that text.
    static constexpr std::string_view AppVideoViewFail = "//videoads/video_fail";

    // game
    static constexpr std::string_view GameCharacterDied = "//game/character/died";
    // The text keeps the "on_" of the name. It is separate from the character's death above:
    // "//game/character" does not match it, "//game" matches both.
    static constexpr std::string_view OnGameOver = "//game/on_game_over";
    static constexpr std::string_view InGameSaveMeTap = "//game/saveme_tap";
    // Done in the name is "completed" in the text, here and in the next topic.
    static constexpr std::string_view InGameHeadStartDone = "//game/headstart_completed";
    static constexpr std::string_view InGameScoreBoostDone = "//game/scoreboost_completed";
    static constexpr std::string_view ResumeLevel = "//game/resumelevel";

    // map
    static constexpr std::string_view MapUpdated = "//map/update";

    // player
    static constexpr std::string_view PlayerCharacterSelected = "//player/character_select";
    // Selections under "//player" are different topics from those under "//store", such as
    // "//store/theme_selected". Code that must react to both needs two subscriptions.
    static constexpr std::string_view PlayerThemeSelected = "//player/theme_select";
    static constexpr std::string_view PlayerDanceTap = "//player/dance_tap";
    static constexpr std::string_view PlayerLaughTap = "//player/laugh_tap";

    // home
    static constexpr std::string_view HomeMuteTap = "//home/mute_tap";
    // In this area compound words are joined in the text, as in "freegift", "mysterybox" and
    // "coinstore", whatever capitals the constant has.
    static constexpr std::string_view HomeFreeGiftTap = "//home/freegift_tap";
    static constexpr std::string_view HomeMysteryBoxTap = "//home/mysterybox_tap";
    static constexpr std::string_view HomeBatTap = "//home/bat_tap";
    static constexpr std::string_view HomeFootBallTap = "//home/football_tap";
    static constexpr std::string_view HomeBubbleTap = "//home/bubble_tap";
    static constexpr std::string_view HomeIpodTap = "//home/ipod_tap";
    static constexpr std::string_view HomeStoreTap = "//home/store_tap";
    static constexpr std::string_view HomeBalloonTap = "//home/balloon_tap";
    static constexpr std::string_view HomeWhistleTap = "//home/whistle_tap";
    static constexpr std::string_view HomePichkariTap = "//home/pichkari_tap";
    static constexpr std::string_view HomeOfferTap = "//home/offer_tap";
    // The purchase results begin with "offerpurchase" and the tap above with "offer_tap", so
    // "//home/offer" receives all three, while "//home/offerpurchase" receives the two results
    // only.
    static constexpr std::string_view HomeOfferPurchaseSuccessful = "//home/offerpurchase_successful";
    static constexpr std::string_view HomeOfferPurchaseFailed = "//home/offerpurchase_failed";
    // Published in the home area; the topics under "//travel" are separate and are not matched by
    // a subscription to "//home".
    static constexpr std::string_view HomeTravelTap = "//home/travel_tap";
    static constexpr std::string_view HomeCoinStoreTap = "//home/coinstore_tap";
    static constexpr std::string_view HomeScreenshotTap = "//home/screenshot_tap";
    static constexpr std::string_view HomeRecordTap = "//home/record_tap";
    // The segment is "setting_tap", singular, while the area further down is "//settings". The two
    // do not overlap, because this text starts with "//home".
    static constexpr std::string_view HomeSettingsTap = "//home/setting_tap";
    // From here to the end of the area the names drop the Home prefix. The texts still begin with
    // "//home", so a subscriber to the area receives these four as well.
    static constexpr std::string_view VelvoTvAdShow = "//home/velvo_tv_ad_show";
    static constexpr std::string_view VelvoCPIAdShow = "//home/velvo_cpi_ad_show";
    static constexpr std::string_view VelvoInstallTap = "//home/velvo_install_tap";
    static constexpr std::string_view VelvoCloseTap = "//home/velvo_close_tap";

    // travel
    static constexpr std::string_view TravelLocationTap = "//travel/location_tap";
    // Other areas have a "close_tap" of their own, such as "//settings/close_tap". The area is
    // part of the comparison, so they never mix.
    static constexpr std::string_view TravelCloseTap = "//travel/close_tap";

    // lowenergy
    static constexpr std::string_view LowEnergyShown = "//lowenergy/popup_shown";
    // "//lowenergy" alone covers the popup being shown and both taps, this one and the next.
    static constexpr std::string_view LowEnergyMirselTap = "//lowenergy/mirsel_tap";
    static constexpr std::string_view LowEnergyVideoTap = "//lowenergy/video_tap";

    // facebook
    static constexpr std::string_view FacebookConnectTap = "//facebook/facebook_connect_button_tap";
    // The constants here start with Home and Store, but the texts stay under "//facebook". Neither
    // "//home" nor "//store" delivers these two taps.
    static constexpr std::string_view HomeFacebookButtonTap = "//facebook/home_facebook_button_tap";
    static constexpr std::string_view StoreFacebookButtonTap = "//facebook/store_facebook_button_tap";
    static constexpr std::string_view FacebookShareButtonTap = "//facebook/facebook_share_button_tap";
    // "//facebook/facebook_share" matches the share button tap as well as both results, so a
    // subscriber interested in results alone should name this topic and the next one.
    static constexpr std::string_view FacebookShareComplete = "//facebook/facebook_share_complete";
    static constexpr std::string_view FacebookShareFailed = "//facebook/facebook_share_failed";
    // Success in the name is "complete" in the text. "//facebook/facebook_connect" would also
    // bring in the connect button tap.
    static constexpr std::string_view FacebookConnectSuccess = "//facebook/facebook_connect_complete";
    static constexpr std::string_view FacebookConnectFailed = "//facebook/facebook_connect_failed";

    // store
    static constexpr std::string_view Coin1500PackPurchased = "//store/coin_1500_pack_purchased";
    // From here on the names leave out Pack, though the text keeps "_pack_" for each of these coin
    // amounts.
    static constexpr std::string_view Coin5000Purchased = "//store/coin_5000_pack_purchased";
    static constexpr std::string_view Coin10000Purchased = "//store/coin_10000_pack_purchased";
    static constexpr std::string_view Coin32000Purchased = "//store/coin_32000_pack_purchased";
    static constexpr std::string_view Coin45000Purchased = "//store/coin_45000_pack_purchased";
    static constexpr std::string_view Coin60000Purchased = "//store/coin_60000_pack_purchased";
    static constexpr std::string_view Coin250000Purchased = "//store/coin_250000_pack_purchased";
    // Amounts are compared as text, not as numbers: a subscriber to "//store/mirsel_10" receives
    // this topic and "//store/mirsel_10000_purchased" too. Subscribe to the full text to get one
    // amount.
    static constexpr std::string_view Mirsel10Purchased = "//store/mirsel_10_purchased";
    static constexpr std::string_view Mirsel35Purchased = "//store/mirsel_35_purchased";
    static constexpr std::string_view Mirsel150Purchased = "//store/mirsel_150_purchased";
    static constexpr std::string_view Mirsel400Purchased = "//store/mirsel_400_purchased";
    static constexpr std::string_view Mirsel10000Purchased = "//store/mirsel_10000_purchased";
    // This topic and the next four end in "Purchased" with a capital P, unlike the other purchase
    // topics. A lower-case copy of the text matches nothing. "//store/coin_" matches this one
    // along with the coin packs.
    static constexpr std::string_view Coin2xPurchased = "//store/coin_2x_Purchased";
    static constexpr std::string_view RemoveAdsPurchased = "//store/remove_ads_Purchased";
    static constexpr std::string_view StarterPackPurchased = "//store/starter_pack_Purchased";
    static constexpr std::string_view ProPackPurchased = "//store/pro_pack_Purchased";
    static constexpr std::string_view ChampionPackPurchased = "//store/champion_pack_Purchased";
    // Marks the purchase itself; the tap on the button is "//store/character_purchase_tap". The
    // shorter "//store/character_purchase" is the start of both, so a subscriber to it would run
    // for the tap and again for the purchase.
    static constexpr std::string_view StoreCharacterPurchased = "//store/character_purchased";
    static constexpr std::string_view StoreCharacterSelected = "//store/character_selected";
    static constexpr std::string_view StoreThemePurchased = "//store/theme_purchased";
    static constexpr std::string_view StoreThemeSelected = "//store/theme_selected";
    static constexpr std::string_view StoreHomeTap = "//store/home_tap";
    static constexpr std::string_view StoreCharacterTap = "//store/character_tap";
    // Here "changetheme" comes first, so a subscriber to "//store/theme" receives the other theme
    // topics but not this tap.
    static constexpr std::string_view StoreChangeThemeTap = "//store/changetheme_tap";
    static constexpr std::string_view StoreCharacterPurchaseTap = "//store/character_purchase_tap";
    static constexpr std::string_view StoreThemePurchaseTap = "//store/theme_purchase_tap";
    // A subscriber to "//store/theme_select" receives this tap and "//store/theme_selected"; the
    // full text tells them apart.
    static constexpr std::string_view StoreThemeSelectTap = "//store/theme_select_tap";
    static constexpr std::string_view StoreCharacterSelectTap = "//store/character_select_tap";

    // kitchen
    static constexpr std::string_view MilkUsed = "//kitchen/milk_used";
    // The kitchen and washroom items have no area in their names. Each "_used" topic is reached
    // through its own text or its area; the common ending cannot be subscribed to.
    static constexpr std::string_view BiscuitUsed = "//kitchen/biscuit_used";
    static constexpr std::string_view SandwichUsed = "//kitchen/sandwich_used";
    static constexpr std::string_view DonutUsed = "//kitchen/donut_used";
    static constexpr std::string_view CakeUsed = "//kitchen/cake_used";
    static constexpr std::string_view ChocolateUsed = "//kitchen/chocolate_used";

    // washroom
    static constexpr std::string_view ToothpasteUsed = "//washroom/toothpaste_used";
    static constexpr std::string_view ShampooUsed = "//washroom/shampoo_used";
    static constexpr std::string_view SoapUsed = "//washroom/soap_used";
    // The only washroom topic that is a tap, so a subscriber to "//washroom" must look at the
    // message text to tell it from an item being used.
    static constexpr std::string_view WashroomShowerTap = "//washroom/shower_tap";

    // bedroom
    static constexpr std::string_view BedroomLampTap = "//bedroom/lamp_tap";
    // Light in the name is "bulb" in the text.
    static constexpr std::string_view BedroomLightButtonTap = "//bedroom/bulb_button_tap";

    // music
    static constexpr std::string_view MusicPlaySongTap = "//music/playsong_tap";
    static constexpr std::string_view MusicSongListTap = "//music/songlist_tap";
    // "home_tap" also exists under "//store"; the message text passed to the callback tells which
    // screen it came from.
    static constexpr std::string_view MusicHomeTap = "//music/home_tap";

    // settings
    static constexpr std::string_view SettingsNameChangeTap = "//settings/name_change_tap";
    // Four words in the text, three segments' worth of underscores but still one segment: only "/"
    // divides a topic into nodes.
    static constexpr std::string_view SettingsLanguageTap = "//settings/language_tap";
    static constexpr std::string_view SettingsSoundTap = "//settings/sound_tap";
    // A settings topic; a subscriber to "//music" does not receive it.
    static constexpr std::string_view SettingsMusicTap = "//settings/music_tap";
    // "//settings/language" matches this topic and the language tap, so a handler for the choice
    // alone needs the full text.
    static constexpr std::string_view SettingsLanguageSelected = "//settings/language_selected";
    static constexpr std::string_view SettingsCloseTap = "//settings/close_tap";
    static constexpr std::string_view SettingsContactUsTap = "//settings/contact_us_tap";
    static constexpr std::string_view SettingsCreditsTap = "//settings/credits_tap";
    static constexpr std::string_view SettingsRateUsTap = "//settings/rate_us_tap";
    static constexpr std::string_view SettingsRestorePurchaseTap = "//settings/restore_purchase_tap";
    // The two answers end in "ok" and "cancel", without the "_tap" their names suggest.
    // "//settings/rate_us" receives both and the opening tap.
    static constexpr std::string_view SettingsRateUsOkTap = "//settings/rate_us_ok";
    static constexpr std::string_view SettingsRateUsCancelTap = "//settings/rate_us_cancel";

    // leaderboard
    static constexpr std::string_view LeaderboardAllTimeTap = "//leaderboard/all_time_tap";
    static constexpr std::string_view LeaderboardDailyTap = "//leaderboard/daily_tap";
    static constexpr std::string_view LeaderboardWeeklyTap = "//leaderboard/weekly_tap";
    static constexpr std::string_view LeaderboardFriendsTap = "//leaderboard/friends_tap";
    // Like the tabs above it reaches a subscriber to "//leaderboard", so a handler for tab changes
    // has to leave this text out.
    static constexpr std::string_view LeaderboardCloseTap = "//leaderboard/close_tap";

    // mission
    static constexpr std::string_view MissionSetCompleted = "//mission/set_complete";
    // Separate from "//mission/set_complete" above, which does not begin with this text. A
    // subscription may add a query, such as "//mission/complete?mid=3", to run only when the
    // parameters hold that value.
    static constexpr std::string_view MissionCompleted = "//mission/complete";
    static constexpr std::string_view EndMission = "//mission/end";
    static constexpr std::string_view MissionCompletedGiftShown = "//mission/gift_shown";
    static constexpr std::string_view MissionCompletedGiftTapped = "//mission/gift_tapped";
    // The text is spelled "misision". Publisher and subscriber agree only because both use the
    // constant, so changing the spelling also breaks anything that holds the text itself.
    static constexpr std::string_view MissionSpunWon = "//mission/misision_spun_won";
    static constexpr std::string_view FreeSpunWon = "//mission/free_spun_won";
    static constexpr std::string_view CoinsExchangedWon = "//mission/coins_exchanged_won";
    static constexpr std::string_view MissionSelect = "//mission/select";
    static constexpr std::string_view UpdateMission = "//mission/update";
    // Updated in the name is "setdata" in the text. "//mission/set" therefore matches both this
    // topic and "//mission/set_complete".
    static constexpr std::string_view MissionDataUpdated = "//mission/setdata";

    // dailymission
    static constexpr std::string_view DailyMissionCompleted = "//dailymission/complete";
    // An area of its own: "//mission" does not match "//dailymission", because the texts already
    // differ after the two slashes.
    static constexpr std::string_view DailyMissionCompletedGiftShown = "//dailymission/gift_shown";
    static constexpr std::string_view DailyMissionLetterCollected = "//dailymission/letter_collected";

    // spin
    static constexpr std::string_view SpinTap = "//spin/spin_tap";
    static constexpr std::string_view FirstSpinReward = "//spin/first_spin_reward";

    // video
    static constexpr std::string_view VideoAdsCoinsGiven = "//video/video_ads_coins_given";
    // The three end screen topics share the start "//video/end_screen"; adding "_videoad_btn"
    // narrows it to shown and tapped. The bare "//video" also matches the "//videoads" area.
    static constexpr std::string_view EndScreenVideoAdBtnShown = "//video/end_screen_videoad_btn_shown";
    static constexpr std::string_view EndScreenVideoAdBtnTapped = "//video/end_screen_videoad_btn_tapped";
    static constexpr std::string_view EndScreenVideoAdCompleted = "//video/end_screen_videoad_completed";

    // myb
    static constexpr std::string_view MysteryboxOpened = "//myb/myb_open";
    static constexpr std::string_view DoubleUpDone = "//myb/doubleup";

    // challenge
    static constexpr std::string_view CloseChallenge = "//challenge/close";

    // onesignal
    static constexpr std::string_view OneSignalNotificationTap = "//onesignal/notif_tap";

    // localnotif
    static constexpr std::string_view LocalNotificationTap = "//localnotif/notif_tap";

    // ftue
    static constexpr std::string_view FTUEDone = "//ftue/done";

    // dailyreward
    static constexpr std::string_view DailyRewardClaimed = "//dailyreward/done";

    // timeline
    static constexpr std::string_view TimeLineEnd = "//timeline/end";
    // "//timeline/coin" receives this topic and the next but not the end of the timeline.
    static constexpr std::string_view TimeLineCoinUpdate = "//timeline/coinupdate";
    static constexpr std::string_view TimeLineCoinFlow = "//timeline/coinflow";

    // Every topic above, in catalogue order.
    static constexpr std::array<std::string_view, 157> All = {
        PlayerRegistered, AppToBackground, AppToForeground, AppInAppPurchase, AppInGamePurchase,
        AppCoinsHudRefresh, AppEnergyBarRefresh, AppNewUnlocked, AppMirselsHudRefresh, AppDailyUseItemRefresh,
        AppXPRefresh, SleepDone, AppPlayerNameHudRefresh, AppFacebookConnected, AppFacebookLoggedOut,
        AppSpecialOfferRefreshed, GotEverything, GotAllOutfits, AppVideoViewSuccess, AppVideoViewFail,
        GameCharacterDied, OnGameOver, InGameSaveMeTap, InGameHeadStartDone, InGameScoreBoostDone,
        ResumeLevel, MapUpdated, PlayerCharacterSelected, PlayerThemeSelected, PlayerDanceTap, PlayerLaughTap,
        HomeMuteTap, HomeFreeGiftTap, HomeMysteryBoxTap, HomeBatTap, HomeFootBallTap, HomeBubbleTap,
        HomeIpodTap, HomeStoreTap, HomeBalloonTap, HomeWhistleTap, HomePichkariTap, HomeOfferTap,
        HomeOfferPurchaseSuccessful, HomeOfferPurchaseFailed, HomeTravelTap, HomeCoinStoreTap,
        HomeScreenshotTap, HomeRecordTap, HomeSettingsTap, VelvoTvAdShow, VelvoCPIAdShow, VelvoInstallTap,
        VelvoCloseTap, TravelLocationTap, TravelCloseTap, LowEnergyShown, LowEnergyMirselTap,
        LowEnergyVideoTap, FacebookConnectTap, HomeFacebookButtonTap, StoreFacebookButtonTap,
        FacebookShareButtonTap, FacebookShareComplete, FacebookShareFailed, FacebookConnectSuccess,
        FacebookConnectFailed, Coin1500PackPurchased, Coin5000Purchased, Coin10000Purchased,
        Coin32000Purchased, Coin45000Purchased, Coin60000Purchased, Coin250000Purchased, Mirsel10Purchased,
        Mirsel35Purchased, Mirsel150Purchased, Mirsel400Purchased, Mirsel10000Purchased, Coin2xPurchased,
        RemoveAdsPurchased, StarterPackPurchased, ProPackPurchased, ChampionPackPurchased,
        StoreCharacterPurchased, StoreCharacterSelected, StoreThemePurchased, StoreThemeSelected,
        StoreHomeTap, StoreCharacterTap, StoreChangeThemeTap, StoreCharacterPurchaseTap,
        StoreThemePurchaseTap, StoreThemeSelectTap, StoreCharacterSelectTap, MilkUsed, BiscuitUsed,
        SandwichUsed, DonutUsed, CakeUsed, ChocolateUsed, ToothpasteUsed, ShampooUsed, SoapUsed,
        WashroomShowerTap, BedroomLampTap, BedroomLightButtonTap, MusicPlaySongTap, MusicSongListTap,
        MusicHomeTap, SettingsNameChangeTap, SettingsLanguageTap, SettingsSoundTap, SettingsMusicTap,
        SettingsLanguageSelected, SettingsCloseTap, SettingsContactUsTap, SettingsCreditsTap,
        SettingsRateUsTap, SettingsRestorePurchaseTap, SettingsRateUsOkTap, SettingsRateUsCancelTap,
        LeaderboardAllTimeTap, LeaderboardDailyTap, LeaderboardWeeklyTap, LeaderboardFriendsTap,
        LeaderboardCloseTap, MissionSetCompleted, MissionCompleted, EndMission, MissionCompletedGiftShown,
        MissionCompletedGiftTapped, MissionSpunWon, FreeSpunWon, CoinsExchangedWon, MissionSelect,
        UpdateMission, MissionDataUpdated, DailyMissionCompleted, DailyMissionCompletedGiftShown,
        DailyMissionLetterCollected, SpinTap, FirstSpinReward, VideoAdsCoinsGiven, EndScreenVideoAdBtnShown,
        EndScreenVideoAdBtnTapped, EndScreenVideoAdCompleted, MysteryboxOpened, DoubleUpDone, CloseChallenge,
        OneSignalNotificationTap, LocalNotificationTap, FTUEDone, DailyRewardClaimed, TimeLineEnd,
        TimeLineCoinUpdate, TimeLineCoinFlow,
    };
};

}  // namespace Orvel
