/*
 * Builds the leaderboard screen as a hidden widget tree and wires it to the services that open and
 * fill it. Build registers the row template first, then makes the header, tabs, list and the two
 * message boxes, hands them to one LeaderboardScript, and last points the opening hooks at the
 * panel. Control comes back later through callbacks kept in shared services; the ones that touch
 * widgets hold an ObjectRef and do nothing once the object is gone. AttachHomeButton is separate
 * and decorates a button that already exists.
 */
#include "game/screens/LeaderboardAssembly.h"

#include "game/screens/ModelPreview.h"
#include "game/screens/WidgetKit.h"
#include "game/wiring/WardrobeWiring.h"

#include "ui/frontend/BackKeyButtonHandler.h"
#include "ui/frontend/home/ButtonScript.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/home/LabelButton.h"
#include "ui/frontend/leaderboard/LeaderboardButtonScript.h"
#include "ui/frontend/leaderboard/LeaderboardScript.h"
#include "ui/frontend/leaderboard/LeaderboardServices.h"
#include "ui/frontend/lists/InfiniteListPopulator.h"
#include "ui/frontend/lists/InfiniteItemStyleValue1.h"
#include "ui/frontend/social/FacebookConnectScript.h"
#include "ui/run/GameOverPanelScript.h"
#include "run/RunServices.h"

#include "economy/wardrobe/Outfit.h"
#include "economy/wardrobe/WardRobeManager.h"
#include "framework/assets/AssetManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/Textures.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIDragScrollView.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITexture.h"
#include "profile/PlayerProfile.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using Engine::Vector3;
using WidgetKit::Node;

// With the settings: over the home, the HUD and the result, under the popups.
constexpr int kDepth = 200;
constexpr int kFrameW = WidgetKit::kPanelW;
constexpr int kFrameH = WidgetKit::kPanelH;
constexpr int kInnerW = WidgetKit::kPanelInnerW;
constexpr int kRowH = 90;
// Four whole rows: the header above them holds the selected player's figure.
constexpr int kListH = 4 * kRowH;
// The list's centre. With a height of 360 its top edge is at -145 + 180 = 35, just under the tabs,
// whose foot is at 70 - 30 = 40. A taller row or tab has to be paid for here.
constexpr float kListY = -145.0f;
constexpr float kTabsY = 70.0f;
// The figure stands in the header's left column, between the title and the
// tabs, so it never covers a row, a tab or the name beside it.
constexpr int kFigureW = 120;
constexpr int kFigureH = 152;
// Height 152 around y 184 covers 108 to 260: above the tabs' top at 100 and below the title's foot
// at 262. Width 120 around x -128 ends at -68, left of the name, which starts at -60.
constexpr Vector3 kFigureAt{-128.0f, 184.0f, 0.0f};
constexpr Color kTabOff{0.16f, 0.22f, 0.34f, 1.0f};
constexpr Color kRowText{0.08f, 0.1f, 0.16f, 1.0f};
constexpr Color kGold{1.0f, 0.85f, 0.2f, 1.0f};

// A head and shoulders on blue: who a row shows until their picture comes.
Engine::TextureRef DefaultAvatar()
{
    // Drawn once and shared by all callers; it is drawn again only when the cached texture is no
    // longer alive.
    static Engine::TextureRef avatar;
    if (avatar && Engine::Textures::IsAlive(avatar)) {
        return avatar;
    }
    constexpr int n = 64;
    std::vector<Engine::Color32> pixels(static_cast<std::size_t>(n * n), {70, 110, 170, 255});
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // 31.5 is the middle of columns 0 to 63, so the figure comes out symmetric.
            const float dx = static_cast<float>(x) - 31.5f;
            const float head = std::hypot(dx, static_cast<float>(y) - 24.0f);
            // The shoulders are an ellipse 1.4 times wider than high, centred at row 66, below the
            // last row 63, so only its upper part shows. It starts at row 45, while the head ends
            // at row 35, which leaves a strip of blue between them.
            const float body = std::hypot(dx / 1.4f, static_cast<float>(y) - 66.0f);
            if (head < 12.0f || body < 22.0f) {
                pixels[static_cast<std::size_t>(y * n + x)] = {225, 232, 242, 255};
            }
        }
    }
    avatar = Engine::Textures::Create(n, n, pixels);
    return avatar;
}

