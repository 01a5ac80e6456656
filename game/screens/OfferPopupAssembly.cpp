/*
 * Builds the special-offer popup as a closed widget tree and connects it to the home through two
 * callbacks in HomeServices. Build makes the veil and card, BuildLayouts hangs four alternative
 * layouts on the card, and the parts are handed to the SpecialOffersUI script by pointer. Later
 * the home asks currentOffer for a snapshot and passes it to showOffer, which finds the live offer
 * again by id and opens the popup with OpenStoreAt as its action. Picture names are gathered once,
 * during Build, so the offers have to be in SpecialOfferManager before that.
 */
#include "game/screens/OfferPopupAssembly.h"

#include "game/screens/WidgetKit.h"

#include "economy/offers/OfferTemplate.h"
#include "economy/offers/SpecialOfferManager.h"
#include "economy/offers/SpecialOffersUI.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIAtlas.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "profile/GameElement.h"
#include "ui/frontend/BackKeyButtonHandler.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/home/MainPanelScript.h"

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using Engine::Vector3;
using WidgetKit::Label;
using WidgetKit::Node;

// Over the home and its map, under the mystery box and the video.
constexpr int kDepth = 320;
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
// Tile colours go by slot, not by offer: Item1Sprite gets this one in the board, bundle and outfit
// layouts alike.
constexpr Color kBoardTile{0.95f, 0.55f, 0.15f, 1.0f};
constexpr Color kSecondTile{0.25f, 0.7f, 0.85f, 1.0f};
constexpr Color kCharacterTile{0.85f, 0.35f, 0.65f, 1.0f};

// The offers' pictures by the names the offers give, each the toolkit's
// rounded tile: the slot's colour and the message say what it is.
std::shared_ptr<Engine::UIAtlas> OfferPictures()
{
    // A set, because several offers may name the same picture. It starts with the tile's own name,
    // so the atlas request is never empty even when no offer names a picture.
    std::set<std::string> names{"PanelFrame"};
    for (const auto& offer : SpecialOfferManager::SpecialOfferItems()) {
        const ComposableOfferFields& f = offer->Fields();
        for (const auto& name : {f.Item1SpriteName(), f.Item2SpriteName(), f.CharacterSpriteName()}) {
            // An offer may leave a slot's name unset or empty; neither may become an atlas entry.
            if (name && !name->empty()) {
                names.insert(*name);
            }
        }
    }
    return WidgetKit::TileAtlas("OfferPictures", "PanelFrame", names);
}

// The words of a picture name: "Offer_FlameBoard" reads "Flame Board".
std::string CaptionOf(std::string_view spriteName)
{
    // Only a leading prefix is dropped; a name without it is split as it stands.
    constexpr std::string_view kPrefix = "Offer_";
    if (spriteName.substr(0, kPrefix.size()) == kPrefix) {
        spriteName.remove_prefix(kPrefix.size());
    }
    std::string words;
    for (std::size_t i = 0; i < spriteName.size(); ++i) {
        const char c = spriteName[i];
        if (c == '_') {
            words += ' ';
            continue;
        }
        // A capital opens a new word unless a space was just written, so "Flame_Board" gets one
        // space and not two. Runs of capitals are split letter by letter: "VIPBoard" gives "V I P
        // Board". From the second character on, words already holds something, which makes back()
        // valid; the cast is needed because isupper is undefined for negative char values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(c)) && words.back() != ' ') {
            words += ' ';
        }
        words += c;
    }
    return words;
}

// Until the offers have art, each picture is a tile that names what it
// shows; the layout sets the sprite name when an offer opens.
class PictureCaption : public Engine::Component {
public:
    Engine::ObjectRef<UISprite> picture;
    Engine::ObjectRef<UILabel> caption;

    // Polls after the frame's updates instead of being told, so whoever changes the sprite name
    // need not know about the caption. The text is rebuilt only when the name differs from the
    // last one seen.
    void LateUpdate() override
    {
        UISprite* p = picture.get();
        UILabel* c = caption.get();
        if (p && c && p->spriteName() != shown_) {
            shown_ = p->spriteName();
            c->SetText(CaptionOf(shown_));
        }
    }
    std::string TypeName() const override { return "PictureCaption"; }

private:
    std::string shown_;
};

// Declared ahead because Picture needs it for its caption. The default colour may stand only here,
// not again at the definition.
UILabel* Text(const std::string& name, GameObject* parent, int size, int w, int h, Vector3 at,
              Color color = Color::white());

