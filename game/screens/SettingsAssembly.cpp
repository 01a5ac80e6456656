/*
 * Assembles the settings panel from small helpers for buttons, switches and the name row, and
 * larger ones for the language chooser, the credits page and the accounts row; Build joins them.
 * The builders do not handle taps on the panel's buttons. They hand the widgets to one
 * SettingsScript through its fields, and that script works them afterwards. The panel is switched
 * off before its first child is made, so the wiring is finished before anything shows. The
 * behaviour that does live here is the line spelling out a switch's state and the handlers that
 * take the loading label down.
 */
#include "game/screens/SettingsAssembly.h"

#include "game/screens/AdTesterEntry.h"
#include "game/wiring/ServerWiring.h"

#include "game/screens/WidgetKit.h"

#include "ui/frontend/BackKeyButtonHandler.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/social/AchievementConnectScript.h"
#include "ui/frontend/social/FacebookConnectScript.h"
#include "ui/frontend/social/GameHUBConnectScript.h"
#include "ui/frontend/settings/SettingsScript.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIDragScrollView.h"
#include "platform/widgets/UIInput.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UIToggle.h"
#include "profile/LanguagePopupScript.h"

#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;
using Engine::Vector3;
using WidgetKit::Node;

// Over the home screen and the HUD, under the popups (300 and up), so the
// name alerts and the rate-us popup open on top of the panel.
constexpr int kDepth = 200;
// Shared by buttons, switches and fields; the close button uses it as its width too, which makes
// it square.
constexpr int kRowHeight = WidgetKit::kThumbRow;
constexpr int kFrameW = WidgetKit::kPanelW;
constexpr int kFrameH = WidgetKit::kPanelH;
constexpr int kInnerW = WidgetKit::kPanelInnerW;
constexpr int kCaptionSize = 28;
constexpr Color kRow{0.16f, 0.22f, 0.34f, 1.0f};
constexpr Color kField{0.92f, 0.94f, 0.97f, 1.0f};
constexpr Color kFieldText{0.08f, 0.1f, 0.16f, 1.0f};
constexpr Color kDimText = WidgetKit::kDimText;
// Visible height of the credits; text beyond it is cut at the window's edges and reached by
// scrolling.
constexpr int kCreditsViewH = 430;

// The label takes its height from this text, so entries can be added without touching the layout.
constexpr const char* kCredits =
    "KODRAN RUN\n\n"
    "Game design\nThe Kodran Run team\n\n"
    "Programming\nThe Kodran Run team\n\n"
    "Art and animation\nThe Kodran Run team\n\n"
    "Music and sound\nThe Kodran Run team\n\n"
    "Text rendering\nDejaVu fonts\n\n"
    "Built with\nSDL2, Lua, nlohmann/json,\nOpenSSL, libcurl, SQLite\n\n"
    "Play testers\nEveryone who ran\nbefore the Grakkles did\n\n"
    "Thank you for playing!";

// The "ON"/"OFF" line under a switch's caption. The panel sets its switches
// without notifying (showing the stored value is no tap), so the line reads
// the value every frame instead of waiting for a change.
class SwitchStateLine : public Engine::Component {
public:
    // References rather than raw pointers, because this component outlives the build and reads
    // both widgets every frame.
    Engine::ObjectRef<Engine::UIToggle> toggle;
    Engine::ObjectRef<UILabel> label;

    void Update() override
    {
        // The component is added before its two references are filled, so a half-wired line does
        // nothing; the same holds once either widget is gone.
        if (toggle && label) {
            // The toggle stores "muted", not "playing": true reads OFF and false reads ON.
            label->SetText(toggle->value() ? "OFF" : "ON");
        }
    }
    std::string TypeName() const override { return "SwitchStateLine"; }
};

// A finished button's two parts: the object goes to the script, the caption stays reachable for
// restyling. The widget tree keeps them; these pointers just carry them between builders.
struct Button {
    GameObject* object = nullptr;
    UILabel* caption = nullptr;
};

