#pragma once
// The acquisition order both character store screens (outfits and boards)
// carry out on their buy button, and the price face their details show.
// The order: a try-out rents (and the rented item is worn), an owned item is
// worn unless it already is, a level lock buys nothing, the current offer
// sells what it holds, a video-first item is claimed by videos while one can
// be watched, an item priced in neither coins nor mirsels is not sold, and
// anything else is paid for. Videos come before the price rule so that an
// item priced in "ad" is claimed by its videos rather than refused. Main
// thread. Failure: none; the step is decided from the facts given.

#include "platform/engine/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class UILabel;
}  // namespace Engine
struct StoreCarousel;

namespace StoreBuyOrder {

inline constexpr std::string_view kAdPlacement = "MESTORE";
inline constexpr std::string_view kSelect = "Select";
inline constexpr std::string_view kSelected = "Selected";
inline constexpr std::string_view kTryForFree = "Try for Free";
inline constexpr std::string_view kClaim = "CLAIM";
inline constexpr std::string_view kLeft = " left";
inline constexpr std::string_view kUnlockText = "Complete Level {0}\nto unlock";

// What is true of the selected item when the buy button is tapped.
struct Facts {
    bool canRent = false;
    bool rented = false;
    bool owned = false;
    bool current = false;  // worn or ridden now
    bool unlocked = false;
    bool offerSells = false;
    bool videoFirst = false;  // requires videos and one can be watched
    bool softCurrency = false;
};

enum class Step {
    Nothing,
    Rent,   // rent unless rented, then make it current
    Use,    // make the owned item current
    Offer,  // buy it through the current offer
    Video,  // one more video toward it
    Pay,    // pay its price, else the shortfall
};

Step Next(const Facts& facts);

// What the buy button shows for a not-owned, unlocked item: a count of
// videos (or "CLAIM" when the next one claims it) with the video icon, or
// the price with the currency icon.
struct PriceFace {
    bool video = false;
    std::string text;
};
// `adFirst`: the price itself is videos, so the video icon shows even when
// none can be watched now.
PriceFace FaceOf(bool videoFirst, bool adFirst, std::int32_t adsRequired, std::int32_t watched,
                 std::int32_t price);

// The try-out label: "Selected" for the rented item in use, "Select" for it
// unused, "Try for Free" before the rent.
std::string_view TryText(bool rented, bool current);
// "Complete Level {0}\nto unlock" with the level.
std::string LevelLockText(std::int32_t level);
// The live event's time left as the try-out's time label shows it, " left" included.
std::string TryoutTimeLeft();
// An offer's cost in its shortest form ("250" for 250).
std::string ShortestNumber(float value);
// True when the current offer holds the item and the player has died more than twice.
bool OfferSells(std::string_view id);

// The video path: hides the buy button and the carousel, plays a "MESTORE"
// video with the game's audio paused and, when it ends, resumes the audio,
// shows both again and calls `result` with whether it was watched. Without
// a video ready it asks for one, restores both and calls nothing.
void WatchVideo(const Engine::ObjectRef<Engine::GameObject>& buyButton, const StoreCarousel& carousel,
                std::function<void(bool watched)> result);

// The purchase's unlock effect and the sound "StoreUnlock".
void PlayUnlockEffect();

// Null-safe helpers for the details panels.
void Show(const Engine::ObjectRef<Engine::GameObject>& object, bool value);
void Show(const Engine::ObjectRef<Engine::UILabel>& label, bool value);
void SetText(const Engine::ObjectRef<Engine::UILabel>& label, std::string_view text);

}  // namespace StoreBuyOrder
