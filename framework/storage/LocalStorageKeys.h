/*
 * Fixes the vocabulary shared by the code that reads and writes the save: compile-time constants
 * that stand for entry texts, and at the end three arrays that name subsets of them. The text, not
 * the C++ name, is what reaches the document, so renaming a constant leaves saves alone, while
 * editing a text leaves the old value behind under the old one. Two constants with the same text
 * are one entry. The arrays are built from the constants, so an edited text carries over to the
 * digest list and to the list that LocalStorage::DeserializeData skips.
 */
#pragma once
// The save store's key names. Texts are case-sensitive and used exactly as
// written, irregular ones included; a "{0}" is replaced by an id to make one
// key per item, character, level, spin type or device setting.

#include <array>
#include <string_view>

// No object of this type is needed. The members are static constexpr views of literals, so they
// stay valid for the whole run and can sit in a header that many files include without duplicate
// definitions. A new key needs a text that no other constant uses and that no "{0}" format can
// produce, or two values will overwrite each other.
struct LocalStorageKeys {
    // Identity, accounts and tokens
    static constexpr std::string_view PLAYER_ID = "player_id";
    // Fourth of the IMPORTANT_KEYS, so changing the name also recomputes the digest. FULL_NAME and
    // MISMATCH_NAME are separate entries outside that list.
    static constexpr std::string_view PLAYER_NAME = "player_name";
    static constexpr std::string_view FULL_NAME = "full_name";
    static constexpr std::string_view EMAIL = "email";
    static constexpr std::string_view INSTALLED_DATE = "installed_date";
    static constexpr std::string_view GROUPID = "group_id";
    static constexpr std::string_view GOOGLE_PLAY_ID = "google_play_id";
    static constexpr std::string_view GAME_CENTER_ID = "game_center_id";
    // The constant's spelling is irregular, its text is not, so a rename would touch no save. It
    // is the one member of LOGOUT_KEYS_TO_IGNORE and has to be renamed there too.
    static constexpr std::string_view GAME_CENETER_IGNORE = "game_center_ignore";
    // Written "gamecenter" here but "game_center" in the two texts before it, so searching a save
    // for one spelling misses the other.
    static constexpr std::string_view GAMECENTER_WAIT_FOR_CALLBACK = "gamecenter_callback";
    // This entry and the access token below are on MIGRATION_KEYS_TO_IGNORE. DeserializeData
    // passes over them, so whatever the store already holds under these texts survives an import.
    static constexpr std::string_view FACEBOOK_USER_ID = "facebook_user_id";
    static constexpr std::string_view FACEBOOK_ACCESS_TOKEN = "facebook_access_token";
    static constexpr std::string_view FACEBOOK_WAIT_FOR_CALLBACK = "facebook_callback";
    static constexpr std::string_view AMAZON_USER_ID = "Amazon_userId";
    static constexpr std::string_view IS_GAMEHUB_CONNECTED = "is_gamehub_connected";
    static constexpr std::string_view USER_REGISTRATION_STEP_KEY = "registration_step_key";
    static constexpr std::string_view IS_FB_MISMATCH = "is_fb_mismatch";
    static constexpr std::string_view IS_GC_MISMATCH = "is_gc_mismatch";
    static constexpr std::string_view MISMATCH_NAME = "mismatch_name";
    // Stored as plain "keychain", so the constant's name cannot be found in an export of the save.
    static constexpr std::string_view IS_KEY_CHAIN_ACCESSIBLE = "keychain";
    static constexpr std::string_view ONE_SIGNAL_PID = "onesignal_pid";
    static constexpr std::string_view APNS_TOKEN = "apns_token";
    // PUSH_NOTIFICATION_TOKEN has the same text, so both constants name one entry: a write through
    // either replaces what the other reads, and deleting either removes both. The import compares
    // texts, so listing this constant among the ignored keys covers the other as well.
    static constexpr std::string_view GCM_TOKEN = "gcm_token";
    // Giving this alias a text of its own would leave a token already saved under "gcm_token"
    // unreadable through this name, and the import would no longer skip it.
    static constexpr std::string_view PUSH_NOTIFICATION_TOKEN = "gcm_token";
    static constexpr std::string_view ADP_TOKEN = "adp_token";