// The frame lies at depth 202 and the caption at 204, the same layers a switch uses, where 203
// holds the red cover. The caption box is 16 narrower than the button, so a 112 wide button has 96
// units for its text.
Button MakeButton(const std::string& name, GameObject* parent, const std::string& text, Color color, int w,
                  Vector3 at)
{
    UISprite* s = WidgetKit::Frame(name, parent, "Button", color, w, kRowHeight, at, kDepth + 2);
    WidgetKit::Clickable(s);
    UILabel* caption = WidgetKit::Label(name + "Label", s->gameObject(), kCaptionSize, w - 16, kRowHeight - 12, {},
                                        kDepth + 4);
    caption->bold = true;
    caption->SetText(text);
    return {s->gameObject(), caption};
}

// A switch shown as a button: green while the sound plays, red once the
// toggle is on (muted), with its caption saying which.
Engine::UIToggle* MakeSwitch(const std::string& name, GameObject* parent, const std::string& text, Vector3 at)
{
    // Two switches centred at -91 and 91 cover -175 to -7 and 7 to 175, leaving a gap of 14.
    constexpr int w = 168;
    UISprite* s = WidgetKit::Frame(name, parent, "Button", WidgetKit::kPositive, w, kRowHeight, at, kDepth + 2);
    GameObject* o = s->gameObject();
    // Covers the green frame exactly and, as the toggle's active sprite, shows while the value is
    // on. It sits one layer above the green and one below both texts, so they stay readable in
    // either state.
    UISprite* muted = WidgetKit::Frame(name + "Muted", o, "Button", WidgetKit::kNegative, w, kRowHeight, {},
                                       kDepth + 3);
    // Caption and state line share the height: a box of 40 centred 12 up spans -8 to 32, and one
    // of 28 centred 20 down spans -34 to -6.
    UILabel* caption = WidgetKit::Label(name + "Label", o, kCaptionSize, w - 16, 40, {0, 12, 0}, kDepth + 4);
    caption->SetText(text);
    UILabel* state = WidgetKit::Label(name + "State", o, 20, w - 16, 28, {0, -20, 0}, kDepth + 4);
    o->AddComponent<Engine::UICollider>();
    auto* toggle = o->AddComponent<Engine::UIToggle>();
    toggle->activeSprite = muted;
    auto* line = o->AddComponent<SwitchStateLine>();
    line->toggle = toggle;
    line->label = state;
    return toggle;
}

// The label and the input stand on the same spot; the script receives both, along with the button
// and its caption.
struct NameRow {
    UILabel* name = nullptr;
    Engine::UIInput* input = nullptr;
    Button button;
};

// Lays the row out around the centre line y. The field is flush with the left of the inner width
// and takes 216, the gap takes 10 and the button fills the rest up to the right edge, so a change
// of kInnerW resizes the button, not the field.
NameRow BuildNameRow(GameObject* page, float y)
{
    NameRow row;
    UILabel* heading = WidgetKit::Label("NameHeading", page, 22, kInnerW, 26, {0, y + 58, 0}, kDepth + 2);
    heading->SetColor(kDimText);
    heading->SetText("PLAYER NAME");
    constexpr int fieldW = 216;
    // Positions are centres, so half the field's width is added to the left edge: -kInnerW / 2 +
    // 108.
    const Vector3 fieldAt{-kInnerW / 2.0f + fieldW / 2.0f, y, 0};
    WidgetKit::Frame("NameField", page, "Button", kRow, fieldW, kRowHeight, fieldAt, kDepth + 1);
    row.name = WidgetKit::Label("PlayerName", page, 30, fieldW - 16, kRowHeight - 16, fieldAt, kDepth + 2);

    // Has the place and size of the name field and starts hidden, so the plain name shows until
    // editing begins.
    UISprite* box = WidgetKit::Frame("PlayerInput", page, "Button", kField, fieldW, kRowHeight, fieldAt, kDepth + 2);
    UILabel* typed = WidgetKit::Label("PlayerInputLabel", box->gameObject(), 30, fieldW - 16, kRowHeight - 16, {},
                                      kDepth + 3);
    typed->SetColor(kFieldText);
    box->gameObject()->AddComponent<Engine::UICollider>();
    row.input = box->gameObject()->AddComponent<Engine::UIInput>();
    // The input writes into this label, which is a child of the box and so hides with it.
    row.input->label = typed;
    // Two more than the rules allow, so a too-long name can be typed and
    // refused with its reason instead of being cut silently.
    row.input->characterLimit = 14;
    row.input->defaultText = "Your name";
    box->gameObject()->SetActive(false);

    constexpr int buttonW = kInnerW - fieldW - 10;
    row.button = MakeButton("NameChangeButton", page, std::string(SettingsScript::kChangeCaption), WidgetKit::kPositive,
                            buttonW, {kInnerW / 2.0f - buttonW / 2.0f, y, 0});
    return row;
}

