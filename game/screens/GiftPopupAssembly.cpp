/*
 * Builds two closed popups from one recipe, differing only in object name, and hands each script
 * to the registry slot its opener uses. The recipe fills the script's label, picture and button
 * fields, leaving only the button's caption with fixed text.
 */
#include "game/screens/GiftPopupAssembly.h"

#include "game/screens/WidgetKit.h"

#include "economy/rewards/DailyFreeGiftScript.h"
#include "ui/frontend/PopupManager.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"

#include <string>

namespace {

using Engine::GameObject;
using WidgetKit::Label;
using WidgetKit::Node;

// Above the other popups: a gift may arrive while one of them is open.
constexpr int kDepth = 320;

// Depths step up from kDepth so each layer draws over the one before: dim 320, frame 321, content
// and button 322, button caption 323. A new layer has to keep that order.
DailyFreeGiftScript* BuildGift(const std::string& name, GameObject* parent)
{
    GameObject* popup = Node(name, parent);
    // Closed before the script is added, so it cannot wake while its fields are still unset.
    popup->SetActive(false);
    WidgetKit::ScreenFill(name + "Dim", popup, WidgetKit::kDim, kDepth);
    WidgetKit::Frame(name + "Frame", popup, "PanelFrame", WidgetKit::kPopupFrame, 440, 420, {}, kDepth + 1);
    auto* gift = popup->AddComponent<DailyFreeGiftScript>();
    gift->HeaderLabel = Label("Header", popup, 36, 400, 50, {0, 160, 0}, kDepth + 2);
    auto* picture = Node("FreeGiftSprite", popup)->AddComponent<Engine::UISprite>();
    picture->SetAtlas(WidgetKit::kAtlas);
    picture->SetDimensions(120, 120);
    picture->SetDepth(kDepth + 2);
    picture->gameObject()->transform().SetLocalPosition({0, 50, 0});
    gift->FreeGiftSprite = picture;
    gift->MessageLabel = Label("Message", popup, 30, 400, 60, {0, -50, 0}, kDepth + 2);
    Engine::UISprite* button =
        WidgetKit::Frame("Button", popup, "Button", WidgetKit::kPositive, 200, 72, {0, -140, 0}, kDepth + 2);
    WidgetKit::Clickable(button);
    Label("ButtonLabel", button->gameObject(), 28, 190, 60, {}, kDepth + 3)->SetText("COLLECT");
    // The script takes the button's object, not its sprite.
    gift->Button = button->gameObject();
    return gift;
}

}  // namespace

void BuildGiftPopups(GameObject* root, PopupManager& popups)
{
    DailyFreeGiftScript* daily = BuildGift("DailyRewardPanel", root);
    DailyFreeGiftScript* notification = BuildGift("OnesignalRewardPanel", root);
    popups.DailyRewardPanel.Set(daily, daily);
    popups.OnesignalRewardPanel.Set(notification, notification);
}