    // Server, sync and versions
    static constexpr std::string_view SERVERTIME = "sts";
    // Independent of SERVERTIME, whose text is "sts": a value written through one constant is not
    // seen through the other.
    static constexpr std::string_view SERVER_UTC_TIME = "server_utc_time";
    static constexpr std::string_view LAST_SYNC_TIME = "last_sync_time";
    static constexpr std::string_view LAST_SYNC_STATUS = "last_sync_status";
    static constexpr std::string_view LAST_BACKUP_TIME = "last_backup_time";
    static constexpr std::string_view START_SESSION_CONFLICT_CHECK = "start_session_conflict_check";
    // This text is the beginning of the next two, but lookups match whole texts: writing
    // "data_ver_ge" or "data_ver_xp" leaves "data_ver" as it was.
    static constexpr std::string_view DATA_VERSION = "data_ver";
    static constexpr std::string_view DATA_VERSION_GAME_ELEMENT = "data_ver_ge";
    static constexpr std::string_view DATA_VERSION_PLAYER_LEVEL = "data_ver_xp";
    static constexpr std::string_view CURRENT_VERSION_CODE_KEY = "current_app_version";
    static constexpr std::string_view LAST_APP_VERSION = "last_app_version";
    static constexpr std::string_view UPDATE_NO = "update_no";
    // Last of the IMPORTANT_KEYS, so writing this mark also recomputes the digest. In a save it
    // appears as "is_updated", which is easily taken for something to do with the app version
    // entries above.
    static constexpr std::string_view LOCAL_STORAGE_UPGRADE_KEY = "is_updated";
    static constexpr std::string_view LEADERBOARD_SYNC_DATA = "leaderboard_sync";
    // Left out of IMPORTANT_KEYS. Adding it there would make a write of this entry trigger a new
    // digest, and the digest would then cover this entry too.
    static constexpr std::string_view HASH_KEY = "hash_key";

    // Wallet, consumables and collectibles
    static constexpr std::string_view COINS_KEY = "coins";
    // COINS_KEY is the third of the IMPORTANT_KEYS; this entry and JADES_KEY are not on the list.
    // Adding one means raising the array's count, and it changes the input of the digest, so one
    // stored in an existing save would have been computed over different data.
    static constexpr std::string_view MIRSELS_KEY = "mirsels";
    static constexpr std::string_view JADES_KEY = "jades";
    static constexpr std::string_view MYSTERYBOX_KEY = "mysterybox";
    static constexpr std::string_view CHALLENGE_MYB = "challenge_mysterybox";
    static constexpr std::string_view JETPACK_KEY = "jetpack";
    static constexpr std::string_view MAGNET_KEY = "magnet";
    static constexpr std::string_view FRISBEE_KEY = "frisbee";
    static constexpr std::string_view SCOREBOOST_KEY = "scoreboost";
    static constexpr std::string_view HEADSTART_KEY = "headstart";
    static constexpr std::string_view MULTIPLIER_KEY = "multiplier";
    static constexpr std::string_view HAT_KEY = "hat";
    static constexpr std::string_view BAT_KEY = "bat";
    static constexpr std::string_view NOTE_KEY = "note";
    static constexpr std::string_view BALL_KEY = "ball";
    // The text is singular, unlike the constant.
    static constexpr std::string_view BINOCULARS_KEY = "binocular";
    static constexpr std::string_view SMILEY_KEY = "smiley";
    // A different entry from TOTAL_COINS_SPENT ("total_coins_spent"), and nothing in the store
    // links the two. Increment adds 1, so a larger amount needs GetIntOrDefault followed by SetInt
    // with the sum.
    static constexpr std::string_view COINS_SPENT_KEY = "coins_spent";
    static constexpr std::string_view MIRSELS_SPENT_KEY = "mirsels_spent";
    static constexpr std::string_view MYSTERY_BOX_OPENED_KEY = "mysterybox_opened";
    static constexpr std::string_view JETPACKS_SPENT_KEY = "jetpacks_spent";
    static constexpr std::string_view MAGNETS_SPENT_KEY = "magnets_spent";
    static constexpr std::string_view BOARDS_SPENT_KEY = "boards_spent";
    static constexpr std::string_view SCOREBOOST_SPENT_KEY = "scoreboost_spent";
    static constexpr std::string_view HEADSTART_SPENT_KEY = "headstart_spent";
    // This text and the next two are just two capitals, "LJ", "LC" and "VC", so check new short
    // texts against them.
    static constexpr std::string_view LEAGUE_JADE_COUNT = "LJ";
    static constexpr std::string_view LEAGUE_COIN_COUNT = "LC";
    static constexpr std::string_view VIDEO_COIN_COUNT = "VC";
    static constexpr std::string_view COIN_SESSION = "coin_sess";
    static constexpr std::string_view COIN_IN_GAME = "coin_in_game";
    static constexpr std::string_view TOTAL_COINS_SPENT = "total_coins_spent";
    static constexpr std::string_view TOTAL_JADE_SPENT = "total_jade_spent";

