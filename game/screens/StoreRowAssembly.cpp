/*
 * Puts together one store row, and the small icon a bundle's grid shows, as trees of sprites and
 * labels with a script on the root. BuildRow makes the frame first, hangs the parts on it by
 * anchors and hands them to StoreItemScript through its fields; the item itself is not filled in
 * here. The row also passes on the address of BuildPackIcon, so the script can make icons when it
 * has a bundle to show. Both builders return an object without a parent, which the caller has to
 * place.
 */
#include "game/screens/StoreRowAssembly.h"

#include "game/screens/WidgetKit.h"

#include "economy/store/PackageItemIconScript.h"
#include "economy/store/StoreItemScript.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIDragScrollView.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"

namespace StoreRowAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using Engine::UIWidget;
using WidgetKit::Node;

constexpr Color kRowColour{0.12f, 0.16f, 0.28f, 0.95f};
constexpr Color kIconTile{0.2f, 0.26f, 0.42f, 1.0f};
constexpr Color kGold{1.0f, 0.84f, 0.25f, 1.0f};
constexpr Color kSoft{0.78f, 0.84f, 0.95f, 1.0f};
constexpr Color kVideo{0.85f, 0.3f, 0.75f, 1.0f};
constexpr int kIconSize = 64;
constexpr int kButtonW = 104;

// Each edge is a fraction of the target's size plus an offset in units, in the order left, bottom,
// right, top. Two edges with the same fraction give a fixed size: left 0 with 10 and right 0 with
// 74 make a widget 64 wide that keeps to the target's left side.
void Anchor(UIWidget* w, GameObject* to, float l, int lo, float b, int bo, float r, int ro, float t, int top)
{
    w->leftAnchor.Set(to, l, lo);
    w->bottomAnchor.Set(to, b, bo);
    w->rightAnchor.Set(to, r, ro);
    w->topAnchor.Set(to, t, top);
}

// The label gets no size here, so each call is followed by Anchor to give it one.
UILabel* Text(const std::string& name, GameObject* parent, int size, Color colour, int depth,
              UILabel::Alignment alignment = UILabel::Alignment::Left)
{
    return WidgetKit::Label(name, parent, size, colour, depth, alignment);
}

}  // namespace

