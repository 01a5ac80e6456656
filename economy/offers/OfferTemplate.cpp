/*
 * Fits one popup layout to an offer: SetOffer hides the layout when the offer names another
 * template, and otherwise fills its labels and lets ShowPicture set or hide each picture.
 */
#include "economy/offers/OfferTemplate.h"

#include "economy/offers/SpecialOfferItem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace {

void ShowPicture(Engine::UISprite* sprite, const std::optional<std::string>& name, std::string_view what)
{
    if (!sprite) {
        return;
    }
    if (!name || name->empty()) {
        // The same layout serves offers with fewer pictures.
        sprite->gameObject()->SetActive(false);
        return;
    }
    Engine::Debug::Log("[OfferTemplate] " + std::string(what) + " = " + *name);
    sprite->SetSpriteName(*name);
    sprite->gameObject()->SetActive(true);
}

}  // namespace

void OfferTemplate::SetOffer(const SpecialOfferItem& offer)
{
    // An offer without a template name matches no layout, not even one whose TemplateName is
    // empty, since an optional without a value never equals a string.
    if (offer.ComposableOfferTemplate() != TemplateName) {
        gameObject()->SetActive(false);
        return;
    }
    const ComposableOfferFields& fields = offer.Fields();
    if (Engine::UILabel* title = TitleLabel.get()) {
        title->SetText(fields.OfferLabel().value_or(""));
    }
    gameObject()->SetActive(true);
    const std::string message = fields.Description().value_or("");
    // An empty message leaves the label's present text in place, whereas a missing title clears
    // the title.
    if (Engine::UILabel* label = OfferMessageLabel.get(); label && !message.empty()) {
        label->SetText(message);
    }
    ShowPicture(Item1Sprite.get(), fields.Item1SpriteName(), "Item1SpriteName");
    ShowPicture(Item2Sprite.get(), fields.Item2SpriteName(), "Item2SpriteName");
    ShowPicture(CharacterSprite.get(), fields.CharacterSpriteName(), "CharacterSpriteName");
}