UILabel* Text(const std::string& name, GameObject* parent, int size, int w, int h, Vector3 at, int depth,
              UILabel::Alignment alignment = UILabel::Alignment::Center)
{
    UILabel* label = WidgetKit::Label(name, parent, size, w, h, at, depth);
    label->alignment = alignment;
    return label;
}

struct Button {
    GameObject* object = nullptr;
    UILabel* caption = nullptr;
};

// The caption is a child of the face, so it moves and hides with it, and is drawn two depths
// above. It is 12 narrower and 10 lower than the face: a 116 by 60 tab gets a 104 by 50 caption.
Button MakeButton(const std::string& name, GameObject* parent, const std::string& text, Color color, int w, int h,
                  Vector3 at, int captionSize = 24)
{
    UISprite* s = WidgetKit::Frame(name, parent, "Button", color, w, h, at, kDepth + 2);
    WidgetKit::Clickable(s);
    UILabel* caption = Text(name + "Label", s->gameObject(), captionSize, w - 12, h - 10, {}, kDepth + 4);
    caption->bold = true;
    caption->SetText(text);
    return {s->gameObject(), caption};
}

// A tab: selected, the bright frame and a gold caption; else the dark one.
GameObject* MakeTab(const std::string& name, GameObject* parent, const std::string& text, float x)
{
    // Tabs 116 wide stand 119 apart, which leaves gaps of 3; a wider tab needs the x values in
    // Build moved too.
    const Button b = MakeButton(name, parent, text, kTabOff, 116, 60, {x, kTabsY, 0}, 22);
    auto* look = b.object->AddComponent<LabelButton>();
    look->Button = b.object->GetComponent<Engine::UIButton>();
    look->ButtonLabel = b.caption;
    look->SelectedSpriteName = "Button";
    look->UnselectedSpriteName = "PanelFrame";
    look->SelectedColor = kGold;
    look->UnselectedColor = WidgetKit::kDimText;
    // Comes after the sprite names and colours are set, so the tab starts in its dark look. No tab
    // is selected during the build.
    look->SetUnSelected();
    return b.object;
}

// The factory behind kRowTemplate. It makes a row without a parent and with no player in it; the
// text and picture are filled in later through the InfiniteItemStyleValue1 fields set here.
GameObject* MakeRow()
{
    auto* go = GameObject::Create(LeaderboardAssembly::kRowTemplate);
    go->SetTag(InfiniteListPopulator::listItemTag);
    auto* background = go->AddComponent<UISprite>();
    background->SetAtlas(WidgetKit::kAtlas);
    background->SetSpriteName("Button");
    background->type = UISprite::Type::Sliced;
    // Six less than the row pitch of 90, so neighbouring rows show a gap of 6 between them.
    background->SetDimensions(kInnerW - 8, kRowH - 6);
    background->SetDepth(kDepth + 10);
    auto* row = go->AddComponent<InfiniteItemStyleValue1>();
    row->backgroundSprite = background;
    row->IndexLabel = Text("Rank", go, 26, 44, 40, {-150, 0, 0}, kDepth + 12);
    row->Image = Node("Avatar", go)->AddComponent<Engine::UITexture>();
    row->Image->SetDimensions(InfiniteItemStyleValue1::kAvatarSize, InfiniteItemStyleValue1::kAvatarSize);
    row->Image->SetDepth(kDepth + 11);
    row->Image->transform().SetLocalPosition({-80, 0, 0});
    row->Placeholder = DefaultAvatar();
    row->label = Text("Name", go, 26, 150, 40, {40, 12, 0}, kDepth + 12, UILabel::Alignment::Left);
    row->SubTextLabel = Text("Score", go, 22, 150, 30, {40, -20, 0}, kDepth + 12, UILabel::Alignment::Left);
    // Dark text, because the row's face is the bright button sprite rather than the dark panel.
    for (UILabel* l : {row->IndexLabel.get(), row->label.get(), row->SubTextLabel.get()}) {
        l->SetColor(kRowText);
    }
    go->AddComponent<Engine::UICollider>();
    return go;
}