// Builds the chooser as a sibling of the main page, hidden until opened. It stores its DONE button
// in the script itself but returns the page for Build to store.
GameObject* BuildLanguageChooser(GameObject* panel, SettingsScript& script)
{
    GameObject* page = Node("LanguagePopup", panel);
    page->SetActive(false);
    UILabel* title = WidgetKit::Label("LanguageTitle", page, 34, kInnerW, 50, {0, 200, 0}, kDepth + 2);
    title->SetText("LANGUAGE");
    GameObject* buttons[2] = {};
    const char* names[2] = {"English", "Hinglish"};
    for (int i = 0; i < 2; ++i) {
        // Row i sits at 90 - 100 * i, which puts English at 90 and Hinglish at -10.
        UISprite* s = WidgetKit::Frame(std::string(names[i]) + "Button", page, "Button", kRow, kInnerW, kRowHeight,
                                       {0, 90.0f - 100.0f * static_cast<float>(i), 0}, kDepth + 2);
        UISprite* chosen = WidgetKit::Frame(std::string(names[i]) + "Chosen", s->gameObject(), "Button",
                                            WidgetKit::kPositive, kInnerW, kRowHeight, {}, kDepth + 3);
        UILabel* caption = WidgetKit::Label(std::string(names[i]) + "Label", s->gameObject(), 30, kInnerW - 20,
                                            kRowHeight - 12, {}, kDepth + 4);
        caption->SetText(names[i]);
        s->gameObject()->AddComponent<Engine::UICollider>();
        auto* toggle = s->gameObject()->AddComponent<Engine::UIToggle>();
        // Sharing one group makes the two rows a single choice, where turning one on turns the
        // other off. The number has to match on both.
        toggle->group = 7;
        toggle->activeSprite = chosen;
        buttons[i] = s->gameObject();
    }
    auto* chooser = page->AddComponent<LanguagePopupScript>();
    chooser->EnglishButton = buttons[0];
    chooser->HinglishButton = buttons[1];
    // Called after both buttons are assigned, because it works on the toggles they carry.
    chooser->BindToggles();
    const Button done = MakeButton("LanguageDone", page, "DONE", WidgetKit::kPositive, 200, {0, -150, 0});
    script.m_LanguageCloseButton = done.object;
    return page;
}

// Stores the page, label, scroll view and back button in the script itself, so Build can ignore
// the returned page.
GameObject* BuildCredits(GameObject* panel, SettingsScript& script)
{
    GameObject* page = Node("CreditsPanel", panel);
    page->SetActive(false);
    UILabel* title = WidgetKit::Label("CreditsTitle", page, 34, kInnerW, 50, {0, 290, 0}, kDepth + 2);
    title->SetText("CREDITS");

    // The window stays; the scroll view moves the text up through it.
    GameObject* window = Node("CreditsScroll", page);
    window->transform().SetLocalPosition({0, 10, 0});
    auto* clip = window->AddComponent<Engine::UIPanel>();
    clip->depth = 1;
    clip->clipping = Engine::UIPanel::Clipping::Clip;
    // Centred on the window: 430 high around y 10 gives -205 to 225 on the page, below the title
    // box that starts at 265.
    clip->baseClipRegion = {0, 0, static_cast<float>(kInnerW), static_cast<float>(kCreditsViewH)};
    auto* scroll = window->AddComponent<Engine::UIScrollView>();
    scroll->movement = Engine::UIScrollView::Movement::Vertical;
    scroll->dragEffect = Engine::UIScrollView::DragEffect::Momentum;
    // Without this restriction the view does not pull the text back to the window's bounds, so the
    // credits can move right out of sight.
    scroll->restrictWithinPanel = false;

    UILabel* text = WidgetKit::Label("CreditsLabel", window, 26, Color::white(), kDepth + 2);
    // The top pivot and ResizeHeight belong together: the label grows downwards from a fixed upper
    // edge however long the text is, and the height of 40 is just a start.
    text->SetPivot(Engine::Pivot::Top);
    text->SetOverflow(UILabel::Overflow::ResizeHeight);
    text->SetDimensions(kInnerW - 20, 40);
    // With the top pivot this places the text's upper edge: 430 / 2 - 10 = 205, ten units under
    // the clip's top at 215.
    text->transform().SetLocalPosition({0, kCreditsViewH / 2.0f - 10.0f, 0});
    text->SetText(kCredits);
    // The text itself is the drag surface: its collider catches the finger and the drag component
    // passes the movement to the scroll view on the parent.
    text->gameObject()->AddComponent<Engine::UICollider>();
    text->gameObject()->AddComponent<Engine::UIDragScrollView>()->scrollView = scroll;

    const Button back = MakeButton("CreditsBack", page, "BACK", WidgetKit::kPositive, 200, {0, -270, 0});
    script.m_CreditsPanel = page;
    script.m_CreditsLabel = text;
    script.m_CreditsScroll = scroll;
    script.m_CreditsCloseButton = back.object;
    return page;
}

