#pragma once
// The keys of the "Avatars" document: the avatar objects under "Avatar" and,
// nested, the keys of each avatar's outfit objects. Constants only.

#include <string_view>

struct AvatarJSONFields {
    static constexpr std::string_view JSONFileName = "Avatars";
    static constexpr std::string_view RootKey = "Avatar";

    static constexpr std::string_view Id = "Id";
    static constexpr std::string_view Template = "Prefab";
    static constexpr std::string_view FollowerTemplate = "FollowerPrefab";
    static constexpr std::string_view UITemplate = "UIPrefab";
    static constexpr std::string_view IsInStore = "is";
    static constexpr std::string_view GameScale = "gs";
    static constexpr std::string_view Outfits = "Outfit";

    struct OutfitFields {
        static constexpr std::string_view Sequence = "Sequence";
        static constexpr std::string_view Id = "Id";
        static constexpr std::string_view Name = "Name";
        static constexpr std::string_view ShortName = "ShortName";
        static constexpr std::string_view Image = "Image";
        static constexpr std::string_view CharacterIcon = "charIcon";
        static constexpr std::string_view IsDress = "IsDress";
        static constexpr std::string_view BikeAnimController = "bike";
        static constexpr std::string_view Quote = "Quote";
        static constexpr std::string_view Message = "Message";
        static constexpr std::string_view Description = "Description";
        static constexpr std::string_view IsNew = "IsNew";
        static constexpr std::string_view CurrencyType = "CurrencyType";
        static constexpr std::string_view CurrencyValue = "CurrencyValue";
        // Declared with the others but never read: a Facebook unlock is an
        // entry of the outfit's game element.
        static constexpr std::string_view FBUnlock = "FBUnlock";
    };
};
