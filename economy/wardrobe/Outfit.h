#pragma once
// One look of a playable character: its record in the "Avatars" document,
// its price and unlock routes read from its game element (looked up again
// on every call, nothing cached), the soft-currency purchase, the credit of
// a watched video, and the one rule that orders the wardrobe's states.
// Main thread. Failure: a missing game element gives the document's own
// fallback price and "not unlocked, not claimable"; purchases and claims
// report false and change nothing when refused.

#include "economy/ItemPrice.h"

#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Avatar;
class GameElement;
class WardRobeOutfit;

// What the wardrobe offers for an outfit, in order of precedence.
enum class OutfitOffer {
    TryOut,            // a live event lends it now
    Owned,
    FacebookGift,      // given for connecting to Facebook
    LevelLocked,       // a map level must be completed first
    ClaimByVideos,     // watch rewarded videos to claim it
    VideoUnavailable,  // claimed by videos, but none can be shown now: locked
    ForSale,           // bought only when NeedsCurrency
};

struct OutfitState {
    OutfitOffer offer = OutfitOffer::ForSale;
    // The text the wardrobe shows for the state; empty when it shows none.
    std::string message;
};

// The outcome of crediting one rewarded video to an outfit.
enum class VideoCredit {
    NotWatched,  // skipped or failed: nothing counted
    Counted,     // one more video counted, more are needed
    Granted,     // the last video needed: the outfit is owned and worn
    Refused,     // the outfit cannot be claimed by videos now: nothing counted
};

class Outfit : public Orvel::Core::BaseModel {
public:
    static constexpr std::string_view VideoUnavailableMessage = "Video not available. Please try again later.";

    Outfit(std::weak_ptr<const Avatar> parent, Orvel::Core::DocRef document);

    std::optional<std::string> Id() const override;
    std::int32_t Sequence() const;
    std::string Name() const;
    std::string ShortName() const;
    std::string Image() const;
    std::string CharacterIcon() const;
    bool IsDress() const;
    std::string BikeAnimController() const;
    std::string Quote() const;
    std::string Message() const;
    std::string Description() const;
    bool IsNew() const;

    // The avatar that holds the outfit; null once that avatar is gone.
    std::shared_ptr<const Avatar> Parent() const { return parent_.lock(); }
    float GameScale() const;

    // ---- price, from the game element's first price entry ----
    std::shared_ptr<GameElement> ItemGameElement() const;
    // The element's first entry, else the document's CurrencyType/CurrencyValue.
    ItemPrice Price() const;
    std::string CurrencyTypeStr() const { return Price().type; }
    std::int32_t CurrencyValue() const { return Price().amount; }
    std::string CurrencyImage() const;
    std::int32_t AdsRequired() const;
    bool NeedsCurrency() const;
    bool NeedsCollectibles() const;
    // The look record for the short name, or null.
    WardRobeOutfit* GetWardRobeOutfit() const;
    bool IsSelected() const;

    // ---- ownership and unlock routes ----
    bool IsPurchased() const;
    bool IsUnlocked() const;
    bool RequiresAds() const;
    bool CanClaim() const;
    bool CanFBUnlock() const;
    bool IsRented() const;
    bool CanRent() const;
    bool IsRentExpired() const;

    // Check, pay, grant: "coins" from coins, any other type from mirsels.
    // Whatever the result, owning every outfit unlocks the all-outfits
    // achievement.
    bool PurchaseOutfitWithInGameCurrency() const;

    // One rewarded video came back for this outfit, watched to the end or
    // not. A watched one counts toward the claim and, when it is the last
    // needed, grants and wears the outfit.
    VideoCredit CreditWatchedVideo(bool watched) const;

    // The wardrobe's state for the outfit, given whether a rewarded video
    // can be shown and whether the first-run tutorial is pending.
    OutfitState WardrobeState(bool videoAvailable, bool tutorialPending) const;
    // The same from the ad manager and the profile.
    OutfitState WardrobeState() const;

    std::string ToString() const override;

private:
    std::string Text(std::string_view key) const;

    std::weak_ptr<const Avatar> parent_;
};
