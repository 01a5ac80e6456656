/*
 * Builds the unlocked-outfit popup and the free-gift popup, both closed and both on the common
 * base that Popup makes. Each builder creates the widgets, hands them to the popup's script, then
 * stores an opening callback in PopupManager; the gift popup is also given to the home panel. The
 * registry and the home are looked up once, while building, so they must exist before Build runs
 * or their links are not made.
 */
#include "game/screens/OutfitPopupsAssembly.h"

#include "game/screens/StoreScreenAssembly.h"
#include "game/screens/WidgetKit.h"

#include "economy/wardrobe/FreeGiftPanelScript.h"
#include "economy/wardrobe/UnlockedCharacterDisplay.h"
#include "economy/wardrobe/WardRobeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UISprite.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/home/MainPanelScript.h"

namespace OutfitPopupsAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using StoreScreenAssembly::TextButton;
using WidgetKit::Node;

// The middle of a stack: dim at 329, backing at 330, frame at 331, labels and pictures at 332,
// buttons from 333.
constexpr int kDepth = 330;
constexpr Color kGold{1.0f, 0.84f, 0.25f, 1.0f};
constexpr Color kFacebook{0.25f, 0.4f, 0.8f, 1.0f};

GameObject* Popup(const std::string& name, GameObject* parent, int h)
{
    // Closed before components are added, so the scripts that the builders attach later wake only
    // when the popup is shown.
    GameObject* popup = Node(name, parent);
    popup->SetActive(false);
    popup->AddComponent<Engine::UIPanel>()->depth = WidgetKit::kPopupPanelDepth;
    UISprite* dim = WidgetKit::ScreenFill(name + "Dim", popup, WidgetKit::kDim, kDepth - 1);
    // The dimming takes the taps meant for what lies under the popup.
    dim->gameObject()->AddComponent<Engine::UICollider>();
    UISprite* frame = WidgetKit::Frame(name + "Frame", popup, "PanelFrame", WidgetKit::kPopupFrame, WidgetKit::kPanelW,
                                       h, {}, kDepth + 1);
    // The frame's picture is see-through: a solid fill inside its rim keeps
    // the wardrobe's names from reading through the popup's own.
    UISprite* backing = WidgetKit::Frame(name + "Backing", popup, "WhiteSquare", WidgetKit::kPopupFrame, kDepth);
    // Keeps the frame's tint but forces full opacity.
    backing->SetColor({WidgetKit::kPopupFrame.r, WidgetKit::kPopupFrame.g, WidgetKit::kPopupFrame.b, 1.0f});
    // Anchored to the frame with 6 units of inset on each side, so it follows the frame's size: a
    // 460-high frame gets a 448-high backing.
    backing->SetAnchor(frame->gameObject(), 6, 6, -6, -6);
    return popup;
}

UISprite* PlacedButton(const std::string& name, GameObject* parent, const std::string& text, Color colour,
                       Engine::Vector3 at)
{
    // The size and place are set here after TextButton has made the button. Buttons in a grid pass
    // an empty position, since the grid places them.
    UISprite* button = TextButton(name, parent, text, colour, kDepth + 3, 26);
    button->SetDimensions(160, 72);
    button->transform().SetLocalPosition(at);
    return button;
}