    // Runs, distances and statistics
    static constexpr std::string_view MAXDIST_KEY = "maxdist";
    static constexpr std::string_view DIST_SESSION = "dist_sess";
    static constexpr std::string_view DIST_OVERALL = "dist_overall";
    static constexpr std::string_view BIKE_DIST = "bikedist";
    static constexpr std::string_view TOTAL_RUNS = "total_runs";
    static constexpr std::string_view TOTAL_RACES_WON = "total_races_won";
    static constexpr std::string_view TOTAL_HITS = "total_hits";
    static constexpr std::string_view TOTAL_DEATHS = "total_deaths";
    // The irregular spelling is part of the stored text and has to stay. With "lose_streak"
    // instead, a streak of 3 in an existing save would read as 0 through GetIntOrDefault, because
    // HasKey finds nothing under the new text.
    static constexpr std::string_view LOOSE_STREAK = "loose_streak";
    static constexpr std::string_view WIN_STREAK = "win_streak";
    static constexpr std::string_view FIRST_WIN = "first_win";
    // Fifth of the IMPORTANT_KEYS, while TROPHIES_KEY below is second. The order of the
    // declarations here does not matter to the digest; the order inside the array does.
    static constexpr std::string_view XP_KEY = "current_xp";
    static constexpr std::string_view TROPHIES_KEY = "current_trophies";
    static constexpr std::string_view MEDAL_KEY = "current_medals";
    // Here the irregular spelling is in the constant alone and the text is regular, so a rename is
    // a matter for the code and not for saves, unlike LOOSE_STREAK.
    static constexpr std::string_view AI_LEVLE = "ai_level";
    static constexpr std::string_view SPEED_INCREMENT = "speed_increment";
    // A time above 2147483647 does not fit SetInt and needs SetLong with GetLongOrDefault. That
    // getter gives 0 for a missing key as well as for a stored 0, so use HasKey where the two must
    // be told apart.
    static constexpr std::string_view LAST_PLAYED_TIME_KEY = "last_played_time";
    static constexpr std::string_view LAST_REFILL_TIME_KEY = "last_refill_time";
    // This text and the two weather texts below use capitals, while "last_played_time" above does
    // not.
    static constexpr std::string_view LAST_PLAYED_LEVEL = "Last_Played_Level";
    static constexpr std::string_view LAST_PLAYED_WEATHER = "Last_Played_Weather";
    static constexpr std::string_view LAST_PLAYED_WEATHER_COUNT = "Last_Played_Weather_Count";
    static constexpr std::string_view IS_RAIN_SELECTED = "is_rain_selected";
    // The text says "player" where the constant says "played", so it cannot be worked out from the
    // name.
    static constexpr std::string_view IS_PLAYED_RAIN = "is_player_rain";
    // The result ends in an underscore: id 3 gives "3_". The id comes first, so these keys have no
    // common beginning to search for.
    static constexpr std::string_view LEVEL_FORMAT = "{0}_";
    // These four are fixed texts, not formats: the digit is the race number, as in "r1p" and
    // "r1xp" for race 1. A third race would need constants of its own.
    static constexpr std::string_view RACE_1_POSITION = "r1p";
    static constexpr std::string_view RACE_1_XP = "r1xp";
    static constexpr std::string_view RACE_2_POSITION = "r2p";
    static constexpr std::string_view RACE_2_XP = "r2xp";
    static constexpr std::string_view IS_DETAILED_STATS_ENABLED = "detailed_stats";

