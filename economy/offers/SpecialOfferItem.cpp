/*
 * Runs one offer over its document: views of its fields and contents built on demand, visibility
 * decided by its script, the store page it points to, and its sale. IsVisible goes through Script,
 * which creates the script once and sets the offer as its global before each run; a failure marks
 * the offer broken, after which IsVisible answers false without running it. Purchase checks that
 * the offer is unsold and can be granted before it turns to a video or a currency, and both ways
 * lead to GrantContents, which gives out the items and records the offer's own id.
 */
#include "economy/offers/SpecialOfferItem.h"

#include "ads/AdManager.h"
#include "economy/ItemPrice.h"
#include "economy/offers/SpecialOfferManager.h"
#include "framework/scripting/GameScriptManager.h"
#include "framework/scripting/LUAScript.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/Debug.h"
#include "profile/GameElement.h"
#include "profile/GameElementManager.h"
#include "profile/PlayerProfile.h"

#include <algorithm>
#include <cmath>

SpecialOfferItem::~SpecialOfferItem() = default;

const ComposableOfferFields& SpecialOfferItem::Fields() const
{
    // Built on first use and kept, as are the schedule filter and the contents, so a returned
    // reference stays good as long as the offer does.
    if (!fields_) {
        fields_ = std::make_unique<ComposableOfferFields>(Get<Orvel::Core::DocRef>("cf"));
    }
    return *fields_;
}

const SpecialOfferScheduleFilter& SpecialOfferItem::ScheduleFilter() const
{
    if (!schedule_) {
        schedule_ = std::make_unique<SpecialOfferScheduleFilter>(Get<Orvel::Core::DocRef>("sf"));
    }
    return *schedule_;
}

const SpecialOfferContentCollection& SpecialOfferItem::Contents() const
{
    if (!contents_) {
        contents_ = std::make_unique<SpecialOfferContentCollection>(Get<Orvel::Core::ArrayRef>("cts"));
    }
    return *contents_;
}

const std::vector<std::shared_ptr<SpecialOfferItem>>& SpecialOfferItem::UnlockedAfterOffers() const
{
    if (!unlockedAfter_) {
        // Set before the loop, so a list that ends up empty also counts as built and is not looked
        // up again.
        unlockedAfter_.emplace();
        for (const auto& id : UnlockedAfterOfferIds()) {
            unlockedAfter_->push_back(SpecialOfferManager::SpecialOfferItemWithId(id));
        }
    }
    return *unlockedAfter_;
}

std::string SpecialOfferItem::ContentType() const
{
    // Only the very first item counts: a "character" followed by a "frisbee" gives "character". No
    // content, no item or no type gives an empty string.
    const auto first = Contents().Item(0);
    const auto item = first ? first->ContentItems().Item(0) : nullptr;
    return item ? item->Type().value_or("") : std::string();
}

std::string SpecialOfferItem::ContentImageName() const
{
    const std::string type = ContentType();
    if (type == "frisbee") {
        return Fields().Item1SpriteName().value_or("");
    }
    if (type == "character") {
        return Fields().CharacterSpriteName().value_or("");
    }
    return {};
}

std::string SpecialOfferItem::StoreTargetId() const
{
    // The first content of a store kind decides alone, and later ones are not tried. Its own type
    // and its items' types are tested separately: a "frisbee" content without any store item gives
    // "IGF-008", while an offer with no store content at all gives "IGF-006".
    for (const auto& content : Contents().GetEnumerator()) {
        if (!content || !content->IsStoreContent()) {
            continue;
        }
        for (const auto& item : content->ContentItems().GetEnumerator()) {
            if (item && item->IsStoreItem()) {
                return item->Id().value_or("");
            }
        }
        return "IGF-008";
    }
    return "IGF-006";
}

std::shared_ptr<GameElement> SpecialOfferItem::GameElementToOpenStoreAt() const
{
    return GameElementManager::GetGameElementById(StoreTargetId());
}

bool SpecialOfferItem::ContentsContainItem(std::string_view id) const
{
    for (const auto& content : Contents().GetEnumerator()) {
        if (content && content->ContentContainsId(id)) {
            return true;
        }
    }
    return false;
}

std::string SpecialOfferItem::CurrencyImage() const
{
    const std::string code = CurrencyCode().value_or("");
    if (code == "mirsels") {
        return "Mirsel_icon";
    }
    if (code == "ad") {
        return "Playbutton_Arrow";
    }
    // Any other code, a missing one included, shows the coin.
    return "Coin_icon";
}

void SpecialOfferItem::Hide(std::string_view why)
{
    broken_ = true;
    Engine::Debug::LogError("[SpecialOfferManager] offer " + Id().value_or("?") + " hidden: " + std::string(why));
}

Orvel::GameScripts::IScript* SpecialOfferItem::Script()
{
    if (!script_) {
        script_ = GameScriptManager::CreateScript(Id().value_or(""), ScriptCode().value_or(""));
        // The cast gives null for a script that is not a LUAScript, and then there is no load
        // error to read.
        const auto* lua = dynamic_cast<const Orvel::GameScripts::LUAScript*>(script_.get());
        if (lua && !lua->LoadError().empty()) {
            Hide("its script did not load: " + lua->LoadError());
        }
    }
    if (!script_->SetGlobal("offer", this)) {
        Hide("the offer type is not registered with the script host");
    }
    return script_.get();
}

