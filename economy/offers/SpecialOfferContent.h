#pragma once
// What an offer holds: its contents, each a kind with a list of game
// elements and how many of each. Records over the offer document, read on
// every access; a content's item list is built once. Main thread. Failure:
// none; a missing key reads as the model default (none, 0, false, empty).

#include "framework/core/BaseCollection.h"
#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameElement;

// One game element of a content and its count. Its count is "qty", unlike
// the content's own "qt".
class SpecialOfferContentItem : public Orvel::Core::BaseModel {
public:
    explicit SpecialOfferContentItem(Orvel::Core::DocRef doc) : BaseModel(std::move(doc)) {}

    std::optional<std::string> Id() const override { return GetString("ge"); }
    std::optional<std::string> Type() const { return GetString("tp"); }
    std::int32_t Quantity() const { return GetInt("qty"); }
    bool IsConsumable() const { return GetBool("ic"); }
    // An outfit or a board: the kinds a store page shows.
    bool IsStoreItem() const;
};

class SpecialOfferContentItemCollection : public BaseCollection<SpecialOfferContentItem> {
public:
    explicit SpecialOfferContentItemCollection(Orvel::Core::ArrayRef raw);
};

class SpecialOfferContent : public Orvel::Core::BaseModel {
public:
    explicit SpecialOfferContent(Orvel::Core::DocRef doc) : BaseModel(std::move(doc)) {}

    std::optional<std::string> Type() const { return GetString("tp"); }
    std::int32_t Quantity() const { return GetInt("qt"); }
    float Probability() const { return GetFloat("pr"); }
    std::vector<std::string> FilterSpecs() const { return GetStringList("fs"); }
    const SpecialOfferContentItemCollection& ContentItems() const;
    // A content of outfits or boards.
    bool IsStoreContent() const;
    // The element of the first outfit or board item; "IGF-008" when there is none.
    std::shared_ptr<GameElement> GameElementToOpenStoreAt() const;
    bool ContentContainsId(std::string_view id) const;

private:
    mutable std::unique_ptr<SpecialOfferContentItemCollection> items_;
};

class SpecialOfferContentCollection : public BaseCollection<SpecialOfferContent> {
public:
    explicit SpecialOfferContentCollection(Orvel::Core::ArrayRef raw);
};
