#pragma once
// One special offer of "jsons/offer": its texts, price and contents, and the
// Lua script that decides whether it shows. The script is made on the first
// visibility check and kept for the offer's life; every use hands it the
// offer as the global `offer`. Main thread only.
// Failure: a script that does not load, or whose isVisible errs, overruns
// its budget or answers anything but a boolean, hides the offer until the
// configuration is reloaded, logged once. A purchase reports a status.

#include "economy/offers/ComposableOfferFields.h"
#include "economy/offers/SpecialOfferContent.h"
#include "framework/core/BaseModel.h"
#include "framework/scripting/IScript.h"
#include "platform/lua/LuaValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameElement;

enum class PurchaseStatus { Success = 0, Failure = 2 };

class SpecialOfferItem : public Orvel::Core::BaseModel {
public:
    using PurchaseCallback = std::function<void(PurchaseStatus status, const std::string& message)>;

    static constexpr std::string_view kAdPlacement = "SPECIALS";
    static constexpr std::string_view kAlreadyBoughtMessage = "You already own this offer.";

    explicit SpecialOfferItem(Orvel::Core::DocRef doc) : BaseModel(std::move(doc)) {}
    ~SpecialOfferItem() override;
    SpecialOfferItem(const SpecialOfferItem&) = delete;
    SpecialOfferItem& operator=(const SpecialOfferItem&) = delete;

    std::optional<std::string> Id() const override { return GetString("_id"); }
    std::optional<std::string> Type() const { return GetString("tp"); }
    const ComposableOfferFields& Fields() const;
    std::vector<std::string> UnlockedAfterOfferIds() const { return GetStringList("ua"); }
    // Resolved once; an id without an offer gives an empty entry.
    const std::vector<std::shared_ptr<SpecialOfferItem>>& UnlockedAfterOffers() const;
    std::optional<std::string> ScriptCode() const { return GetString("code"); }
    bool IsActive() const { return GetBool("ia"); }
    std::optional<std::string> Title() const { return GetString("ti"); }
    std::optional<std::string> Description() const { return GetString("dc"); }
    // Only an offer above 0 can be the current one.
    float Priority() const { return GetFloat("pr"); }
    bool IsConsumable() const { return GetBool("ic"); }
    std::int64_t StartTimeStamp() const { return GetLong("st"); }
    std::int64_t EndTimeStamp() const { return GetLong("et"); }
    float Cost() const { return GetFloat("co"); }
    std::optional<std::string> CurrencyCode() const { return GetString("cu"); }
    std::int32_t Quantity() const { return GetInt("qa"); }
    std::optional<std::string> DefaultImageURL() const { return GetString("im"); }
    std::optional<std::string> DefaultImageURLSHA1Hash() const { return GetString("sh"); }
    std::vector<std::string> PlayerIdsForOffer() const { return GetStringList("pl"); }
    std::vector<std::string> DeviceTypesForOffer() const { return GetStringList("dt"); }
    const SpecialOfferScheduleFilter& ScheduleFilter() const;
    std::optional<std::string> ComposableOfferTemplate() const { return GetString("tmpl"); }
    const SpecialOfferContentCollection& Contents() const;

    std::int32_t TimeLeftInSeconds() const { return Fields().TotalValidityInSeconds(); }
    // The "tp" of the first item of the first content; empty without one.
    std::string ContentType() const;
    // The board or outfit picture by ContentType; empty for other kinds.
    std::string ContentImageName() const;
    // The first outfit or board of the first outfit or board content;
    // "IGF-008" when that content names none, "IGF-006" without such a content.
    std::shared_ptr<GameElement> GameElementToOpenStoreAt() const;
    // The id of that element even when the catalogue lacks it.
    std::string StoreTargetId() const;
    bool ContentsContainItem(std::string_view id) const;
    std::string CurrencyImage() const;

    // Runs isVisible now. Not cached here: the manager decides how often.
    bool IsVisible();
    // The script, made on first use; the global `offer` is set each time.
    Orvel::GameScripts::IScript* Script();
    // The script failed once and keeps the offer hidden.
    bool IsBroken() const { return broken_; }

    // Pays in the offer's currency ("coins", "mirsels", or a watched
    // rewarded video for "ad"), then grants every content item and records
    // the offer in the inventory. Anything else, too little money, an
    // unwatched video or a content element the catalogue lacks: Failure,
    // nothing changed. An offer already bought fails with
    // kAlreadyBoughtMessage, charging and granting nothing again. The
    // callback may come later for "ad".
    void Purchase(PurchaseCallback callback);

    const Engine::Lua::LifeToken& lifeToken() const { return life_; }

private:
    bool CanGrantContents() const;
    void GrantContents() const;
    void Hide(std::string_view why);

    mutable std::unique_ptr<ComposableOfferFields> fields_;
    mutable std::unique_ptr<SpecialOfferScheduleFilter> schedule_;
    mutable std::unique_ptr<SpecialOfferContentCollection> contents_;
    mutable std::optional<std::vector<std::shared_ptr<SpecialOfferItem>>> unlockedAfter_;
    std::unique_ptr<Orvel::GameScripts::IScript> script_;
    bool broken_ = false;
    Engine::Lua::LifeToken life_;
};
