#pragma once
// The characters' looks as object templates: the hero (a jointed figure of
// simple shapes on the rig its clips animate, with its animator), the ride
// board under its feet, the hero's look without its controller, the chaser
// (a bulkier dark figure on the same rig and clips, driven by named actions),
// the dog, the run's follow camera and one board per catalogue board. The hero is
// the run's avatar: it carries the player controller on a character
// controller, driving its own animator. Main thread;
// registering twice replaces the factories.
//
// Rig: the model object carries the animator; "Body" stands at (0, 1, 0)
// under it with "Head", "ArmL", "ArmR", "LegL", "LegR" under Body. Those
// joints carry no mesh of their own, so a clip turning a joint turns the
// shapes hung below it; "Head" also holds the empty anchor of head effects.
// Everything faces +z, the way the run goes.

#include <string_view>

namespace HeroTemplate {

inline constexpr std::string_view kHero = "Hero";
// The hero's figure and animator alone, for scenes that only show it
// (cutscenes): no controller that would take over the run's player.
inline constexpr std::string_view kHeroLook = "HeroLook";
inline constexpr std::string_view kBoard = "HeroBoard";
inline constexpr std::string_view kChaser = "Chaser";
// The chase mission's dog: four legs on its own rig ("Body" with "Head",
// "Tail", "LegFL", "LegFR", "LegBL", "LegBR"), Body at rest height 1 like
// the hero's so the run can hang it by the dog's offset; driven by named
// actions like the chaser.
inline constexpr std::string_view kDog = "Dog";
inline constexpr std::string_view kFollowCamera = "FollowCamera";

// The anchor over a figure's head (under "Head") where the dizzy stars hang.
inline constexpr std::string_view kHeadFX = "HeadFX";

// The hero's board hangs under the model by this name, hidden until a ride.
inline constexpr std::string_view kBoardHolder = "Board";
// Every board template carries its look (shapes and paint) under this child;
// fitting a board onto the holder swaps that child and keeps the holder's
// ride driver. The catalogue's boards are "Board_<id>".
inline constexpr std::string_view kBoardDeck = "Deck";

void RegisterHeroTemplate();

// The template that follows or runs as the outfit of that id: the dog for
// the dog's outfit, the chaser figure for every other.
std::string_view FollowerTemplateFor(std::string_view outfitId);

}  // namespace HeroTemplate