// The accounts row: Facebook (connect or log out in one place, whichever
// holds), the game service's sign-in, and its achievements.
void BuildSocialRow(GameObject* page, SettingsScript& script, float y)
{
    constexpr Color kFacebook{0.23f, 0.35f, 0.62f, 1.0f};
    constexpr Color kService{0.15f, 0.5f, 0.4f, 1.0f};
    // Three buttons of 112 with centres 119 apart leave gaps of 7 and span -175 to 175, the same
    // as the row above.
    constexpr int w = 112;
    // Stays off until its script, buttons and handlers are in place, so the script does not start
    // with empty fields. The hub below follows the same order.
    GameObject* widget = Node("FacebookConnect", page);
    widget->SetActive(false);
    const Button connect = MakeButton("FacebookConnectButton", widget, "CONNECT\nFACEBOOK", kFacebook, w, {-119, y, 0});
    const Button logout = MakeButton("FacebookLogOutButton", widget, "LOG OUT\nFACEBOOK", kRow, w, {-119, y, 0});
    auto* facebook = widget->AddComponent<FacebookConnectScript>();
    facebook->m_ConnectButton = connect.object;
    facebook->m_LogOutButton = logout.object;
    // The settings only wait on the widget: its ends take the loading label down.
    const auto hide = [] {
        // Looked up when the event fires, not when the panel is built, so the manager may appear
        // later or be gone by then.
        if (PopupManager* popups = PopupManager::Instance) {
            popups->HideLoading();
        }
    };
    // The bool is dropped: however the attempt ended, the loading label goes.
    facebook->OnConnectEnded.Add([hide](bool) { hide(); });
    facebook->OnLoggedOut.Add(hide);
    script.FacebookConnectObject = widget;
    widget->SetActive(true);

    GameObject* hub = Node("GameHub", page);
    hub->SetActive(false);
    const Button signIn = MakeButton("GameHubButton", hub, "Login", kService, w, {0, y, 0});
    WidgetKit::Label("GameHubHeading", hub, 16, w - 8, 20, {0, y + 29, 0}, kDepth + 5)->SetText("GAME SERVICE");
    const Button medals = MakeButton("AchievementsButton", hub, "MEDALS", kService, w, {119, y, 0});
    // This script sits on its own button, while the sign-in script sits on the group and points to
    // it, so this one has to be made first.
    auto* achievements = medals.object->AddComponent<AchievementConnectScript>();
    achievements->ConnectButton = medals.object;
    auto* service = hub->AddComponent<GameHUBConnectScript>();
    service->ConnectButton = signIn.object;
    service->AchievementPanel = achievements;
    // The captions drop from 28 to 20 because each has just 96 units of width and the two Facebook
    // ones carry two lines.
    for (UILabel* caption : {connect.caption, logout.caption, signIn.caption, medals.caption}) {
        caption->SetFontSize(20);
    }
    hub->SetActive(true);
}

}  // namespace