// The rows live under the list's object, so hiding the list hides them.
InfiniteListPopulator* BuildList(GameObject* panel)
{
    GameObject* listObject = Node("TableList", panel);
    listObject->SetActive(false);
    GameObject* viewObject = Node("LeaderboardView", listObject);
    viewObject->transform().SetLocalPosition({0, kListY, 0});
    // The clip before the scroll view, which takes the panel it finds.
    auto* window = viewObject->AddComponent<Engine::UIPanel>();
    auto* view = viewObject->AddComponent<Engine::UIScrollView>();
    view->movement = Engine::UIScrollView::Movement::Vertical;
    view->dragEffect = Engine::UIScrollView::DragEffect::Momentum;
    window->depth = 1;
    window->clipping = Engine::UIPanel::Clipping::Clip;
    // Centred on the view and exactly four rows high (4 * 90 = 360), so at rest no row is cut in
    // half.
    window->baseClipRegion = {0.0f, 0.0f, static_cast<float>(kInnerW), static_cast<float>(kListH)};
    GameObject* gridObject = Node("LeaderboardGrid", viewObject);
    auto* grid = gridObject->AddComponent<Engine::UIGrid>();
    grid->arrangement = Engine::UIGrid::Arrangement::Vertical;
    // The grid and the populator below each hold the row height. Both take it from kRowH and must
    // stay equal, or rows would be placed at one pitch and counted at another.
    grid->cellHeight = kRowH;
    grid->cellWidth = kInnerW;

    auto* list = listObject->AddComponent<InfiniteListPopulator>();
    // A name, not an object: it has to match the one Build registers. Section entries use the same
    // row, so a single registration serves both.
    list->itemTemplate = LeaderboardAssembly::kRowTemplate;
    list->sectionTemplate = LeaderboardAssembly::kRowTemplate;
    list->CurrentType = TableViewType::StyleValue1;
    list->cellHeight = kRowH;
    list->table = grid;
    list->draggablePanel = view;
    return list;
}

// The screen's model of the selected player. An outfit the wardrobe does not
// know (a newer game's) shows the viewer's own, as the seam promises.
void ShowFigures(ModelPreview* stage)
{
    // The hook lives in a service and may be called after the screen is destroyed, so it keeps a
    // reference that turns null instead of a bare pointer.
    Engine::ObjectRef<ModelPreview> ref(stage);
    LeaderboardServices::Get().showOutfit = [ref](const std::optional<std::string>& outfitId) {
        ModelPreview* preview = ref.get();
        if (!preview) {
            return;
        }
        // No id and an unknown id both end as a null record, and both fall through to the viewer's
        // own outfit.
        std::shared_ptr<Orvel::Core::BaseModel> record = outfitId ? WardRobeManager::GetOutfitById(*outfitId) : nullptr;
        if (!record) {
            record = PlayerProfile::CurrentOutfit();
        }
        preview->ShowOutfit(record);
        // Asked for after ShowOutfit, so the scale goes to the figure of the outfit just shown;
        // there may be none.
        if (GameObject* figure = preview->Figure()) {
            const auto outfit = WardrobeWiring::OutfitOf(record);
            // Relative to the normal player size: an outfit whose ModelScale equals playerScale
            // gets 1, one twice as large gets 2.
            const float scale = LeaderboardScript::ModelScale(outfit ? outfit->ShortName() : std::string{}) /
                                LeaderboardScript::playerScale;
            figure->transform().SetLocalScale({scale, scale, scale});
        }
    };
}

}  // namespace

