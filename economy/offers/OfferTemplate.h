#pragma once
// One layout of the offer popup: shown only for an offer whose "tmpl"
// names it, with the offer's title line, message and pictures in the
// widgets the layout has (each but the title optional). Main thread.
// Failure: none; missing widgets are skipped.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"

#include <string>

class SpecialOfferItem;

class OfferTemplate : public Engine::Component {
public:
    std::string TemplateName;
    Engine::ObjectRef<Engine::UILabel> TitleLabel;
    Engine::ObjectRef<Engine::UILabel> OfferMessageLabel;
    Engine::ObjectRef<Engine::UISprite> Item1Sprite;
    Engine::ObjectRef<Engine::UISprite> Item2Sprite;
    Engine::ObjectRef<Engine::UISprite> CharacterSprite;

    void SetOffer(const SpecialOfferItem& offer);
    std::string TypeName() const override { return "OfferTemplate"; }
};