// Makes one picture slot: a tile at kDepth + 3 with its caption as a child at kDepth + 4, so
// hiding the tile hides the words too.
UISprite* Picture(const std::string& name, GameObject* parent, const std::shared_ptr<Engine::UIAtlas>& atlas,
                  Color color, int w, int h, Vector3 at)
{
    UISprite* s = WidgetKit::Frame(name, parent, "PanelFrame", color, w, h, at, kDepth + 3);
    if (atlas) {
        s->SetAtlas(atlas);
    }
    s->type = UISprite::Type::Sliced;
    auto* caption = s->gameObject()->AddComponent<PictureCaption>();
    caption->picture = s;
    // The caption keeps 6 units clear on each side. Tiles from 120 wide use size 24; the 80-wide
    // extra of the outfit layout uses size 18 in a 68 by 68 box.
    UILabel* words = Text(name + "Caption", s->gameObject(), w >= 120 ? 24 : 18, w - 12, h - 12, {});
    words->maxLineCount = 3;
    caption->caption = words;
    // Slots start hidden, so one that an offer does not fill stays out of sight until something
    // activates it.
    s->gameObject()->SetActive(false);
    return s;
}

UILabel* Text(const std::string& name, GameObject* parent, int size, int w, int h, Vector3 at, Color color)
{
    return WidgetKit::FitLabel(name, parent, size, w, h, at, color, kDepth + 4);
}

GameObject* Button(const std::string& name, GameObject* parent, Color color, int w, int h, Vector3 at,
                   const char* text, UILabel** caption = nullptr)
{
    return WidgetKit::CaptionButton(name, parent, color, w, h, at, text, kDepth + 4, caption);
}

// The parts every layout has: a node that hides as a whole and its title line.
OfferTemplate* Layout(const char* templateName, GameObject* card)
{
    // Title and pictures hang under this node, so switching it off hides the whole layout. All
    // layouts share the same card area and start off; showing two at once would draw them over
    // each other.
    GameObject* node = Node(std::string("Template_") + templateName, card);
    auto* layout = node->AddComponent<OfferTemplate>();
    layout->TemplateName = templateName;
    layout->TitleLabel = Text(std::string(templateName) + "Title", node, 30, 340, 44, {0, 215, 0}, kGold);
    node->SetActive(false);
    return layout;
}

void BuildLayouts(SpecialOffersUI& popup, GameObject* card)
{
    // One atlas is shared by the pictures of all the layouts.
    const auto pictures = OfferPictures();

    // One board, big, above its line.
    OfferTemplate* board = Layout("ot1", card);
    board->Item1Sprite = Picture("BoardPicture", board->gameObject(), pictures, kBoardTile, 220, 150, {0, 95, 0});
    board->OfferMessageLabel = Text("BoardMessage", board->gameObject(), 26, 340, 80, {0, -30, 0});
    popup.OfferTemplate1 = board;

    // A bundle: two things side by side.
    OfferTemplate* bundle = Layout("daily_offer", card);
    // Two 130-wide tiles centred at -90 and 90 leave x from -25 to 25 free, room for the 40-wide
    // plus sign between them.
    bundle->Item1Sprite = Picture("BundleFirst", bundle->gameObject(), pictures, kBoardTile, 130, 130, {-90, 95, 0});
    bundle->Item2Sprite = Picture("BundleSecond", bundle->gameObject(), pictures, kSecondTile, 130, 130, {90, 95, 0});
    Text("BundlePlus", bundle->gameObject(), 44, 40, 50, {0, 95, 0}, kGold)->SetText("+");
    bundle->OfferMessageLabel = Text("BundleMessage", bundle->gameObject(), 26, 340, 80, {0, -30, 0});
    popup.OfferTemplate2 = bundle;

    // An outfit: the character on the left, the pitch beside it.
    OfferTemplate* outfit = Layout("offer_character", card);
    // The character covers x from -165 to -35, inside the card's half width of 190; the extra tile
    // and the pitch have to stay to its right.
    outfit->CharacterSprite =
        Picture("CharacterPicture", outfit->gameObject(), pictures, kCharacterTile, 130, 190, {-100, 65, 0});
    outfit->Item1Sprite = Picture("CharacterExtra", outfit->gameObject(), pictures, kBoardTile, 80, 80, {85, 120, 0});
    UILabel* pitch = Text("CharacterMessage", outfit->gameObject(), 22, 190, 110, {75, 10, 0});
    pitch->maxLineCount = 4;
    outfit->OfferMessageLabel = pitch;
    popup.OfferTemplate3 = outfit;

    // Words only, for offers with nothing to picture.
    OfferTemplate* plain = Layout("ot5", card);
    plain->OfferMessageLabel = Text("PlainMessage", plain->gameObject(), 32, 340, 200, {0, 50, 0});
    popup.OfferTemplate5 = plain;
}