    // Inventory, equipment and rentals
    static constexpr std::string_view CURRENT_OUTFIT = "current_outfit";
    static constexpr std::string_view CURRENT_BOARD = "current_board";
    // First of the IMPORTANT_KEYS. CURRENT_CHARACTER_COLOR_KEY starts with the same text but is
    // not on the list, and membership goes by the whole text.
    static constexpr std::string_view CURRENT_CHARACTER_KEY = "current_character";
    static constexpr std::string_view CURRENT_CHARACTER_COLOR_KEY = "current_character_color";
    static constexpr std::string_view CURRENT_WEAPON_KEY = "current_weapon";
    // If this or one of the owned lists below is written with SetStringArray, the ids must contain
    // no comma. An emptied list then reads back as nothing, not as a list without parts, so
    // callers have to treat both as "none".
    static constexpr std::string_view UNLOCKED_ITEMS = "unlocked_items";
    static constexpr std::string_view OWNED_AVATARS = "owned_avatars";
    static constexpr std::string_view OWNED_BOARDS = "owned_boards";
    static constexpr std::string_view TAUNTS_OWNED_KEY = "taunts_owned";
    static constexpr std::string_view CARDS_UNLOCKED = "cards_unlocked";
    // The text is the bare word "cards"; CARDS_UNLOCKED and UNOPENED_CARD_PACKS are entries of
    // their own.
    static constexpr std::string_view CARDS_OWNED = "cards";
    static constexpr std::string_view UNOPENED_CARD_PACKS = "unopened_card_packs";
    static constexpr std::string_view IS_WEAPON_PURCHASED_FORMAT = "purchased_weapon_{0}";
    // The most general of the three purchase formats, so it can run into the other two: the id
    // "weapon_2" would give "purchased_weapon_2", which is also what the weapon format makes of id
    // 2. Ids used here must not begin with "weapon_" or "color_".
    static constexpr std::string_view IS_CHARACTER_PURCHASED_FORMAT = "purchased_{0}";
    static constexpr std::string_view IS_CHARACTER_COLOR_PURCHASED_FORMAT = "purchased_color_{0}";
    // Spelled "colour" here and "color" in the format above: id 4 gives "last_colour_4" but
    // "purchased_color_4". Making them alike would lose the stored selections.
    static constexpr std::string_view LAST_SELECTED_CHARACTER_COLOUR_FORMAT = "last_colour_{0}";
    static constexpr std::string_view GOT_EVERYTHING = "got_everything";
    static constexpr std::string_view GOT_ALL_OUTFITS = "got_all_outfits";
    static constexpr std::string_view PREVIOUS_ITEM_ID = "previous_item";
    // An id and its expiry are separate writes. Holding a LocalStorage::Batch around both keeps
    // Save from writing the file with just one of them changed.
    static constexpr std::string_view RENTED_ITEM_ID = "rented_id";
    static constexpr std::string_view RENTED_ITEM_EXPIRY = "rented_expiry";
    static constexpr std::string_view RENTED_ITEM_VALUE = "rented_value";
    static constexpr std::string_view RENT_ITEM_SHOWN = "rshown";
    static constexpr std::string_view RENT_ITEM_SHOWN_COUNT = "rshowncnt";
    // From here to PREVIOUS_BOARD_ID the texts are in capitals and equal the constants' names.
    // They share nothing with "rented_id", "rented_expiry" or "previous_item" above.
    static constexpr std::string_view RENTED_CHARACTER_ID = "RENTED_CHARACTER_ID";
    static constexpr std::string_view RENTED_BOARD_ID = "RENTED_BOARD_ID";
    static constexpr std::string_view RENTED_CHARACTER_EXPIRY = "RENTED_CHARACTER_EXPIRY";
    static constexpr std::string_view RENTED_BOARD_EXPIRY = "RENTED_BOARD_EXPIRY";
    static constexpr std::string_view PREVIOUS_CHARACTER_ID = "PREVIOUS_CHARACTER_ID";
    static constexpr std::string_view PREVIOUS_BOARD_ID = "PREVIOUS_BOARD_ID";
    static constexpr std::string_view TrialItem = "trial_item";
    static constexpr std::string_view Tryouts = "tryout_cnt";

    // Missions, daily missions and challenges
    static constexpr std::string_view CURRENT_MISSION_SET_NUM = "set_num";
    static constexpr std::string_view MISSION_ID = "miss_id";
    static constexpr std::string_view CHALLENGE_MISSION = "challenge_mission";
    static constexpr std::string_view SKIPPED_MISSIONS = "skipped_missions";
    static constexpr std::string_view COMPLETED_MISSIONS = "completed_missions";
    static constexpr std::string_view CURRENT_MISSION_DATA = "curr_miss_data";
    static constexpr std::string_view CURRENT_SCRIPTMISSION_DATA = "curr_scrmiss_data";
    static constexpr std::string_view CURRENT_MISSIONSET_ID = "curr_miss_set_id";
    static constexpr std::string_view WORD_CHALLENGE_DATA = "word_data";
    // The text speaks of a station set although the constant speaks of a mission. MISSION_ID
    // ("miss_id"), CURRENT_MISSIONSET_ID ("curr_miss_set_id") and CURRENT_STATION_ID
    // ("curr_station_id") are three further entries, so take care which one a change is meant for.
    static constexpr std::string_view CURRENT_MISSION_ID = "curr_stationset_id";
    static constexpr std::string_view CURRENT_STATION_ID = "curr_station_id";
    static constexpr std::string_view CURRENT_MISSION_COMPLETION = "curr_miss_comp";
    static constexpr std::string_view CURRENT_MISSION_UPDATE_TEXT = "curr_miss_ut";
    // A count like this needs no starting value: Increment takes a missing key as 0 and stores 1
    // the first time.
    static constexpr std::string_view MISSIONS_COMPLETED_COUNT = "missions_completed_count";
    static constexpr std::string_view FIRST_MISSION_COMPLETED = "first_mission_completed";
    static constexpr std::string_view RACES_PLAYED_CURRENT_MISSION = "races_played_current_mission";
    static constexpr std::string_view CHALLENGES_COMPLETED_COUNT = "challenges_completed_count";
    static constexpr std::string_view DAILYCHALLENGE_TIMESTAMP = "dailychall_timestamp";
    static constexpr std::string_view MISSION_VIEWCNT = "mission_view_cnt";

