#include "game/screens/StoreScreenAssembly.h"

#include "game/screens/WidgetKit.h"

#include "economy/boards/BoosterManager.h"
#include "economy/rewards/SpinConfigTypes.h"
#include "economy/store/Store.h"
#include "framework/messaging/Messages.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UIWidget.h"
#include "profile/Pickup.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "run/controller/GameState.h"
#include "ui/frontend/GameMessages.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/home/MainPanelScript.h"
#include "ui/run/RunUILinks.h"

namespace StoreScreenAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using WidgetKit::AnchorToScreen;
using WidgetKit::Node;

// Over the home and its buttons, under the popups it opens.
constexpr int kDepth = 150;
// Analytics hears where a box was opened.
constexpr std::string_view kBoxOpenedVia = "//myb/opened";
// The screen is 720 units tall whatever its shape: seven rows of a thumb's
// height fit under the title.
constexpr int kRowHeight = 82;
constexpr int kRowGap = 4;
constexpr int kListTop = 106;
constexpr Color kBackdrop{0.04f, 0.05f, 0.1f, 1.0f};
constexpr Color kRowColour{0.12f, 0.16f, 0.28f, 0.95f};
constexpr Color kGold{1.0f, 0.84f, 0.25f, 1.0f};
constexpr Color kSoft{0.78f, 0.84f, 0.95f, 1.0f};

UILabel* RowLabel(const std::string& name, GameObject* row, int size, Color color, float from, int fromOffset,
                  float to, int toOffset, float bottom, float top, UILabel::Alignment alignment)
{
    UILabel* label = WidgetKit::Label(name, row, size, color, kDepth + 4, alignment);
    label->leftAnchor.Set(row, from, fromOffset);
    label->rightAnchor.Set(row, to, toOffset);
    label->bottomAnchor.Set(row, bottom, 0);
    label->topAnchor.Set(row, top, 0);
    return label;
}

UISprite* Button(const std::string& name, GameObject* parent, const std::string& text, Color color, int depth)
{
    UISprite* s = WidgetKit::Frame(name, parent, "Button", color, depth);
    WidgetKit::Clickable(s);
    UILabel* caption = WidgetKit::Label(name + "Label", s->gameObject(), 24, Color::white(), depth + 2);
    caption->SetAnchor(s->gameObject(), 4, 4, -4, -4);
    caption->SetText(text);
    return s;
}

std::string PriceText(const std::string& type, int amount)
{
    if (type == "coins") {
        return std::to_string(amount) + " coins";
    }
    if (type == "mirsels") {
        return std::to_string(amount) + " mirsels";
    }
    return "FREE";
}

void NotEnoughCoins()
{
    if (PopupManager* popups = PopupManager::Instance) {
        popups->ShowPopup("Coin", "Purchase Cancelled", kNotEnoughCoins, GameMessages::Ok(), "", nullptr);
    }
}

}  // namespace

// ---------------------------------------------------------------- StoreScreenScript

void StoreScreenScript::OnEnable()
{
    if (rows.empty()) {
        MakeRows();
    }
    if (!boxOpened_.Active()) {
        Engine::ObjectRef<StoreScreenScript> self(this);
        boxOpened_ = Orvel::MessageBroker::Subscribe(Orvel::Messages::MysteryboxOpened,
                                                     [self](std::string_view, const Orvel::MessageParameters*) {
                                                         if (self) {
                                                             self->Refresh();
                                                         }
                                                     });
    }
    Refresh();
}

void StoreScreenScript::OnDestroy() { boxOpened_.Reset(); }

void StoreScreenScript::MakeRows()
{
    GameObject* parent = list.get();
    if (!parent) {
        return;
    }
    std::vector<std::pair<Row::Kind, std::string>> wanted;
    if (const auto pickups = PickupManager::AllPickups()) {
        for (const auto& pickup : *pickups) {
            if (pickup->isUpgrade()) {
                wanted.emplace_back(Row::Kind::Upgrade, pickup->Id().value_or(""));
            }
        }
    }
    for (const auto& booster : BoosterManager::AllSingleUseBoosters()) {
        wanted.emplace_back(Row::Kind::Booster, booster->Id().value_or(""));
    }
    int top = -kListTop;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const std::string name = "StoreRow" + std::to_string(i);
        UISprite* frame = WidgetKit::Frame(name, parent, "Button", kRowColour, kDepth + 2);
        AnchorToScreen(frame, 0.0f, 16, 1.0f, top - kRowHeight, 1.0f, -16, 1.0f, top);
        GameObject* row = frame->gameObject();
        Row r;
        r.kind = wanted[i].first;
        r.id = wanted[i].second;
        using A = UILabel::Alignment;
        r.name = RowLabel(name + "Name", row, 26, Color::white(), 0.0f, 16, 1.0f, -132, 0.5f, 1.0f, A::Left);
        // The count and the price share the lower line: a gap between them
        // keeps "HELD 10" and a four-digit price apart.
        r.detail = RowLabel(name + "Detail", row, 19, kSoft, 0.0f, 16, 0.3f, 0, 0.0f, 0.5f, A::Left);
        r.price = RowLabel(name + "Price", row, 20, kGold, 0.3f, 10, 1.0f, -136, 0.0f, 0.5f, A::Right);
        UISprite* buy = Button(name + "Buy", row, "BUY", WidgetKit::kPositive, kDepth + 5);
        buy->leftAnchor.Set(row, 1.0f, -124);
        buy->rightAnchor.Set(row, 1.0f, -8);
        buy->bottomAnchor.Set(row, 0.0f, 0);
        buy->topAnchor.Set(row, 1.0f, 0);
        r.buy = buy->gameObject();
        Engine::ObjectRef<StoreScreenScript> self(this);
        Engine::UIEventListener::Get(buy->gameObject())->onClick = [self, i](GameObject*) {
            if (self) {
                self->Buy(i);
            }
        };
        rows.push_back(std::move(r));
        top -= kRowHeight + kRowGap;
    }
}

