/*
 * Names the JSON keys through which the player document and the rows built like it are read and
 * written, and joins a name with its suffix for display. The outer constants are keys of the
 * document itself; the nested structs hold the keys used inside its sub-objects, so a lookup first
 * fetches the sub-object and then uses a nested key on it. A changed string changes reading and
 * writing together, and documents already stored or sent under the old key are no longer
 * understood.
 */
#pragma once
// The player document's key constants, shared by the player record, its
// sub-records and the leaderboard and challenger rows that reuse them. The
// short keys are the server's own names; nothing here owns state.
// Thread: any (constants and a pure function). Failure: none.

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvel::Api::Schema {

struct Player {
    // Schema::PlayerInfo declares its own "_id", "nm", "fbid", "eq" and "gd"; a key changed here
    // has to be changed there as well.
    static constexpr std::string_view PlayerId = "_id";
    static constexpr std::string_view PlayerName = "nm";
    static constexpr std::string_view PlayerNameSuffix = "nms";
    static constexpr std::string_view DeviceId = "di";
    static constexpr std::string_view DeviceType = "dt";
    static constexpr std::string_view DeviceToken = "dtk";
    static constexpr std::string_view Email = "em";
    // Also the one key PlayerInfo::AvatarURL puts into its temporary document, which
    // Player::AvatarURL then reads back; the two must use the same constant.
    static constexpr std::string_view FacebookId = "fbid";
    static constexpr std::string_view FacebookToken = "fbtk";
    static constexpr std::string_view PhoneNumbers = "ph";
    // "wlt", "gd" and "eq" hold objects and "io" holds an array, which is why Player fetches them
    // as DocRef and ArrayRef and not as text.
    static constexpr std::string_view Wallet = "wlt";
    static constexpr std::string_view GameData = "gd";
    static constexpr std::string_view ItemsOwned = "io";
    static constexpr std::string_view ItemsEquipped = "eq";
    // "uc", "fu" and "iu" are read as lists of strings, unlike "io", whose elements are objects.
    static constexpr std::string_view UnlockedContent = "uc";
    static constexpr std::string_view GameFeaturesUnlocked = "fu";
    static constexpr std::string_view ItemsUnlocked = "iu";
    // Carried by challenger rows, not by the player document.
    static constexpr std::string_view FBPicture = "pc";
    static constexpr std::string_view Score = "sc";

    // Keys inside the "wlt" object. Some strings are plural and some singular ("frisbees" but
    // "hat"), so a key cannot be derived from its constant's name.
    struct WalletFields {
        static constexpr std::string_view Coins = "coins";
        static constexpr std::string_view Mirsels = "mirsels";
        static constexpr std::string_view HeadStarts = "headstarts";
        static constexpr std::string_view Frisbees = "frisbees";
        static constexpr std::string_view ScoreBoosts = "scoreboosts";
        static constexpr std::string_view Mysteryboxes = "mysteryboxes";
        static constexpr std::string_view Hat = "hat";
        static constexpr std::string_view Bat = "bat";
        static constexpr std::string_view Smiley = "smiley";
        static constexpr std::string_view Note = "note";
        static constexpr std::string_view Binoculars = "binoculars";
        static constexpr std::string_view Ball = "ball";
    };

    // Keys inside the "gd" object. They follow no single style: short forms such as "pts" and
    // "dth" stand beside long ones such as "total_runs", and the text must match exactly.
    struct GameDataFields {
        // The one "gd" field that PlayerRow::RowDocument writes; the other fields are absent from
        // rows made there.
        static constexpr std::string_view TotalScore = "pts";
        static constexpr std::string_view TotalDeaths = "dth";
        static constexpr std::string_view Group = "group_id";
        static constexpr std::string_view TotalRuns = "total_runs";
        static constexpr std::string_view TotalMissions = "total_missions";
        static constexpr std::string_view TotalChallenges = "total_challenges";
        static constexpr std::string_view Multiplier = "curr_multiplier";
        static constexpr std::string_view CoinsInSession = "coins_in_sess";
        static constexpr std::string_view CoinsInGame = "coins_earned_in_game";
        static constexpr std::string_view VideoStarted = "v_start";
        static constexpr std::string_view VideoCompleted = "v_finish";
        // The named pairs from here on end in "_start" and "_complete", whereas the general pair
        // above ends in "_start" and "_finish"; copying the wrong ending gives a key nobody reads.
        static constexpr std::string_view ZaprStarted = "v_zapr_start";
        static constexpr std::string_view ZaprCompleted = "v_zapr_complete";
        static constexpr std::string_view IronSourceStarted = "v_iron_start";
        static constexpr std::string_view IronSourceCompleted = "v_iron_complete";
        static constexpr std::string_view PokktStarted = "v_pokkt_start";
        static constexpr std::string_view PokktCompleted = "v_pokkt_complete";
        static constexpr std::string_view AppNextStarted = "v_appnext_start";
        static constexpr std::string_view AppNextCompleted = "v_appnext_complete";
        static constexpr std::string_view OmbrelStarted = "v_ombrel_start";
        static constexpr std::string_view OmbrelCompleted = "v_ombrel_complete";
        static constexpr std::string_view VungleStarted = "v_vungle_start";
        static constexpr std::string_view VungleCompleted = "v_vungle_complete";
        static constexpr std::string_view AdcolonyStarted = "v_adc_start";
        static constexpr std::string_view AdcolonyCompleted = "v_adc_complete";
        static constexpr std::string_view Tryouts = "tryout_cnt";
        static constexpr std::string_view RewMulEvtCount = "rewmulevt_cnt";
        static constexpr std::string_view MulEvtCount = "mulevt_cnt";
        static constexpr std::string_view InterstialShow = "i_show";
        static constexpr std::string_view DailyRewards = "daily_reward";
        static constexpr std::string_view ZaprInterstialShow = "i_zapr_show";
        static constexpr std::string_view AppNextInterstialShow = "i_appnext_show";
        static constexpr std::string_view DFPTPInterstialShow = "i_dfptp_show";
        static constexpr std::string_view DFPInterstialShow = "i_dfp_show";
        static constexpr std::string_view InterStarted = "i_start";
        static constexpr std::string_view InterCompleted = "i_finish";
        static constexpr std::string_view Referer = "rf";
        static constexpr std::string_view TrialItem = "trial_item";
        static constexpr std::string_view LastClaimedDay = "lc";
        static constexpr std::string_view LastClaimedTimeStamp = "lcts";
        static constexpr std::string_view NumClaims = "lcd";
    };

    // Keys inside one element of the "io" array, not of the array or the player document.
    struct ItemsOwnedFields {
        static constexpr std::string_view Id = "id";
        static constexpr std::string_view Type = "tp";
        static constexpr std::string_view ExpiryTimeStamp = "ets";
    };

    // Keys inside the "eq" object. Either value may be null, as RowDocument writes it for a
    // missing id.
    struct ItemsEquippedFields {
        static constexpr std::string_view Outfit = "out";
        static constexpr std::string_view Board = "brd";
    };

    // "Runner" with 0 stays "Runner"; with 12 it is "Runner#12".
    static std::string FormatName(std::string_view name, std::int64_t suffix)
    {
        // Copies the text, so the result does not depend on how long the caller's view stays
        // valid.
        std::string out(name);
        if (suffix != 0) {
            out += '#';
            // The sign is kept and an empty name is allowed: "Runner" with -3 gives "Runner#-3",
            // and an empty name with 12 gives "#12".
            out += std::to_string(suffix);
        }
        return out;
    }
};

}  // namespace Orvel::Api::Schema