namespace SettingsAssembly {

// The script is added early because the chooser, the credits and the accounts row write into it
// while they are built; AdTesterEntry is attached last, when the script's fields are filled.
GameObject* Build(GameObject* uiRoot)
{
    GameObject* panel = Node("SettingsPanel", uiRoot);
    panel->SetActive(false);
    WidgetKit::ScreenFill("SettingsDim", panel, WidgetKit::kDim, kDepth);
    WidgetKit::Frame("SettingsFrame", panel, "PanelFrame", WidgetKit::kPopupFrame, kFrameW, kFrameH, {}, kDepth + 1);
    auto* script = panel->AddComponent<SettingsScript>();
    ServerWiring::FillNameSeams(*script);

    // Hangs on the panel, not on the main page, so hiding that page leaves it in place. Its edges
    // end 12 units inside the frame's top right corner.
    const Button close = MakeButton("CloseButton", panel, "X", WidgetKit::kNegative, kRowHeight,
                                    {kFrameW / 2.0f - kRowHeight / 2.0f - 12.0f, kFrameH / 2.0f - kRowHeight / 2.0f - 12.0f, 0});
    close.caption->SetFontSize(36);

    GameObject* main = Node("MainSettingsPanel", panel);
    UILabel* title = WidgetKit::Label("SettingsTitle", main, 38, 260, 56, {-40, 290, 0}, kDepth + 2);
    title->SetText("SETTINGS");

    const NameRow name = BuildNameRow(main, 170);

    const Button languageButton = MakeButton("LanguageButton", main, "LANGUAGE", kRow, kInnerW, {0, 62, 0});
    // The caption moves left to make room for the current language on the same button; the two
    // leading spaces serve as its margin.
    languageButton.caption->alignment = UILabel::Alignment::Left;
    languageButton.caption->SetText("  LANGUAGE");
    // A width of 160 around x 80 covers 0 to 160, in the button's right half. The text is left for
    // the script to set.
    UILabel* language = WidgetKit::Label("Language", languageButton.object, kCaptionSize, 160, kRowHeight - 12,
                                         {80, 0, 0}, kDepth + 4);
    language->SetColor(kDimText);

    Engine::UIToggle* music = MakeSwitch("MusicButton", main, "MUSIC", {-91, -36, 0});
    Engine::UIToggle* sound = MakeSwitch("SoundButton", main, "SOUND", {91, -36, 0});

    const Button contact = MakeButton("ContactUsButton", main, "CONTACT", kRow, 112, {-119, -134, 0});
    const Button rate = MakeButton("RateUsButton", main, "RATE US", kRow, 112, {0, -134, 0});
    const Button credits = MakeButton("CreditsButton", main, "CREDITS", kRow, 112, {119, -134, 0});
    for (UILabel* caption : {contact.caption, rate.caption, credits.caption}) {
        caption->SetFontSize(22);
    }
    BuildSocialRow(main, *script, -232);

    UILabel* version = WidgetKit::Label("Version", main, 22, kInnerW, 30, {0, -310, 0}, kDepth + 2);
    version->SetColor(kDimText);

    // A new widget that the script must work needs its field set here or in the builder that makes
    // it.
    script->m_MainSettingsPanel = main;
    script->m_CloseButton = close.object;
    script->m_PlayerName = name.name;
    script->m_PlayerInput = name.input;
    script->m_NameChangeButton = name.button.object;
    script->m_NameChangeButtonLabel = name.button.caption;
    script->m_Language = language;
    script->m_LanguageButton = languageButton.object;
    script->m_LanguagePopup = BuildLanguageChooser(panel, *script);
    // The script takes the object that carries the UIToggle, not the toggle itself.
    script->m_BGMusicButton = music->gameObject();
    script->m_SoundFXButton = sound->gameObject();
    script->m_Version = version;
    script->m_ContactUsButton = contact.object;
    script->m_RateUsButton = rate.object;
    script->m_CreditsButton = credits.object;
    BuildCredits(panel, *script);

    // The back key goes through the X button, so both ways of closing run the same click.
    // GetComponent finds a UIButton there because MakeButton made the frame clickable.
    panel->AddComponent<BackKeyButtonHandler>()->closeButton = close.object->GetComponent<Engine::UIButton>();
    AdTesterEntry::Attach(*script, uiRoot);
    return panel;
}

}  // namespace SettingsAssembly