    // First-run flags, tutorials and registration counters
    static constexpr std::string_view IS_FIRST_TIME_KEY = "is_first_time";
    // GetBoolOrDefault gives false for a missing key. Where a new save should count as "first
    // time", the caller has to test HasKey or write the flag beforehand.
    static constexpr std::string_view IS_FRIENDS_FIRST_TIME_KEY = "is_friends_first_time";
    static constexpr std::string_view IS_ADD_FRIENDS_FIRST_TIME_KEY = "is_add_friends_first_time";
    static constexpr std::string_view IS_TUTORIAL_RACE_PLAYED = "is_tutorial_race_played";
    // HasDoneTutorial ("has_done_tutorial") and TUTORIAL_COMPLETED_COUNT
    // ("tutorial_completed_count") are separate entries, so setting this one does not change what
    // they read.
    static constexpr std::string_view IS_TUTORIAL_COMPLETE = "tutorial_complete";
    static constexpr std::string_view TUTORIAL_STATE = "tutorial_state";
    static constexpr std::string_view FIRST_TIME_LEAGUE_TUTORIAL_SHOWN = "first_time_league_tutorial_shown";
    static constexpr std::string_view PODIUM_LEAGUE_POPUP_SHOWN_COUNT = "podium_league_popup_shown_count";
    static constexpr std::string_view SHOW_LEAGUE_FIRST_RACE_MESSAGE = "show_league_first_race_message";
    // This text and the next three are in mixed case without underscores, unlike their neighbours.
    static constexpr std::string_view FIRST_RACE_TUTORIAL_SHOWN = "FirstRaceTutorialShown";
    static constexpr std::string_view RACE_END_TUTORIAL_SHOWN = "RaceEndTutorialShown";
    static constexpr std::string_view ADD_FRIEND_TUTORIAL_SHOWN = "AddFriendTutorialShown";
    static constexpr std::string_view NAME_CHANGE_TUTORIAL_SHOWN = "NameChangeTutorialShown";
    static constexpr std::string_view IS_MULTIPLAYER_UNLOCK_SHOWN = "is_multiplayer_unlock_shown";
    static constexpr std::string_view ShowTutorial = "shw_tutorial";
    static constexpr std::string_view HasDoneTutorial = "has_done_tutorial";
    static constexpr std::string_view DidShowStory = "did_show_story";
    static constexpr std::string_view TUTORIAL_INIT_COUNT = "tutorial_initialized_count";
    static constexpr std::string_view TUTORIAL_PAUSED_COUNT = "tutorial_paused_count";
    static constexpr std::string_view TUTORIAL_QUIT_COUNT = "tutorial_quit_count";
    static constexpr std::string_view TUTORIAL_RESUMED_COUNT = "tutorial_resumed_count";
    static constexpr std::string_view TUTORIAL_COMPLETED_COUNT = "tutorial_completed_count";
    static constexpr std::string_view TUTORIAL_CONTROLS_POPUP_SHOWN_COUNT = "tutorial_controls_popup_shown_count";
    static constexpr std::string_view TUTORIAL_CONTROLS_POPUP_CLOSED_COUNT = "tutorial_controls_popup_closed_count";
    static constexpr std::string_view TUTORIAL_CONTROLS_POPUP_NEXT_TAPPED_COUNT = "tutorial_controls_popup_next_tapped_count";
    static constexpr std::string_view TUTORIAL_PAUSE_RETRIED_COUNT = "tutorial_pause_retried_count";
    static constexpr std::string_view TUTORIAL_PAUSE_RESUMED_COUNT = "tutorial_pause_resumed_count";
    static constexpr std::string_view TUTORIAL_POWERS_POPUP_SHOWN_COUNT = "tutorial_powers_popup_shown_count";
    static constexpr std::string_view TUTORIAL_POWERS_POPUP_CLOSED_COUNT = "tutorial_powers_popup_closed_count";
    static constexpr std::string_view TUTORIAL_POWERS_POPUP_NEXT_TAPPED_COUNT = "tutorial_powers_popup_next_tapped_count";
    static constexpr std::string_view TUTORIAL_QUICKRACE1_INIT_COUNT = "tutorial_quickrace1_init_count";
    static constexpr std::string_view TUTORIAL_QUICKRACE1_FINISHED_COUNT = "tutorial_quickrace1_finished_count";
    // The text ends in "cont", not "count", so it cannot be derived by lower-casing the constant.
    // Changing it would restart the value at 0 for existing saves.
    static constexpr std::string_view TUTORIAL_NEXTRACE2_TAPPED_COUNT = "tutorial_nextrace2_tapped_cont";
    static constexpr std::string_view TUTORIAL_QUICKRACE2_INIT_COUNT = "tutorial_quickrace2_init_count";
    static constexpr std::string_view TUTORIAL_QUICKRACE2_FINISHED_COUNT = "tutorial_quickrace2_finished_count";
    static constexpr std::string_view REGISTER_DONE_TAPPED_COUNT = "register_done_tapped_count";
    static constexpr std::string_view REGISTER_NAME_CONFIRM_POPUP_SHOWN_COUNT = "register_name_confirm_popup_shown_count";
    static constexpr std::string_view REGISTER_NAME_POPUP_OK_TAPPED_COUNT = "register_name_popup_ok_tapped_count";
    static constexpr std::string_view REGISTER_NAME_POPUP_CANCELLED_COUNT = "register_name_popup_cancelled_count";

