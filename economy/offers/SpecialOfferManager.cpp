/*
 * Answers which offers the configuration holds, which of them show, and which single one is
 * current. CurrentOffer filters the list through the scripts, picks by priority and keeps the pick
 * for the frame; CurrentOfferContainsId reads that same pick. ForgetCurrentOffer and Refresh both
 * drop it.
 */
#include "economy/offers/SpecialOfferManager.h"

#include "platform/engine/Time.h"

std::vector<std::shared_ptr<SpecialOfferItem>> SpecialOfferManager::SpecialOfferItems()
{
    const auto list = Instance()->Items();
    return list ? *list : std::vector<std::shared_ptr<SpecialOfferItem>>{};
}

std::shared_ptr<SpecialOfferItem> SpecialOfferManager::SpecialOfferItemWithId(std::string_view id)
{
    return FindItemById(id);
}

std::vector<std::shared_ptr<SpecialOfferItem>> SpecialOfferManager::VisibleSpecialOfferItems()
{
    std::vector<std::shared_ptr<SpecialOfferItem>> visible;
    for (const auto& offer : SpecialOfferItems()) {
        if (offer->IsVisible()) {
            visible.push_back(offer);
        }
    }
    return visible;
}

std::shared_ptr<SpecialOfferItem> SpecialOfferManager::CurrentOffer()
{
    // The home reads this every frame while its countdown runs, and the
    // wardrobe again for each row: the scripts answer once per frame.
    const auto self = Instance();
    if (self->cached_ && self->cachedFrame_ == Engine::Time::frameCount) {
        return self->current_;
    }
    std::shared_ptr<SpecialOfferItem> current;
    // Starting at 0 with a strict comparison shuts out priorities of 0 or less and keeps the
    // earlier of equals: 0, 3, 5, 5 picks the third offer.
    float best = 0.0f;
    for (const auto& offer : VisibleSpecialOfferItems()) {
        if (offer->Priority() > best) {
            best = offer->Priority();
            current = offer;
        }
    }
    self->current_ = current;
    self->cachedFrame_ = Engine::Time::frameCount;
    // An empty pick counts as an answer too, hence a flag beside the pointer: a frame without a
    // visible offer does not rerun the scripts.
    self->cached_ = true;
    return current;
}

bool SpecialOfferManager::CurrentOfferContainsId(std::string_view id)
{
    const auto offer = CurrentOffer();
    return offer && offer->ContentsContainItem(id);
}

void SpecialOfferManager::ForgetCurrentOffer()
{
    const auto self = Instance();
    self->cached_ = false;
    self->current_.reset();
}

void SpecialOfferManager::Refresh()
{
    cached_ = false;
    current_.reset();
    BaseConfig::Refresh();
}
