/*
 * Describes the offer records to the script host as named properties and methods, each a lambda
 * that calls the record's own getter when a script reads it. Register adds the content types first
 * and then the offer, and Registration wraps it for the host to call. Nested records and
 * collections go out as raw pointers into the object that owns them, so a script must not keep
 * them longer than that offer lives.
 */
#include "economy/offers/OfferScriptTypes.h"

#include "economy/offers/SpecialOfferItem.h"

#include <string>
#include <vector>

namespace OfferScriptTypes {

namespace {

// A missing text reaches scripts as an empty string, so a script cannot tell an absent key from an
// empty one.
std::string Text(const std::optional<std::string>& value) { return value.value_or(""); }

void RegisterContents()
{
    using I = SpecialOfferContentItem;
    GameScriptManager::RegisterType<I>("SpecialOfferContentItem")
        .Property("Id", [](const I& i) { return Text(i.Id()); })
        .Property("Type", [](const I& i) { return Text(i.Type()); })
        .Property("Quantity", [](const I& i) { return i.Quantity(); })
        .Property("IsConsumable", [](const I& i) { return i.IsConsumable(); });
    GameScriptManager::RegisterCollection<I>("SpecialOfferContentItemCollection");

    using C = SpecialOfferContent;
    // In ContentItems the static_cast turns the derived collection into BaseCollection<I>, and the
    // const_cast then drops const. The collection is the one the content caches, so repeated reads
    // give the same pointer, valid while the content lives.
    GameScriptManager::RegisterType<C>("SpecialOfferContent")
        .Property("Type", [](const C& c) { return Text(c.Type()); })
        .Property("Quantity", [](const C& c) { return c.Quantity(); })
        .Property("Probability", [](const C& c) { return c.Probability(); })
        .Property("FilterSpecs", [](const C& c) { return c.FilterSpecs(); })
        .Property("ContentItems",
                  [](const C& c) {
                      // Scripts only read: the host types offer no setters.
                      return const_cast<BaseCollection<I>*>(static_cast<const BaseCollection<I>*>(&c.ContentItems()));
                  })
        .Method("ContentContainsId", [](const C& c, std::string id) { return c.ContentContainsId(id); });
    GameScriptManager::RegisterCollection<C>("SpecialOfferContentCollection");

    using F = SpecialOfferScheduleFilter;
    // The lists go out as JSON arrays, an absent one as an empty array.
    GameScriptManager::RegisterType<F>("SpecialOfferScheduleFilter")
        .Property("Months", [](const F& f) { return f.Months(); })
        .Property("DaysOfWeek", [](const F& f) { return f.DaysOfWeek(); })
        .Property("WeeksOfMonth", [](const F& f) { return f.WeeksOfMonth(); })
        .Property("DatesOfMonth", [](const F& f) { return f.DatesOfMonth(); });
}

void RegisterOffer()
{
    using O = SpecialOfferItem;
    using C = SpecialOfferContent;
    // These getters run on the offer that SpecialOfferItem::Script sets as the global "offer". For
    // example, offer.ContentType gives "frisbee" when the first item of the first content has that
    // type, and an empty string when there is no such item.
    GameScriptManager::RegisterType<O>("SpecialOfferItem")
        .Property("Id", [](const O& o) { return Text(o.Id()); })
        .Property("Type", [](const O& o) { return Text(o.Type()); })
        .Property("UnlockedAfterOfferIds", [](const O& o) { return o.UnlockedAfterOfferIds(); })
        .Property("UnlockedAfterOffers",
                  [](const O& o) {
                      // Raw pointers are enough, since the offer's cached list shares ownership of
                      // what they point to. The vector is rebuilt on each read and keeps the order
                      // and length of that list.
                      std::vector<O*> out;
                      for (const auto& offer : o.UnlockedAfterOffers()) {
                          out.push_back(offer.get());
                      }
                      return out;
                  })
        .Property("ScriptCode", [](const O& o) { return Text(o.ScriptCode()); })
        .Property("IsActive", [](const O& o) { return o.IsActive(); })
        .Property("Title", [](const O& o) { return Text(o.Title()); })
        .Property("Description", [](const O& o) { return Text(o.Description()); })
        .Property("Priority", [](const O& o) { return o.Priority(); })
        .Property("IsConsumable", [](const O& o) { return o.IsConsumable(); })
        .Property("StartTimeStamp", [](const O& o) { return o.StartTimeStamp(); })
        .Property("EndTimeStamp", [](const O& o) { return o.EndTimeStamp(); })
        .Property("Cost", [](const O& o) { return o.Cost(); })
        .Property("CurrencyCode", [](const O& o) { return Text(o.CurrencyCode()); })
        .Property("Quantity", [](const O& o) { return o.Quantity(); })
        .Property("DefaultImageURL", [](const O& o) { return Text(o.DefaultImageURL()); })
        .Property("DefaultImageURLSHA1Hash", [](const O& o) { return Text(o.DefaultImageURLSHA1Hash()); })
        .Property("PlayerIdsForOffer", [](const O& o) { return o.PlayerIdsForOffer(); })
        .Property("DeviceTypesForOffer", [](const O& o) { return o.DeviceTypesForOffer(); })
        .Property("ScheduleFilter", [](const O& o) { return const_cast<SpecialOfferScheduleFilter*>(&o.ScheduleFilter()); })
        .Property("ComposableOfferTemplate", [](const O& o) { return Text(o.ComposableOfferTemplate()); })
        .Property("Contents", [](const O& o) {
            // Same casts as for ContentItems: to the base collection first, then away from const.
            // The offer owns the collection.
            return const_cast<BaseCollection<C>*>(static_cast<const BaseCollection<C>*>(&o.Contents()));
        })
        .Property("TimeLeftInSeconds", [](const O& o) { return o.TimeLeftInSeconds(); })
        .Property("ContentType", [](const O& o) { return o.ContentType(); })
        .Property("ContentImageName", [](const O& o) { return o.ContentImageName(); })
        .Property("StoreTargetId", [](const O& o) { return o.StoreTargetId(); })
        .Property("CurrencyImage", [](const O& o) { return o.CurrencyImage(); })
        .Method("ContentsContainItem", [](const O& o, std::string id) { return o.ContentsContainItem(id); });
}

}  // namespace

void Register()
{
    // The types that an offer's properties return are made known before the offer type itself.
    RegisterContents();
    RegisterOffer();
}

// Passes Register as a function pointer, so nothing is registered until that pointer is called.
GameScriptManager::HostRegistration Registration() { return {"Offers", &Register, {}}; }

}  // namespace OfferScriptTypes