    // Store and offers
    static constexpr std::string_view COIN_DOUBLER_PURCHASED = "coin_doubler_purchased";
    // Separate from IS_AD_DISABLED ("ads_disabled"): writing one leaves the other as it was, so
    // code that relies on both has to keep them in step.
    static constexpr std::string_view REMOVE_ADS_PURCHASED = "remove_ads_purchased";
    static constexpr std::string_view OFFER_SEQUENCE = "offer_sequence";
    static constexpr std::string_view OFFER_FB_LOGIN = "offer_fb_login";
    static constexpr std::string_view OFFER_FB_INVITE = "offer_fb_invite";
    static constexpr std::string_view OFFER_SEEN_ARRAY = "offer_seen_array";
    // Stored as "sof", with no hint of the name; OFFER_SEEN_ARRAY keeps its own entry under
    // "offer_seen_array".
    static constexpr std::string_view HOME_OFFER_SEEN_ARRAY = "sof";
    static constexpr std::string_view HOME_OFFER = "home_offer";
    static constexpr std::string_view HOME_OFFER_PURCHASED = "home_offer_purchased";
    static constexpr std::string_view HOME_OFFER_POPUP_SHOWN = "home_offer_popup_shown";
    static constexpr std::string_view HAS_SHOWN_INAPP_MESSAGE = "has_shown_inapp";
    static constexpr std::string_view DONT_SHOW_STORE_BADGE = "dont_show_store_badge";
    // The id goes in front: id 7 gives "7_cta_bfr" here and "7_cta_pur" with the next format.
    static constexpr std::string_view CTA_BEFORE_PURCHASE_COUNT_FORMAT = "{0}_cta_bfr";
    static constexpr std::string_view CTA_CAN_PURCHASE_COUNT_FORMAT = "{0}_cta_pur";
    static constexpr std::string_view OUTFIT_PURCHASE_CANCEL_COUNT = "outfit_purchase_cancel";
    static constexpr std::string_view GEMS_PURCHASE_CANCEL_COUNT = "gems_purchase_cancel";
    // The id sits in the middle: id 2 gives "SPIN_2_COUNT". Results begin with "SPIN_", so no id
    // can produce the text of TOTAL_SPIN_COUNT, which is a separate entry and does not follow from
    // the counts per type.
    static constexpr std::string_view SPIN_TYPE_COUNT_FORMAT = "SPIN_{0}_COUNT";
    static constexpr std::string_view TOTAL_SPIN_COUNT = "TOTAL_SPIN_COUNT";