void BuildUnlocked(GameObject* uiRoot)
{
    GameObject* popup = Popup("UnlockedCharacterPopup", uiRoot, 460);
    UILabel* header = WidgetKit::Label("Header", popup, 32, 360, 44, {0, 180, 0}, kDepth + 2);
    header->SetColor(kGold);
    header->SetText("NEW OUTFIT");
    // The shipped outfits share a placeholder picture: tinted, it reads as a badge.
    UISprite* picture = WidgetKit::Frame("Character", popup, "", kGold, 64, 64, {0, 60, 0}, kDepth + 2);
    UILabel* name = WidgetKit::Label("CharacterName", popup, 34, 360, 48, {0, -50, 0}, kDepth + 2);
    // Claim shows only with a video to watch: the row centres what shows.
    GameObject* row = Node("Buttons", popup);
    row->transform().SetLocalPosition({0, -160, 0});
    auto* grid = row->AddComponent<Engine::UIGrid>();
    grid->pivot = Engine::Pivot::Center;
    // Cells of 180 around 160-wide buttons leave a gap of 20. Two buttons sit at -90 and 90; a
    // single one sits at 0.
    grid->cellWidth = 180.0f;
    UISprite* claim = PlacedButton("ClaimButton", row, "Claim", WidgetKit::kPositive, {});
    UISprite* skip = PlacedButton("SkipButton", row, "Skip", {0.2f, 0.25f, 0.4f, 1.0f}, {});
    auto* display = popup->AddComponent<UnlockedCharacterDisplay>();
    display->Character = picture;
    display->CharacterName = name;
    display->ClaimButton = claim->gameObject();
    display->SkipButton = skip->gameObject();
    // Relies on TextButton putting the label as the button's first child; a child inserted before
    // it would leave this reference wrong.
    display->ClaimButtonLabel = claim->transform().GetChild(0)->gameObject()->GetComponent<UILabel>();
    display->SkipButtonLabel = skip->transform().GetChild(0)->gameObject()->GetComponent<UILabel>();
    if (PopupManager* popups = PopupManager::Instance) {
        // The registry keeps the callback, so it holds references that can be tested and not raw
        // pointers.
        Engine::ObjectRef<UnlockedCharacterDisplay> ref(display);
        Engine::ObjectRef<Engine::UIGrid> buttons(grid);
        popups->characterUnlockPopup = [ref, buttons](std::string_view outfitId) {
            if (ref) {
                ref->ShowForOutfit(WardRobeManager::GetOutfitById(outfitId));
            }
            if (buttons) {
                // Has to come after ShowForOutfit, which settles the buttons on show; laying out
                // earlier would centre the row for the previous outfit.
                buttons->Reposition();
            }
        };
    }
}

void BuildFreeGift(GameObject* uiRoot)
{
    GameObject* popup = Popup("FreeGiftPopup", uiRoot, 460);
    UILabel* header = WidgetKit::Label("Header", popup, 32, 360, 44, {0, 180, 0}, kDepth + 2);
    header->SetColor(kGold);
    header->SetText("FREE GIFT");
    UISprite* avatar = WidgetKit::Frame("Avatar", popup, "", kFacebook, 64, 64, {0, 90, 0}, kDepth + 2);
    UILabel* message = WidgetKit::Label("Message", popup, 28, 360, 90, {0, -20, 0}, kDepth + 2);
    UISprite* connect = PlacedButton("ConnectButton", popup, "CONNECT", kFacebook, {-90, -160, 0});
    UISprite* close = PlacedButton("CloseButton", popup, "LATER", WidgetKit::kNegative, {90, -160, 0});
    // Placed at the centre of the same row, from -80 to 80, where it overlaps both CONNECT (-170
    // to -10) and LATER (10 to 170). It is an alternative to that pair and must not show together
    // with them.
    UISprite* awesome = PlacedButton("AwesomeButton", popup, "AWESOME", WidgetKit::kPositive, {0, -160, 0});
    auto* gift = popup->AddComponent<FreeGiftPanelScript>();
    gift->AvatarSprite = avatar;
    gift->MessageLabel = message;
    gift->ConnectButton = connect->gameObject();
    gift->CloseButton = close->gameObject();
    gift->AwesomeButton = awesome->gameObject();
    if (PopupManager* popups = PopupManager::Instance) {
        Engine::ObjectRef<FreeGiftPanelScript> ref(gift);
        popups->facebookGiftPopup = [ref](std::function<void()> closed) {
            // A request made while the gift is already open is ignored and its callback is not
            // kept, so the first caller's callback stays in place.
            if (ref && !ref->gameObject()->activeSelf()) {
                ref->Show(std::move(closed));
            }
        };
    }
    if (MainPanelScript* home = MainPanelScript::instance) {
        // The home gets the popup object itself, so this way in does not pass through the callback
        // above or its check.
        home->FreeGiftPanel = popup;
    }
    // Set whether or not a registry or home was found above.
    HomeServices::Get().screens.facebookGift = true;
}

}  // namespace

void Build(GameObject* uiRoot)
{
    BuildUnlocked(uiRoot);
    BuildFreeGift(uiRoot);
}

}  // namespace OutfitPopupsAssembly
