#pragma once
// The fixed texts that several screens share, read by their property names
// in the player's language. English texts live in "jsons/gamemessages_english",
// the few that differ in Hinglish in "jsons/gamemessages_hinglish"; a text
// missing in Hinglish is the English one. The language flag is read at every
// read, so a switch shows at once. Names are matched with runs of underscores
// folded and edge underscores dropped (case kept: "OK" and "Ok" differ), so a
// caller's slightly different spelling reaches the same text. Main thread.
// Failure: never; an unknown name or a missing resource is logged once and
// reads as the name itself.

#include <string>
#include <string_view>

class GameMessages {
public:
    static constexpr std::string_view kEnglishResource = "jsons/gamemessages_english";
    static constexpr std::string_view kHinglishResource = "jsons/gamemessages_hinglish";

    // A text by its property name, in the chosen language, passed through the
    // localisation lookup.
    static std::string Get(std::string_view name);
    // The same in a given language, whatever the player chose.
    static std::string Get(std::string_view name, bool english);
    // True when the name (after folding) names a text.
    static bool Has(std::string_view name);
    // How two names compare: "Weak_network__Cannot_load_offer_" and
    // "Weak_network_Cannot_load_offer" fold to the same key.
    static std::string FoldName(std::string_view name);
    // Drops what was read, so the next read loads the resources again.
    static void Reload();

    // ---- texts the screens read ----
    static std::string No_Internet_Header() { return Get("No_Internet_Header"); }
    static std::string NO_INTERNET_MESSAGE() { return Get("NO_INTERNET_MESSAGE"); }
    static std::string NAME_UPDATING() { return Get("NAME_UPDATING"); }
    static std::string OK() { return Get("OK"); }
    static std::string Ok() { return Get("Ok"); }
    static std::string Okay() { return Get("Okay"); }
    static std::string YES() { return Get("YES"); }
    static std::string NO() { return Get("NO"); }
    static std::string Yes() { return Get("Yes"); }
    static std::string No() { return Get("No"); }
    static std::string Weak_network() { return Get("Weak_network"); }
    // The property's own name has a double underscore, which C++ reserves.
    static std::string Weak_network_Cannot_load_offer() { return Get("Weak_network__Cannot_load_offer_"); }
    static std::string NEW_VERSION_MESSAGE() { return Get("NEW_VERSION_MESSAGE"); }
    static std::string NEW_VERSION_TITLE() { return Get("NEW_VERSION_TITLE"); }
    static std::string Login() { return Get("Login"); }
    static std::string Please_login_to_a_Google_Account_via_your_device_settings_()
    {
        return Get("Please_login_to_a_Google_Account_via_your_device_settings_");
    }
    static std::string Permission_Denied() { return Get("Permission_Denied"); }
    static std::string DailyReward() { return Get("DailyReward"); }
    static std::string FreeReward() { return Get("FreeReward"); }
    static std::string QUIT() { return Get("QUIT"); }
    static std::string QUIT_GAME_MESSAGE() { return Get("QUIT_GAME_MESSAGE"); }
    static std::string EXITGAME() { return Get("EXITGAME"); }
    static std::string GENERIC_ERROR_MESSAGE() { return Get("GENERIC_ERROR_MESSAGE"); }
    static std::string GENERIC_NETWORK_ERROR_HEADER() { return Get("GENERIC_NETWORK_ERROR_HEADER"); }
    static std::string Continue() { return Get("Continue"); }
    static std::string Update() { return Get("Update"); }

    // ---- texts with an English and a Hinglish variant ----
    static std::string HIT() { return Get("HIT"); }
    static std::string SHOT() { return Get("SHOT"); }
    static std::string YOU_VERB_OPPONENT() { return Get("YOU_VERB_OPPONENT"); }
    static std::string OPPONENT_VERB_YOU() { return Get("OPPONENT_VERB_YOU"); }
    static std::string PLAYER_VERB_PLAYER() { return Get("PLAYER_VERB_PLAYER"); }
    static std::string OPPONENT_SLOWED_TIME() { return Get("OPPONENT_SLOWED_TIME"); }
    static std::string YOU_SLOWED_TIME() { return Get("YOU_SLOWED_TIME"); }

    // ---- event names (nothing reads them; kept for the scripts' vocabulary) ----
    static constexpr std::string_view REDUCEPLAYERSPEED = "ReducePlayerSpeed";
    static constexpr std::string_view INCREASEPLAYERSPEED = "IncreasePlayerSpeed";
    static constexpr std::string_view ASSIGNGAMESPEED = "AssignGameSpeed";
    static constexpr std::string_view LEVELCOMPLETE = "LevelComplete";
    static constexpr std::string_view UPDATEPLAYERSTATS = "UpdatePlayerStats";
    static constexpr std::string_view GAMESPEEDCHANGED = "GameSpeedChanged";
    static constexpr std::string_view GETTOGIVENSPEED = "GetToGivenSpeed";
    static constexpr std::string_view STOPCAMERA = "StopCamera";
    static constexpr std::string_view ENABLECAMERA = "EnableCamera";
    static constexpr std::string_view PLAYERSPAWNCOMPLETE = "PlayerSpawnComplete";
    static constexpr std::string_view STOPPLAYER = "StopPlayer";
    static constexpr std::string_view STARTRACE = "StartRace";
    static constexpr std::string_view REGISTERGHOST = "RegisterGhost";
    static constexpr std::string_view UPDATEMINIMAP = "UpdateMinimap";
    static constexpr std::string_view STARTTIMER = "StartTimer";
    static constexpr std::string_view POPULATEDECISIONLIST = "PopulateDecisionList";
    static constexpr std::string_view MANAGERINITIATED = "ManagerInitiated";
    static constexpr std::string_view GAMEMANAGERINITIALIZED = "GameManagerInitialized";
    static constexpr std::string_view LOADING = "Loading";
    static constexpr std::string_view STARTBGMUSIC = "StartBgMusic";
    static constexpr std::string_view ENERGYREFILLED = "EnergyRefilled";
    static constexpr std::string_view REFRESH_HUD = "REFRESH_HUD";
    static constexpr std::string_view REQUEST_ANSWERED = "RequestAnswered";
    static constexpr std::string_view APPLYJUMPERJUMP = "ApplyJumperJump";
    static constexpr std::string_view APPLYENEMYREACTION = "ApplyEnemyReaction";
    static constexpr std::string_view ASSIGNNEWPOWER = "AssignNewPower";
    static constexpr std::string_view POWERUP = "PowerUp";
    static constexpr std::string_view JUMP = "Jump";
    static constexpr std::string_view POWERCHANGED = "PowerChanged";
    static constexpr std::string_view UPDATEPLATFORMLIST = "UpdatePlatformList";
    static constexpr std::string_view UPDTAECONSOLEWINDOW = "UpdateConsoleWindow";
    static constexpr std::string_view REGISTERWINNINGPOINT = "RegisterWinningPoint";
    static constexpr std::string_view NEUTRALIZE = "Neutralize";
    static constexpr std::string_view TIMESLOWEFFECT = "TimeSlowEffect";
    static constexpr std::string_view ADDDECISIONPOINT = "AddDecisionPoint";
    static constexpr std::string_view POWERHIT = "PowerHit";
};
