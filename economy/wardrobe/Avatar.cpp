/*
 * Reads an avatar's plain fields from its document on each call, while its outfits are built once,
 * sorted and cached.
 */
#include "economy/wardrobe/Avatar.h"

#include "economy/wardrobe/AvatarJSONFields.h"

#include <algorithm>

std::optional<std::string> Avatar::Id() const { return GetAsString(AvatarJSONFields::Id); }

std::int32_t Avatar::Number() const { return GetInt(AvatarJSONFields::Id); }

std::string Avatar::TemplateName() const { return GetString(AvatarJSONFields::Template).value_or(""); }

std::string Avatar::FollowerTemplateName() const
{
    return GetString(AvatarJSONFields::FollowerTemplate).value_or("");
}

std::string Avatar::UITemplateName() const { return GetString(AvatarJSONFields::UITemplate).value_or(""); }

bool Avatar::IsInStore() const { return GetBool(AvatarJSONFields::IsInStore); }

float Avatar::GameScale() const { return GetFloat(AvatarJSONFields::GameScale); }

const std::vector<std::shared_ptr<Outfit>>& Avatar::Outfits() const
{
    // An engaged but empty list means already built, so an avatar without outfits does not repeat
    // the work.
    if (!outfits_) {
        // This is empty if no shared_ptr owns the avatar yet, and the cached outfits would keep
        // that empty link, so the avatar must be owned before the first call.
        const std::weak_ptr<const Avatar> self = weak_from_this();
        auto list = GetModelListFromArray(AvatarJSONFields::Outfits, [&self](Orvel::Core::DocRef doc) {
            return std::make_shared<Outfit>(self, std::move(doc));
        });
        outfits_ = list ? std::move(*list) : std::vector<std::shared_ptr<Outfit>>{};
        // Stable, so outfits that share a Sequence keep document order.
        std::stable_sort(outfits_->begin(), outfits_->end(),
                         [](const auto& a, const auto& b) { return a->Sequence() < b->Sequence(); });
    }
    return *outfits_;
}
