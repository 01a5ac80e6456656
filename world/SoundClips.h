/*
 * Holds the sound names as compile-time views of string literals, so a misspelt constant fails to
 * build whereas a misspelt literal would just find no clip.
 */
#pragma once
// The clip names the game asks the sound manager for. They are the table's
// audioName keys, so callers and the scene's clip table meet here.

#include <string_view>

struct SoundClips {
    static constexpr std::string_view Thud = "Thud";
    static constexpr std::string_view Power = "Power";
    // Table lookup compares exactly, including case, so this lower-case initial matters: "Coin"
    // would be a different key.
    static constexpr std::string_view Coin = "coin";
    static constexpr std::string_view Jump = "Jump";
    static constexpr std::string_view Roll = "Roll";
    static constexpr std::string_view Lanes = "Lanes";
    static constexpr std::string_view Missions = "Missions";
    static constexpr std::string_view Play = "play";
    static constexpr std::string_view Store = "store";
    static constexpr std::string_view Rewards = "Rewards";
    static constexpr std::string_view GameStart = "Start";
    static constexpr std::string_view Hit = "hit";
    static constexpr std::string_view Squirt = "Squirt";
    static constexpr std::string_view EnemyLaugh = "EnemyLaugh";
    static constexpr std::string_view EnemyRun = "EnemyRun";
    static constexpr std::string_view Dizzy = "Dizzy";
    static constexpr std::string_view Rocket = "Rocket";
    // The text, not the constant's name, is what must equal the table entry; renaming the constant
    // is harmless, changing the text is not.
    static constexpr std::string_view EnemyTaunt1 = "GrakkleTaunt1";
    static constexpr std::string_view EnemyTaunt2 = "GrakkleTaunt2";
    static constexpr std::string_view EnemyTaunt3 = "GrakkleTaunt3";
    static constexpr std::string_view EnemyTaunt4 = "GrakkleTaunt4";
    static constexpr std::string_view EnemyLaugh2 = "EnemyLaugh2";
    static constexpr std::string_view Coconut = "Coconut";
    static constexpr std::string_view GunShot = "GunShot";
    static constexpr std::string_view Scratching = "Scratching";
    static constexpr std::string_view Eating = "Eating";
    // InGame and Theme are used by the sound manager as file names under "Sounds/", bypassing the
    // clip table, so they must match the song files.
    static constexpr std::string_view InGame = "KodranChaseSong";
    static constexpr std::string_view Theme = "KodranThemeSong";
    static constexpr std::string_view StoreUnlock = "StoreUnlock";
};
