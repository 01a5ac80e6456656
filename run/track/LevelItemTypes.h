#pragma once
// Names of the track items' object templates: the template of each
// LevelDesignItem, the templates of mission drop items by their drop code,
// and the generator's default item-template list. Pure tables, any thread;
// an unknown value gives an empty name, an unknown code the default item.

#include "run/track/LevelDesignItem.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

class LevelItemTypes {
public:
    static constexpr std::string_view RollUnder = "RollUnderPrefab";
    static constexpr std::string_view Coin = "CoinPrefab";
    static constexpr std::string_view YellowTrain = "Train0Prefab";
    static constexpr std::string_view Ramp = "RampPrefab";
    static constexpr std::string_view MovingGoodsTrain = "MovingTrain01Prefab";
    static constexpr std::string_view GoodsTrain = "GoodsTrainPrefab";
    static constexpr std::string_view BlueTrain = "Train3Prefab";
    static constexpr std::string_view MovingBlueTrain = "MovingTrain2Prefab";
    static constexpr std::string_view Signal = "SignalPrefab";
    static constexpr std::string_view Magnet = "MagnetPrefab";
    static constexpr std::string_view JetPack = "JetPackPrefab";
    static constexpr std::string_view MysteryBox = "MysteryBoxPrefab";
    static constexpr std::string_view Mirsel = "MirselPrefab";
    static constexpr std::string_view Alphabet = "AlphabetPrefab";
    static constexpr std::string_view JumpingObstacle = "JumpingObstaclePrefab";
    static constexpr std::string_view MovingYellowTrain = "MovingTrain03Prefab";
    static constexpr std::string_view RollJumpObstacle = "RollJumpObstaclePrefab";
    static constexpr std::string_view CoinCurve = "CoinCurve";
    static constexpr std::string_view ScoreBooster = "ScoreBoosterPrefab";
    static constexpr std::string_view HeadStart = "HeadStartPrefab";
    static constexpr std::string_view DoubleScore = "2xMultiplierPrefab";
    static constexpr std::string_view Pickup = "RandomPickup";
    static constexpr std::string_view Frisbee = "FrisbeePrefab";
    static constexpr std::string_view Bat = "RandomPickup";
    static constexpr std::string_view MusicNote = "RandomPickup";
    static constexpr std::string_view SantaHat = "RandomPickup";
    static constexpr std::string_view SoccerBall = "RandomPickup";
    static constexpr std::string_view Binoculars = "RandomPickup";
    static constexpr std::string_view Smiley = "RandomPickup";
    static constexpr std::string_view MovingCarGreen = "MovingCarGreen";
    static constexpr std::string_view MovingCarPurple = "MovingCarPurple";
    static constexpr std::string_view StaticCarGreen = "StaticCarGreen";
    static constexpr std::string_view StaticCarPurple = "StaticCarPurple";
    static constexpr std::string_view TutorialEntry = "TutorialEntry";
    static constexpr std::string_view LevelItem = "LevelItem";
    static constexpr std::string_view CheeseItem = "CheeseItem";
    static constexpr std::string_view Jellyitem = "JellyItem";
    // Drop items that only missions place, never a pattern slot.
    static constexpr std::string_view Lollipop = "Lollipop";
    static constexpr std::string_view Pastry = "Pastry";
    static constexpr std::string_view Watermelon = "Watermelon";
    static constexpr std::string_view TNT = "TNT";
    static constexpr std::string_view Cone = "Cone";
    static constexpr std::string_view Cactus = "Cactus";

    // The template of each LevelDesignItem, by value.
    static constexpr std::array<std::string_view, kLevelDesignItemCount> TYPES = {
        RollUnder,       Coin,           YellowTrain,     Ramp,       MovingGoodsTrain, Ramp,
        GoodsTrain,      BlueTrain,      MovingBlueTrain, Signal,     Magnet,           JetPack,
        MysteryBox,      Mirsel,         Alphabet,        JumpingObstacle, Signal,      MovingYellowTrain,
        RollJumpObstacle, CoinCurve,     ScoreBooster,    HeadStart,  DoubleScore,      Pickup,
        Frisbee,         Bat,            MusicNote,       SantaHat,   SoccerBall,       Binoculars,
        MovingCarPurple, MovingCarGreen, StaticCarGreen,  StaticCarPurple, TutorialEntry, LevelItem,
        CheeseItem,      Jellyitem,      Smiley,
    };

    // Empty for a value outside the enumeration.
    static std::string_view GetItemTemplateName(int itemIndex);
    static std::string_view GetItemTemplateName(LevelDesignItem item)
    {
        return GetItemTemplateName(static_cast<int>(item));
    }

    // The template of a mission drop-item code; anything unknown (or no code)
    // gets the cheese.
    static std::string_view GetItemForLevelItem(std::optional<std::string_view> itemType);

    // The 37 entries a pattern slot's "i" selects (entry "i" - 1): the values
    // 0 to 36 in order, except that the duplicates point at their originals,
    // so the raw "i" values 15, 24 and 36 stand for the letter, the pickup
    // and the mission slot.
    static std::vector<LevelDesignItem> DefaultItemTemplateList();

    // Every distinct template name above, the drop items included, in a
    // fixed order: what a scene must be able to instantiate.
    static std::vector<std::string_view> AllTemplateNames();
};