    // Advertising and partner promotion
    static constexpr std::string_view IS_AD_DISABLED = "ads_disabled";
    static constexpr std::string_view AD_PROVIDER = "ad_provider";
    static constexpr std::string_view AD_FREQUENCY = "ad_frequency";
    static constexpr std::string_view AD_DISPLAY_COUNTER = "ad_display_counter";
    static constexpr std::string_view LAST_AD_ID = "last_ad_id";
    static constexpr std::string_view VIDEO_SHOWN_COUNT = "video_shown_count";
    static constexpr std::string_view VideoStarted = "v_start";
    // This general text ends in "finish", but the provider texts below end in "complete", as in
    // "v_zapr_complete". Building a provider's text by putting its name into "v_finish" would
    // therefore miss the entry.
    static constexpr std::string_view VideoCompleted = "v_finish";
    static constexpr std::string_view InterStarted = "i_start";
    static constexpr std::string_view InterCompleted = "i_finish";
    static constexpr std::string_view ZaprStarted = "v_zapr_start";
    static constexpr std::string_view ZaprCompleted = "v_zapr_complete";
    static constexpr std::string_view AppNextStarted = "v_appnext_start";
    static constexpr std::string_view AppnextCompleted = "v_appnext_complete";
    // The provider part is shortened to "iron" here and to "adc" further down, so the texts do not
    // follow from the constants.
    static constexpr std::string_view IronSourceStarted = "v_iron_start";
    static constexpr std::string_view IronSourceCompleted = "v_iron_complete";
    static constexpr std::string_view VungleStarted = "v_vungle_start";
    static constexpr std::string_view VungleCompleted = "v_vungle_complete";
    static constexpr std::string_view OmbrelStarted = "v_ombrel_start";
    static constexpr std::string_view OmbrelCompleted = "v_ombrel_complete";
    static constexpr std::string_view PokktStarted = "v_pokkt_start";
    static constexpr std::string_view PokktCompleted = "v_pokkt_complete";
    static constexpr std::string_view AdcolonyStarted = "v_adc_start";
    static constexpr std::string_view AdcolonyCompleted = "v_adc_complete";
    static constexpr std::string_view InterstialShow = "i_show";
    static constexpr std::string_view ZaprInterstialShow = "i_zapr_show";
    static constexpr std::string_view AppNextInterstialShow = "i_appnext_show";
    // This text and the next differ by two letters, "i_dfptp_show" and "i_dfp_show", and are
    // separate entries.
    static constexpr std::string_view DFPTPInterstialShow = "i_dfptp_show";
    static constexpr std::string_view DFPInterstialShow = "i_dfp_show";
    static constexpr std::string_view InterCheck = "inter_chck";
    static constexpr std::string_view InterShowCheck = "inter_shw_chck";
    // The text has "clik" where the constant has CLICK, and saves depend on it as it stands.
    static constexpr std::string_view VELVO_URL_CLICK_COUNT = "velvo_url_clik_count";
    static constexpr std::string_view VELVO_VIEWS = "velvo_view_cnt";
    static constexpr std::string_view DidShowVelvo = "did_show_velvo";
    static constexpr std::string_view DidShowVelvoCPI = "did_show_velvo_cpi";
    // This constant and the next four equal their texts letter for letter, number included, so
    // renumbering the texts would detach the saved values.
    static constexpr std::string_view m1_mirsel_save = "m1_mirsel_save";
    static constexpr std::string_view m2_video_save = "m2_video_save";
    static constexpr std::string_view m3_video_save_fail = "m3_video_save_fail";
    static constexpr std::string_view m4_myb_open_store = "m4_myb_open_store";
    static constexpr std::string_view m5_myb_open_game = "m5_myb_open_game";
    static constexpr std::string_view VIDREWARD_TIMESTAMP = "vidreward_timestamp";
    static constexpr std::string_view IS_VIDREW_COLLECTED = "is_vidrew_collected";