GameObject* BuildRow(Engine::UIScrollView* scrollView)
{
    UISprite* frame = WidgetKit::Frame("StoreRow", nullptr, "Button", kRowColour, 380, kRowHeight, {}, kDepth);
    GameObject* row = frame->gameObject();
    // The row is the button: a tap anywhere on it buys.
    row->AddComponent<Engine::UICollider>();
    row->AddComponent<Engine::UIDragScrollView>()->scrollView = scrollView;
    auto* script = row->AddComponent<StoreItemScript>();

    UISprite* tile = WidgetKit::Frame("IconTile", row, "Button", kIconTile, kDepth + 1);
    Anchor(tile, row, 0.0f, 10, 0.5f, -kIconSize / 2, 0.0f, 10 + kIconSize, 0.5f, kIconSize / 2);
    UISprite* icon = WidgetKit::Frame("Icon", row, "", Color::white(), kDepth + 2);
    Anchor(icon, row, 0.0f, 10, 0.5f, -kIconSize / 2, 0.0f, 10 + kIconSize, 0.5f, kIconSize / 2);
    script->IconSprite = icon;
    UILabel* iconLabel = Text("IconLabel", row, 18, kSoft, kDepth + 3, UILabel::Alignment::Center);
    Anchor(iconLabel, tile->gameObject(), 0.0f, 0, 0.0f, 0, 1.0f, 0, 1.0f, 0);
    script->IconLabel = iconLabel;

    // 84 units: the icon's margin of 10, its 64 and a gap of 10. In a row 380 wide the text ends
    // at 380 - 104 - 16 = 260, short of the price button.
    const int textLeft = 10 + kIconSize + 10;
    UILabel* header = Text("Header", row, 24, Color::white(), kDepth + 3);
    Anchor(header, row, 0.0f, textLeft, 1.0f, -38, 1.0f, -kButtonW - 16, 1.0f, -8);
    script->HeaderLabel = header;

    // One description part per kind; the row shows one of them.
    const auto part = [&](const std::string& name) {
        GameObject* p = Node(name, row);
        return p;
    };
    GameObject* simple = part("SimpleItemInfo");
    UILabel* simpleDesc = Text("Desc", simple, 17, kSoft, kDepth + 3);
    // Anchored to the row, not to the part above it: the part switches the label on and off, the
    // row gives it its place. The top at -40 leaves 2 units below the header, which ends at -38.
    Anchor(simpleDesc, row, 0.0f, textLeft, 0.0f, 6, 1.0f, -kButtonW - 16, 1.0f, -40);
    script->SimpleItemInfo = simple;
    script->SimpleItemDescLabel = simpleDesc;

    GameObject* pickup = part("PickupItemInfo");
    UILabel* pickupDesc = Text("Desc", pickup, 17, kSoft, kDepth + 3);
    Anchor(pickupDesc, row, 0.0f, textLeft, 0.0f, 6, 1.0f, -kButtonW - 16, 1.0f, -40);
    script->PickupItemInfo = pickup;
    script->PickupDescLabel = pickupDesc;

    GameObject* pack = part("PackItemInfo");
    GameObject* gridObject = Node("PackGrid", pack);
    auto* grid = gridObject->AddComponent<Engine::UIGrid>();
    grid->cellWidth = 64;
    grid->cellHeight = 44;
    // Counted from the row's middle: 84 - 190 + 32 = -74, half a cell to the right of the text's
    // left edge. The 190 is half the row's width of 380 and has to change with it.
    gridObject->transform().SetLocalPosition({static_cast<float>(textLeft) - 190.0f + 32.0f, -22.0f, 0.0f});
    script->PackItemInfo = pack;
    script->PackOfferItemGrid = grid;

    UISprite* buy = WidgetKit::Frame("BuyButton", row, "Button", WidgetKit::kPositive, kDepth + 2);
    Anchor(buy, row, 1.0f, -kButtonW - 8, 0.5f, -26, 1.0f, -8, 0.5f, 26);
    GameObject* buyObject = buy->gameObject();
    UISprite* coin = WidgetKit::Frame("CurrencyIcon", buyObject, "Button", kGold, kDepth + 3);
    Anchor(coin, buyObject, 0.0f, 8, 0.5f, -10, 0.0f, 28, 0.5f, 10);
    UISprite* video = WidgetKit::Frame("VideoIcon", buyObject, "Button", kVideo, kDepth + 3);
    // The same 20 by 20 spot as the coin, so the two overlap while both are on; the script gets
    // both objects.
    Anchor(video, buyObject, 0.0f, 8, 0.5f, -10, 0.0f, 28, 0.5f, 10);
    UILabel* price = Text("Price", buyObject, 22, Color::white(), kDepth + 4, UILabel::Alignment::Center);
    Anchor(price, buyObject, 0.0f, 30, 0.0f, 2, 1.0f, -4, 1.0f, -2);
    script->LocalBuyButton = buyObject;
    script->LocalPriceLabel = price;
    script->CurrencyIcon = coin->gameObject();
    script->VideoIcon = video->gameObject();

    UILabel* tick = Text("Tick", row, 22, WidgetKit::kPositive, kDepth + 4, UILabel::Alignment::Center);
    Anchor(tick, row, 1.0f, -kButtonW - 8, 0.5f, -20, 1.0f, -8, 0.5f, 20);
    tick->SetText("OWNED");
    // Only one-time items the player owns show it.
    tick->gameObject()->SetActive(false);
    script->Tick = tick->gameObject();
    script->packItemTemplate = &BuildPackIcon;
    return row;
}

GameObject* BuildPackIcon()
{
    GameObject* holder = Node("PackItem", nullptr);
    auto* script = holder->AddComponent<PackageItemIconScript>();
    UISprite* tile = WidgetKit::Frame("Tile", holder, "Button", kIconTile, 28, 28, {0, 6, 0}, kDepth + 3);
    UISprite* icon = WidgetKit::Frame("Icon", holder, "", Color::white(), 28, 28, {0, 6, 0}, kDepth + 4);
    (void)tile;
    // Half a grid cell to the left, 64 / 2 = 32, so the plus falls midway between this icon and
    // the one before it.
    UILabel* plus = WidgetKit::Label("Plus", holder, 20, 16, 24, {-32, 6, 0}, kDepth + 4);
    plus->SetText("+");
    UILabel* amount = WidgetKit::Label("Amount", holder, 15, 60, 18, {0, -16, 0}, kDepth + 4);
    amount->SetColor(kGold);
    script->IconSprite = icon;
    script->PlusSprite = plus->gameObject();
    script->AmtLabel = amount;
    return holder;
}

}  // namespace StoreRowAssembly
