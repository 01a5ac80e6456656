#pragma once
// The key names of the board documents: "bikes" (the boards) and "bprops"
// (one ride property set per board id), both at the data root. Constant
// data; nothing here fails.

#include <string_view>

struct BoardJSONFields {
    static constexpr std::string_view JSONFileName = "bikes";
    static constexpr std::string_view RootKey = "bikes";
    static constexpr std::string_view Id = "Id";
    static constexpr std::string_view Name = "Name";
    static constexpr std::string_view Image = "Image";
    static constexpr std::string_view Template = "Prefab";
    static constexpr std::string_view TrailEffect = "Effect";
    static constexpr std::string_view StoreEffect = "storefx";
    static constexpr std::string_view Stand = "stand";
    static constexpr std::string_view IdleSound = "snd_idle";
    static constexpr std::string_view RunningSound = "snd_gme";
    static constexpr std::string_view IsAvailable = "isv";
    static constexpr std::string_view CurrencyType = "CurrencyType";
    static constexpr std::string_view CurrencyValue = "CurrencyValue";
    static constexpr std::string_view Texture = "Texture";
    static constexpr std::string_view Sequence = "Sequence";
    static constexpr std::string_view ShortName = "ShortName";
    static constexpr std::string_view Description = "Description";
    static constexpr std::string_view IsNew = "IsNew";
};

struct BikePropJSONFields {
    static constexpr std::string_view JSONFileName = "bprops";
    static constexpr std::string_view RootKey = "bprops";
    // Where the server sync leaves its copy of the property sets, below the
    // persistent data folder.
    static constexpr std::string_view SyncedCopyName = "jsons/bprops";
    static constexpr std::string_view Properties = "props";
    static constexpr std::string_view BaseSpeed = "bspd";
    static constexpr std::string_view BaseDuration = "bdur";
};

struct BikePropertyTypes {
    static constexpr std::string_view Duration = "dur";
    static constexpr std::string_view CoolDown = "cool";
    static constexpr std::string_view Speed = "spd";
};