    // Daily rewards, revives, events and notifications
    static constexpr std::string_view DAILY_REWARD_START = "dr_start";
    static constexpr std::string_view DAILY_REWARD_LAST = "dr_last";
    static constexpr std::string_view DAILYREWARD_TIMESTAMP = "dailyreward_timestamp";
    static constexpr std::string_view IS_DAILYREW_COLLECTED = "is_dailyrew_collected";
    // One of several similar entries: "daily_reward" here, "dailyreward_timestamp" without the
    // first underscore, and "dr_start" and "dr_last" in short form.
    static constexpr std::string_view DailyRewards = "daily_reward";
    static constexpr std::string_view TOTAL_DAILY_BONUS_COLLECTED_COUNT = "total_daily_bonus_collected";
    static constexpr std::string_view FREEREVIVE_TIMESTAMP = "freerevive_timestamp";
    static constexpr std::string_view DidShowFreeRevive = "did_free_revive";
    static constexpr std::string_view Event_Multiplier = "event_multiplier";
    static constexpr std::string_view Reward_Multiplier = "reward_multiplier";
    static constexpr std::string_view RewardMultipliers = "rewmulevt_cnt";
    // Easily confused with MULTIPLIER_KEY, whose text is "multiplier". This one is "mulevt_cnt",
    // and RewardMultipliers is "rewmulevt_cnt", while Event_Multiplier and Reward_Multiplier are
    // stored under their own names in lower case.
    static constexpr std::string_view Multiplier = "mulevt_cnt";
    static constexpr std::string_view IS_NOTIF_SHOWN = "is_notif_shown";
    static constexpr std::string_view NOTIF_SHOW = "notif_show";
    static constexpr std::string_view LEAGUE_NOTIFICATION = "league_notif";

    // Friends, sharing and rating
    static constexpr std::string_view FB_GIFT_SHW_CNT = "fb_gift_shw_cnt";
    // The text is in capitals and has FRIEND in the singular, unlike the constant.
    static constexpr std::string_view TOTAL_FRIENDS_COUNT = "TOTAL_FRIEND_COUNT";
    static constexpr std::string_view FRIENDS_CENTER_OPENED = "friends_center_opened";
    static constexpr std::string_view FB_CACHE_CLEARED_TIMESTAMP = "fb_cache_cleared_timestamp";
    static constexpr std::string_view FB_CONNECT_POPUP_SHOWN_LEVEL = "fb_connect_shown_level";
    static constexpr std::string_view FB_CONNECT_POPUP_SHOWN_COUNT = "fb_connect_shown_count";
    static constexpr std::string_view FACEBOOK_FAILED_COUNT = "facebook_failed";
    // Three rating flags exist side by side: "is_rated_app", "has_rated_app" and "is_rated".
    // Setting one leaves the other two unchanged, so a reader must use the constant that the
    // writer used.
    static constexpr std::string_view IS_RATED_APP_KEY = "is_rated_app";
    static constexpr std::string_view SHOW_RATE_US_POPUP = "show_rate_us_popup";
    // Makes one entry per level: level 5 gives "rate_us_popup_shown_for_5", and level 6 starts
    // without an entry.
    static constexpr std::string_view RATE_US_POPUP_SHOWN_FOR_LEVEL = "rate_us_popup_shown_for_{0}";
    static constexpr std::string_view HAS_RATED_THE_APP = "has_rated_app";
    static constexpr std::string_view IS_RATED = "is_rated";
    static constexpr std::string_view RATE_US_FREQUENCY = "rate_us_frequency";

    // Settings and device
    static constexpr std::string_view IS_BG_MUSIC_ON = "IS_BG_MUSIC_ON";
    // A missing entry reads as false through GetBoolOrDefault. A setting that should start
    // switched on therefore has to be written once, or tested with HasKey first.
    static constexpr std::string_view IS_SOUND_FX_ON = "IS_SOUND_FX_ON";
    static constexpr std::string_view IS_ENGLISH = "is_english";
    // An id of 1 gives "DevSetting_1"; the capitals D and S belong to the key.
    static constexpr std::string_view DEVICE_SETTING_FORMAT = "DevSetting_{0}";
    static constexpr std::string_view APP_IS_INSTALLED = "app_is_installed";

    // Writing or deleting one of these recomputes the save's digest, which
    // covers exactly these keys in this order.
    static constexpr std::array<std::string_view, 6> IMPORTANT_KEYS = {
        CURRENT_CHARACTER_KEY, TROPHIES_KEY, COINS_KEY, PLAYER_NAME, XP_KEY, LOCAL_STORAGE_UPGRADE_KEY};
    // The bulk import skips these.
    static constexpr std::array<std::string_view, 3> MIGRATION_KEYS_TO_IGNORE = {FACEBOOK_USER_ID,
                                                                                 FACEBOOK_ACCESS_TOKEN, GCM_TOKEN};
    // The arrays have to stay below the constants they use, because a static member's initialiser
    // sees just the names declared before it. The count is part of the type: a second name with
    // the count left at 1 does not compile, while a count of 2 with one name adds an empty text,
    // which would match an entry whose key is empty. The same holds for the two arrays above.
    static constexpr std::array<std::string_view, 1> LOGOUT_KEYS_TO_IGNORE = {GAME_CENETER_IGNORE};
};