bool StoreScreenScript::Buy(std::size_t index)
{
    if (index >= rows.size()) {
        return false;
    }
    const Row& row = rows[index];
    bool bought = false;
    bool boxBought = false;
    if (row.kind == Row::Kind::Upgrade) {
        const auto pickup = PickupManager::GetPickupForId(row.id);
        const auto level = pickup ? pickup->NextUpgrade() : nullptr;
        bought = level && Orvel::Store::PurchasePickupLevel(*level);
    } else if (const auto booster = BoosterManager::GetBooster(row.id)) {
        bought = Orvel::Store::PurchaseBooster(*booster);
        boxBought = bought && booster->BoosterType() == BoostersType::Mysterybox;
    }
    if (!bought) {
        NotEnoughCoins();
        return false;
    }
    Refresh();
    // The purchase put the box in the stock, so opening it spends that one
    // and never one the player already held.
    if (boxBought) {
        if (IRunMysteryBox* box = RunUILinks::mysteryBox.get()) {
            Orvel::MessageBroker::Publish(kBoxOpenedVia, "VIA", "Store");
            box->ShowMysterybox(SpinConfigTypes::Paid, false, true);
        }
    }
    return true;
}

void StoreScreenScript::Refresh()
{
    if (balance) {
        balance->SetText(std::to_string(PlayerProfile::Coins()) + " coins  " + std::to_string(PlayerProfile::Mirsels()) +
                         " mirsels");
    }
    for (const Row& row : rows) {
        if (!row.name || !row.detail || !row.price || !row.buy) {
            continue;
        }
        if (row.kind == Row::Kind::Upgrade) {
            const auto pickup = PickupManager::GetPickupForId(row.id);
            if (!pickup) {
                continue;
            }
            row.name->SetText(pickup->Name().value_or(row.id));
            const auto next = pickup->NextUpgrade();
            const auto current = pickup->CurrentLevel();
            const int owned = current ? current->Level() : 0;
            row.detail->SetText("LEVEL " + std::to_string(owned) + (next ? "" : "  MAX"));
            row.price->SetText(next ? PriceText(next->CurrencyTypeStr(), next->CurrencyValue()) : "");
            row.buy->SetActive(next != nullptr);
        } else if (const auto booster = BoosterManager::GetBooster(row.id)) {
            row.name->SetText(booster->Name().empty() ? row.id : booster->Name());
            row.detail->SetText("HELD " + std::to_string(booster->BoosterCount()));
            row.price->SetText(PriceText(booster->CurrencyTypeStr(), booster->CurrencyValue()));
            row.buy->SetActive(true);
        }
    }
}

void StoreScreenScript::Close()
{
    gameObject()->SetActive(false);
    if (GameManager* manager = GameManager::instance) {
        manager->ChangeGameState(GameState::Menu);
    }
    if (MainPanelScript* home = MainPanelScript::instance) {
        home->ShowHomeScreenAnimation(true);
    }
}

// ---------------------------------------------------------------- assembly

GameObject* Build(GameObject* uiRoot)
{
    GameObject* panel = Node("StorePanel", uiRoot);
    panel->AddComponent<Engine::UIWidget>();
    panel->SetActive(false);
    auto* script = panel->AddComponent<StoreScreenScript>();

    // The backdrop takes every touch, so nothing of the home answers beneath.
    UISprite* backdrop = WidgetKit::ScreenFill("Backdrop", panel, kBackdrop, kDepth);
    backdrop->gameObject()->AddComponent<Engine::UICollider>();

    UILabel* title = WidgetKit::Label("Title", panel, 40, kGold, kDepth + 2);
    AnchorToScreen(title, 0.0f, 156, 1.0f, -64, 1.0f, -16, 1.0f, -12);
    title->SetText("STORE");
    // What the player has to spend, beside what it buys.
    UILabel* balance = WidgetKit::Label("Balance", panel, 20, kSoft, kDepth + 2);
    AnchorToScreen(balance, 0.0f, 156, 1.0f, -98, 1.0f, -16, 1.0f, -66);
    script->balance = balance;

    UISprite* home = Button("HomeButton", panel, "HOME", WidgetKit::kNegative, kDepth + 3);
    AnchorToScreen(home, 0.0f, 16, 1.0f, -98, 0.0f, 146, 1.0f, -16);
    script->homeButton = home->gameObject();
    Engine::ObjectRef<StoreScreenScript> self(script);
    Engine::UIEventListener::Get(home->gameObject())->onClick = [self](GameObject*) {
        if (self) {
            self->Close();
        }
    };

    script->list = Node("Rows", panel);
    return panel;
}

void FillHomeSeams(HomeServices& services, GameObject* panel)
{
    Engine::ObjectRef<GameObject> ref(panel);
    services.showStore = [ref](std::string_view) {
        if (GameObject* p = ref.get()) {
            p->SetActive(true);
        }
    };
    services.screens.store = true;
}

}  // namespace StoreScreenAssembly