bool SpecialOfferItem::IsVisible()
{
    if (broken_) {
        return false;
    }
    Orvel::GameScripts::IScript* script = Script();
    // Script returns its pointer even after a failure, so the flag, not the pointer, tells whether
    // the script may run.
    if (broken_) {
        return false;
    }
    // A plain false hides the offer for this call only, and the next call asks the script again;
    // an error hides it through the broken flag.
    const auto result = script->ExecuteResult<bool>("isVisible");
    if (!result.ok()) {
        Hide("isVisible failed: " + result.error);
        return false;
    }
    return result.value;
}

// Purchase calls this before any payment, because GrantContents reads each element's value without
// a null test. A null content is skipped in both, but a null item or an unknown id refuses the
// whole sale.
bool SpecialOfferItem::CanGrantContents() const
{
    for (const auto& content : Contents().GetEnumerator()) {
        if (!content) {
            continue;
        }
        for (const auto& item : content->ContentItems().GetEnumerator()) {
            if (!item || !GameElementManager::GetGameElementById(item->Id().value_or(""))) {
                return false;
            }
        }
    }
    return true;
}

void SpecialOfferItem::GrantContents() const
{
    for (const auto& content : Contents().GetEnumerator()) {
        if (!content) {
            continue;
        }
        for (const auto& item : content->ContentItems().GetEnumerator()) {
            if (!item) {
                continue;
            }
            const auto element = GameElementManager::GetGameElementById(item->Id().value_or(""));
            if (item->IsStoreItem()) {
                // An outfit or a board is owned; a board element's own type
                // would otherwise grant rides.
                PlayerProfile::AddFeatureToInventory(item->Id().value_or(""));
                continue;
            }
            // A missing count means one; the element's value is what one is
            // worth (a pack of 500 coins, 3 board rides).
            const std::int32_t count = std::max(item->Quantity(), 1);
            // With a quantity of 2 and an element value of 500 this credits 2 * 500 = 1000; a
            // quantity and value of 0 still credit 1 * 1 = 1.
            PlayerProfile::UpdatePlayerDetails(element, count * std::max(element->Value(), 1));
        }
    }
    // Recorded after the contents; Purchase asks IsPurchased for this same id.
    PlayerProfile::AddFeatureToInventory(Id().value_or(""));
    SpecialOfferManager::ForgetCurrentOffer();
}

// The callback may be empty. A currency sale reports before this returns, a video only when its
// answer comes, and only the already bought case carries a message.
void SpecialOfferItem::Purchase(PurchaseCallback callback)
{
    const auto report = [callback](PurchaseStatus status) {
        if (callback) {
            callback(status, "");
        }
    };
    // A second tap, a stale popup or a script may ask again: the offer is sold once.
    if (PlayerProfile::IsPurchased(Id().value_or(""))) {
        if (callback) {
            callback(PurchaseStatus::Failure, std::string(kAlreadyBoughtMessage));
        }
        return;
    }
    if (!CanGrantContents()) {
        Engine::Debug::LogError("[SpecialOfferManager] offer " + Id().value_or("?") +
                                " names an element the catalogue lacks: not sold");
        report(PurchaseStatus::Failure);
        return;
    }
    const std::string currency = CurrencyCode().value_or("");
    if (currency == "ad") {
        // The offers outlive no reload: a video that ends after one grants nothing.
        const std::weak_ptr<const void> alive = life_.weak();
        // Shared with the callback, which may run after this function has returned.
        const auto answered = std::make_shared<bool>(false);
        Orvel::Ads::AdManager::ShowAd(
            [this, alive, answered, report](bool watched) {
                *answered = true;
                // Done before the outcome is tested, so the sound comes back whether or not the
                // video was watched.
                Engine::AudioListener::pause = false;
                // The captured offer may be gone by now, so its members are used only after this
                // test; the caller still hears a failure.
                if (!watched || alive.expired()) {
                    report(PurchaseStatus::Failure);
                    return;
                }
                GrantContents();
                report(PurchaseStatus::Success);
            },
            kAdPlacement);
        // The answer may come inside ShowAd: only a video still running keeps the sound paused.
        if (!*answered) {
            Engine::AudioListener::pause = true;
        }
        return;
    }
    // Any other code, a missing one included, is refused here and never reaches ItemPrice.
    if (currency != "coins" && currency != "mirsels") {
        report(PurchaseStatus::Failure);
        return;
    }
    // Compared as real numbers, paid cut to a whole number.
    const double balance = currency == "coins" ? PlayerProfile::Coins() : PlayerProfile::Mirsels();
    // A cost of 9.5 is refused at a balance of 9; at 10 it passes, and trunc(9.5) = 9 is the price
    // charged.
    if (balance < static_cast<double>(Cost())) {
        report(PurchaseStatus::Failure);
        return;
    }
    const ItemPrice price{currency, static_cast<std::int32_t>(std::trunc(Cost()))};
    // The grant is handed to ItemPrice::Purchase, not called here, and the bool that comes back
    // picks the status.
    report(price.Purchase([this] { GrantContents(); }) ? PurchaseStatus::Success : PurchaseStatus::Failure);
}