// Takes a fresh snapshot on each call, so the seconds left are those of that moment. No offer
// gives nullopt, and a missing id becomes an empty string.
std::optional<HomeOffer> CurrentHomeOffer()
{
    const auto offer = SpecialOfferManager::CurrentOffer();
    if (!offer) {
        return std::nullopt;
    }
    return HomeOffer{offer->Id().value_or(""), offer->ContentType(), offer->ContentImageName(), offer->StoreTargetId(),
                     offer->TimeLeftInSeconds()};
}

// An outfit opens on the wardrobe, a board on its board screen; without a
// store page the action only closes the popup.
void OpenStoreAt(const std::shared_ptr<GameElement>& element)
{
    // Checked on each tap, since the store hook may be set after this popup is built.
    if (!element || !HomeServices::Get().showStoreItem) {
        return;
    }
    if (MainPanelScript* home = MainPanelScript::instance) {
        home->ShowStoreItem(element->Id().value_or(""));
    }
}

}  // namespace

namespace OfferPopupAssembly {

SpecialOffersUI* Build(GameObject* uiRoot)
{
    // Closed before any component is added, so the scripts wake when the popup is first shown,
    // with their references already set.
    GameObject* popupObject = Node("SpecialOffersPopup", uiRoot);
    popupObject->SetActive(false);
    UISprite* dim = WidgetKit::ScreenFill("OfferDim", popupObject, WidgetKit::kDim, kDepth);
    // The dimming takes the taps meant for the home below.
    dim->gameObject()->AddComponent<Engine::UICollider>();
    // 380 units: the narrowest phone is about 405 wide.
    UISprite* cardFrame =
        WidgetKit::Frame("OfferCard", popupObject, "WhiteSquare", WidgetKit::kPopupFrame, 380, 640, {0, 0, 0}, kDepth + 1);
    cardFrame->type = UISprite::Type::Simple;
    GameObject* card = cardFrame->gameObject();

    auto* popup = popupObject->AddComponent<SpecialOffersUI>();
    popup->HeaderLabel = Text("OfferHeader", card, 34, 250, 52, {-28, 280, 0});
    BuildLayouts(*popup, card);
    UILabel* caption = Text("OfferTimeLeft", card, 22, 300, 30, {0, -105, 0}, {0.8f, 0.8f, 0.85f, 1.0f});
    caption->SetText("OFFER ENDS IN");
    popup->TimeLeftLabel = caption;
    popup->TimerLabel = Text("OfferTimer", card, 36, 300, 46, {0, -145, 0}, kGold);

    // The button's label comes back through the out parameter, because the script needs both the
    // object and its text.
    UILabel* action = nullptr;
    popup->ActionButton = Button("OfferAction", card, WidgetKit::kPositive, 300, 80, {0, -245, 0}, "", &action);
    popup->ActionButtonLabel = action;
    GameObject* close = Button("OfferClose", card, WidgetKit::kNegative, 56, 56, {155, 280, 0}, "X");
    popup->CloseButton = close;
    // The back key works through the close button, so both ways out run the same handler.
    popupObject->AddComponent<BackKeyButtonHandler>()->closeButton = close->GetComponent<Engine::UIButton>();

    // The callbacks stay in HomeServices and may outlive the popup, so they hold an object
    // reference that is tested on each use, not a raw pointer.
    Engine::ObjectRef<SpecialOffersUI> shown = popup;
    HomeServices& services = HomeServices::Get();
    services.currentOffer = CurrentHomeOffer;
    services.showOffer = [shown](const HomeOffer& offer) {
        SpecialOffersUI* ui = shown.get();
        // The home holds only a snapshot, so the offer is looked up again; if the id no longer
        // finds one, nothing opens.
        auto item = SpecialOfferManager::SpecialOfferItemWithId(offer.id);
        if (ui && item) {
            ui->ShowOffer(std::move(item), OpenStoreAt);
        }
    };
    return popup;
}

}  // namespace OfferPopupAssembly