namespace LeaderboardAssembly {

GameObject* Build(GameObject* uiRoot)
{
    // Registered before the list is built, since the list refers to its rows only by this name.
    Engine::Templates::Register(kRowTemplate, [] { return MakeRow(); });
    LeaderboardServices::Get().defaultAvatar = [] {
        // A default avatar a downloaded archive brought stands in for the drawn one.
        const AssetManager* assets = AssetManager::instance;
        // Looked up on each call, so a picture that arrives later takes over from then on. Empty
        // without an asset manager or a downloaded picture, which selects the drawn avatar.
        const Engine::TextureRef downloaded =
            assets ? assets->DownloadedPicture(AssetManager::kDefaultAvatarPicture) : Engine::TextureRef{};
        return downloaded ? downloaded : DefaultAvatar();
    };

    GameObject* panel = Node("LeaderboardPanel", uiRoot);
    // Switched off before anything is added, so nothing shows or is enabled while its fields are
    // still unset.
    panel->SetActive(false);
    WidgetKit::ScreenFill("LeaderboardDim", panel, WidgetKit::kDim, kDepth);
    WidgetKit::Frame("LeaderboardFrame", panel, "PanelFrame", WidgetKit::kPopupFrame, kFrameW, kFrameH, {},
                     kDepth + 1);
    Text("LeaderboardTitle", panel, 32, 260, 56, {-44, 290, 0}, kDepth + 2)->SetText("LEADERBOARD");
    // The centre is 48 in from the frame's top and right edges; half the button is 36, so a margin
    // of 12 remains.
    const Button close = MakeButton("CloseButton", panel, "X", WidgetKit::kNegative, 72, 72,
                                    {kFrameW / 2.0f - 48.0f, kFrameH / 2.0f - 48.0f, 0}, 34);

    // The selected player: their figure, then name, picture and best.
    ShowFigures(ModelPreview::Build(panel, kFigureW, kFigureH, kFigureAt, kDepth + 3));
    // Spans x -60 to 186. The picture below starts at the same -60 and the score ends at the same
    // 186, so the block beside the figure has straight edges.
    UILabel* name = Text("NameLabel", panel, 30, 246, 40, {63, 236, 0}, kDepth + 3, UILabel::Alignment::Left);
    auto* picture = Node("SelectedPlayerImage", panel)->AddComponent<Engine::UITexture>();
    picture->SetDimensions(64, 64);
    picture->SetDepth(kDepth + 3);
    picture->transform().SetLocalPosition({-28, 174, 0});
    UILabel* score = Text("ScoreLabel", panel, 24, 170, 34, {101, 174, 0}, kDepth + 3, UILabel::Alignment::Left);
    score->SetColor(kGold);

    GameObject* weekly = MakeTab("WeeklyButton", panel, "WEEKLY", -119);
    GameObject* allTime = MakeTab("AllTimeButton", panel, "ALL-TIME", 0);
    GameObject* friends = MakeTab("FriendsButton", panel, "FRIENDS", 119);

    InfiniteListPopulator* list = BuildList(panel);

    GameObject* status = Node("Status", panel);
    // A 120-high box centred at -45 reaches from -105 to 15, inside the upper part of the list's
    // area.
    status->transform().SetLocalPosition({0, kListY + 100.0f, 0});
    WidgetKit::Frame("StatusFrame", status, "PanelFrame", {0.16f, 0.22f, 0.34f, 1.0f}, kInnerW, 120, {}, kDepth + 2);
    UILabel* statusLabel = Text("StatusLabel", status, 24, kInnerW - 20, 100, {}, kDepth + 3);
    // The status box and the connect panel each have their own switch, left off, so opening the
    // screen shows neither until something turns it on.
    status->SetActive(false);

    GameObject* connect = Node("FacebookConnect", panel);
    connect->transform().SetLocalPosition({0, kListY + 60.0f, 0});
    WidgetKit::Frame("ConnectFrame", connect, "PanelFrame", {0.16f, 0.22f, 0.34f, 1.0f}, kInnerW, 220, {},
                     kDepth + 2);
    Text("ConnectText", connect, 24, kInnerW - 30, 90, {0, 50, 0}, kDepth + 3)
        ->SetText("Connect with Facebook\nto race your friends");
    const Button connectButton =
        MakeButton("ConnectButton", connect, "CONNECT", {0.23f, 0.35f, 0.6f, 1.0f}, 220, 72, {0, -50, 0});
    auto* facebook = connect->AddComponent<FacebookConnectScript>();
    facebook->m_ConnectButton = connectButton.object;
    connect->SetActive(false);

    // Added once all the widgets exist, and filled while the panel is still inactive, so the
    // script has every field below before the screen first opens.
    auto* script = panel->AddComponent<LeaderboardScript>();
    script->WeeklyButton = weekly;
    script->AllTimeButton = allTime;
    script->FriendsButton = friends;
    script->CloseButton = close.object;
    script->TableList = list;
    script->NameLabel = name;
    script->ScoreLabel = score;
    script->SelectedPlayerImage = picture;
    script->Status = status;
    script->StatusLabel = statusLabel;
    script->FacebookConnectObject = connect;
    Engine::ObjectRef<LeaderboardScript> board(script);
    // The result is passed on whether the connection succeeded or not; the board decides what to
    // show.
    facebook->OnConnectEnded.Add([board](bool connected) {
        if (LeaderboardScript* b = board.get()) {
            b->HandleFacebookConnection(connected);
        }
    });
    // The back key is given the X button itself, so both ways out run the same click handlers.
    panel->AddComponent<BackKeyButtonHandler>()->closeButton = close.object->GetComponent<Engine::UIButton>();

    Engine::ObjectRef<GameObject> ref(panel);
    // One closure serves the home, the result and the notification link. It only activates the
    // panel, so whatever must happen on opening belongs in the panel's scripts.
    const auto open = [ref] {
        if (GameObject* p = ref.get()) {
            p->SetActive(true);
        }
    };
    HomeServices::Get().showLeaderboard = open;
    HomeServices::Get().screens.leaderboard = true;
    GameOverPanelScript::showLeaderboard = open;
    // A notification's "leaderboard" link opens it too.
    RunServices::Get().showLeaderboard = open;
    return panel;
}

void AttachHomeButton(GameObject* button)
{
    // Without a button nothing is built and the multiplier hook keeps its former value.
    if (button == nullptr) {
        return;
    }
    // The caption moves up to make room for the line under it.
    if (auto* holder = button->GetComponent<ButtonScript>(); holder && holder->ButtonLabel) {
        // The bottom offset of 24 clears the line below, which takes 2 to 22 above the button's
        // foot.
        holder->ButtonLabel->SetAnchor(button, 4, 24, -4, -2);
    }
    auto* multiplier = WidgetKit::Label("LeaderboardMultiplier", button, 16, kGold, 22, UILabel::Alignment::Left);
    // The line keeps its height from the button's foot, however tall the home's column makes the button.
    multiplier->SetAnchor(button, 8, 2, -60, -34);
    // Replaces the top edge set just above. On a button 100 high, -34 from the top would put it at
    // 66; measured from the foot it is 22 at any height.
    multiplier->topAnchor.Set(button, 0.0f, 22);
    auto* best = WidgetKit::Label("LeaderboardBest", button, 16, Color::white(), 22, UILabel::Alignment::Right);
    // The two labels' boxes share the middle of the button; opposite alignments keep the
    // multiplier at the left end and the best score at the right.
    best->SetAnchor(button, 40, 2, -8, -34);
    best->topAnchor.Set(button, 0.0f, 22);
    auto* script = button->AddComponent<LeaderboardButtonScript>();
    script->lbl_Multiplayer = multiplier;
    script->lbl_PlayerScore = best;
    Engine::ObjectRef<LeaderboardButtonScript> ref(script);
    // There is one hook, so attaching a second button moves the refresh to that one.
    HomeServices::Get().updateLeaderboardMultiplier = [ref] {
        if (LeaderboardButtonScript* s = ref.get()) {
            s->UpdateData();
        }
    };
}

}  // namespace LeaderboardAssembly
